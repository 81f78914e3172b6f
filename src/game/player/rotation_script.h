#pragma once
// Spins its object by `x`, `y`, `z` degrees every frame (per frame, not per second).
#include "engine/core/engine.h"

class rotation_script : public engine::Behaviour {
  BOROUGH_TYPE(rotation_script, engine::Behaviour)
 public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  void Update() override;
  static void Describe(engine::TypeInfo<rotation_script>& t) {
    t.field("x", &rotation_script::x)
        .field("y", &rotation_script::y)
        .field("z", &rotation_script::z);
  }
};
