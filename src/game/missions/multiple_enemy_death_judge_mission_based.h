#pragma once
// Counts a mission's dead enemies. Only the report the health component makes is here yet; the
// mission objectives fill it.
#include "engine/core/engine.h"

class multiple_enemy_death_judge_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(multiple_enemy_death_judge_mission_based, engine::Behaviour)
 public:
  void mission_pass();  // filled by the mission objectives

  static void Describe(engine::TypeInfo<multiple_enemy_death_judge_mission_based>& t) {
    t.op("mission_pass", &multiple_enemy_death_judge_mission_based::mission_pass);
  }
};
