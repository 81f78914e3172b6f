#pragma once
// The HUD's pause menu. Its static flag is the game's global pause: while it is set the player,
// NPCs, traffic and the robot ball stand still without stopping time.
#include "engine/core/engine.h"

class Pause_functionality : public engine::Behaviour {
  BOROUGH_TYPE(Pause_functionality, engine::Behaviour)
 public:
  static inline bool pause = false;

  static void Describe(engine::TypeInfo<Pause_functionality>&) {}
};
