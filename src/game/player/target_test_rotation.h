/*
 * Exposes one reference through Describe, which Update reads on each call; unset, it leaves the
 * object's rotation alone.
 */
#pragma once
// Keeps its object looking at `target`.
#include "engine/core/engine.h"

class target_test_rotation : public engine::Behaviour {
  BOROUGH_TYPE(target_test_rotation, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> target;
  void Update() override;
  static void Describe(engine::TypeInfo<target_test_rotation>& t) {
    t.field("target", &target_test_rotation::target);
  }
};
