/*
 * Takes a fixed amount off per hit and, once health is used up, passes the helicopter's motion
 * from the path follower to physics.
 */
#include "game/health/helicopter_health.h"

#include "engine/anim/path_follower.h"
#include "engine/physics/rigidbody.h"

BOROUGH_REGISTER(HelicopterHealth);

void HelicopterHealth::HDamage() {
  total_Health -= 5.0f;
  if (total_Health > 0.0f) return;
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->isKinematic = false;
  if (auto* path = GetComponent<engine::PathFollower>()) {
    path->Stop();
    path->set_enabled(false);
  }
  if (blast) blast->SetActive(true);
}
