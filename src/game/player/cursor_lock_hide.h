#pragma once
// Hides the pointer before the first frame and keeps it locked.
#include "engine/core/engine.h"

class CursorLockHide : public engine::Behaviour {
  BOROUGH_TYPE(CursorLockHide, engine::Behaviour)
 public:
  void Start() override;
  void Update() override;
  static void Describe(engine::TypeInfo<CursorLockHide>&) {}
};
