#pragma once
// Moves itself onto its first child after all other per-frame work.
#include "engine/core/engine.h"

class follow_child : public engine::Behaviour {
  BOROUGH_TYPE(follow_child, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> child;  // the first child, taken before the first frame
  void Start() override;
  void LateUpdate() override;
  static void Describe(engine::TypeInfo<follow_child>& t) {
    t.field("child", &follow_child::child, engine::Transient);
  }
};
