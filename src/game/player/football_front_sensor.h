#pragma once
// A trigger round the robot ball: a prop it touches (tag "props") is freed to fall before the
// ball's solid body reaches it.
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

class football_front_sensor : public engine::Behaviour {
  BOROUGH_TYPE(football_front_sensor, engine::Behaviour)
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  static void Describe(engine::TypeInfo<football_front_sensor>&) {}
};
