#pragma once
// Keeps a chosen button selected for keyboard and controller play.
#include "engine/core/engine.h"

class VNKSelectButton : public engine::Behaviour {
  BOROUGH_TYPE(VNKSelectButton, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> selectedButton;
  engine::Ref<engine::GameObject> previousButton;
  bool forceSelect = false;  // select it again whenever nothing is selected

  void OnEnable() override;
  void Update() override;
  void RevertSelection();

  static void Describe(engine::TypeInfo<VNKSelectButton>& t);
};
