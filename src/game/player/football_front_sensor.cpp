/*
 * Makes kinematic props dynamic on contact; props without a Rigidbody or already dynamic are left
 * alone.
 */
#include "game/player/football_front_sensor.h"

#include "engine/physics/rigidbody.h"

BOROUGH_REGISTER(football_front_sensor);

void football_front_sensor::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("props")) return;
  if (auto* body = other.GetComponent<engine::Rigidbody>(); body && body->isKinematic)
    body->isKinematic = false;
}
