/*
 * Takes hits off the car's health and, once it is used up, sets off the blast, the jump and a
 * delayed removal.
 */
#include "game/health/mission_car_health.h"

#include <algorithm>
#include <limits>

#include "engine/physics/rigidbody.h"

BOROUGH_REGISTER(MissionCarHealth);

void MissionCarHealth::carDamage() {
  // Subtracts in 64 bits, so repeated hits on a wreck stop at the int32 minimum instead of
  // overflowing.
  const int64_t left = static_cast<int64_t>(Thealth) - damage;
  Thealth = static_cast<int32_t>(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
  if (Thealth > 0) return;
  if (blast) blast->SetActive(true);
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->AddForce(engine::Vector3::up() * 1500.0f);
  world().Destroy(&gameObject(), 1.5f);
}
