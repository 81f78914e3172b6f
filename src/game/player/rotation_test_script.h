#pragma once
// Takes the rotation of the object tagged "Player" when created.
#include "engine/core/engine.h"

class rotation_test_script : public engine::Behaviour {
  BOROUGH_TYPE(rotation_test_script, engine::Behaviour)
 public:
  void Awake() override;
  static void Describe(engine::TypeInfo<rotation_test_script>&) {}
};
