#pragma once
// Jitters its object (the camera) for a moment: a light shake per gun shot, a strong one for
// heavy melee hits. Offsets are always right and up. Each run restores the local position it
// started from, so of two overlapping shakes the later to finish wins. `shakeitcam` is the first
// shake component created.
#include "engine/core/engine.h"

class camera_shake_effect_action : public engine::Behaviour {
  BOROUGH_TYPE(camera_shake_effect_action, engine::Behaviour)
 public:
  static inline engine::Ref<camera_shake_effect_action> shakeitcam;

  void Awake() override;
  // Timed sequences; `duration` in seconds of game time.
  engine::Routine shake(float duration);
  engine::Routine shake_melee(float duration);

  static void Describe(engine::TypeInfo<camera_shake_effect_action>& t) {
    t.op("shake", &camera_shake_effect_action::shake)
        .op("shake_melee", &camera_shake_effect_action::shake_melee);
  }

 private:
  engine::Routine Jitter(float duration, engine::Vector2 x_range, engine::Vector2 y_range);
};
