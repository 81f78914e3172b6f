#pragma once
// The in-game HUD. `MN` is true while the player is free to take a mission or a side job.
#include "engine/core/engine.h"

class UI_Manager : public engine::Behaviour {
  BOROUGH_TYPE(UI_Manager, engine::Behaviour)
 public:
  static inline bool MN = false;

  // The HUD's panels and buttons arrive with the HUD itself.
  static void Describe(engine::TypeInfo<UI_Manager>&) {}
};
