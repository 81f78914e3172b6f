#pragma once
// A car whose health bar loses a tenth for every collision and every collider entering its
// trigger.
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"

class LuxuryCar : public engine::Behaviour {
  BOROUGH_TYPE(LuxuryCar, engine::Behaviour)
 public:
  float health = 1.0f;
  engine::Ref<engine::Image> healthbar;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<LuxuryCar>& t) {
    t.field("health", &LuxuryCar::health)
        .field("healthbar", &LuxuryCar::healthbar, engine::Required);
  }

 private:
  void Damage();
};
