#pragma once
// A cut-scene car whose door stands open: before its first frame `Door` turns 50 degrees about
// the world's vertical axis.
#include "engine/core/engine.h"

class CutSceneCar : public engine::Behaviour {
  BOROUGH_TYPE(CutSceneCar, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> Door;

  void Start() override;

  static void Describe(engine::TypeInfo<CutSceneCar>& t) {
    t.field("Door", &CutSceneCar::Door, engine::Required);
  }
};
