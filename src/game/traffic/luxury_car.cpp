/*
 * Sends both kinds of contact to Damage, so about ten of them empty a full bar.
 */
#include "game/traffic/luxury_car.h"

BOROUGH_REGISTER(LuxuryCar);

namespace {
constexpr float kKnock = 0.1f;
}

void LuxuryCar::Damage() {
  healthbar->set_fillAmount(healthbar->fillAmount() - kKnock);
}

void LuxuryCar::OnCollisionEnter(const engine::Collision&) {
  Damage();
}

void LuxuryCar::OnTriggerEnter(engine::Collider&) {
  Damage();
}
