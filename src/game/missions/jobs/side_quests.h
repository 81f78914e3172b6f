#pragma once
// `SideQuests`: the plain 500-dollar hand-out. `Reward` (a button) pays, writes "$" and the
// balance into the player's money on the HUD and switches the hand-out off.
#include <cstdint>

#include "engine/core/engine.h"

class SideQuests : public engine::Behaviour {
  BOROUGH_TYPE(SideQuests, engine::Behaviour)
 public:
  int32_t getting_score = 0;

  void Reward();

  static void Describe(engine::TypeInfo<SideQuests>& t);
};
