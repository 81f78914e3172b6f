/*
 * Decides everything afresh each frame from distance and health, after Start has set the walking
 * animation.
 */
#include "game/traffic/follow_car.h"

#include "game/health/generic_health_system.h"

BOROUGH_REGISTER(FollowCar);

namespace {
constexpr float kCaughtUp = 10.0f;
}

void FollowCar::Start() {
  if (auto* anim = GetComponent<engine::Animator>()) anim->Play("Walk");
}

void FollowCar::Update() {
  ai->SetDestination(car->position());
  dist = (bag->position() - hand->position()).magnitude();
  if (dist <= kCaughtUp && check) {
    ai->speed = 0.0f;
    if (auto* anim = GetComponent<engine::Animator>()) anim->Play("Grounded");
    give_Target_To_Enemy_->set_enabled(true);
  }
  if (auto* health = GetComponent<Generic_Health_System>(); health && health->health <= 0) {
    // Repeats each frame while health is gone; reparenting keeps the bag's world pose, so its
    // position is set separately.
    bag->SetParent(hand.get(), true);
    bag->set_position(hand->position());
  }
}
