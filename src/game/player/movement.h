#pragma once
// Drifts its object by `movementVector` per second, in world space.
#include "engine/core/engine.h"

class Movement : public engine::Behaviour {
  BOROUGH_TYPE(Movement, engine::Behaviour)
 public:
  engine::Vector3 movementVector;
  void Update() override;
  static void Describe(engine::TypeInfo<Movement>& t) {
    t.field("movementVector", &Movement::movementVector);
  }
};
