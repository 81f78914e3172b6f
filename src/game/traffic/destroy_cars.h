#pragma once
// Waits for every object tagged "G" to be gone, then shows `Next` and switches itself off.
#include <vector>

#include "engine/core/engine.h"

class DestroyCars : public engine::Behaviour {
  BOROUGH_TYPE(DestroyCars, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::GameObject>> cars;  // found this frame
  engine::Ref<engine::GameObject> Next;
  bool check = false;

  void Start() override;
  void Update() override;

  static void Describe(engine::TypeInfo<DestroyCars>& t) {
    t.field("cars", &DestroyCars::cars, engine::Transient)
        .field("Next", &DestroyCars::Next, engine::Required)
        .field("check", &DestroyCars::check);
  }
};
