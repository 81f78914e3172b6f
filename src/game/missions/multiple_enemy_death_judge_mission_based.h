#pragma once
// Counts a mission's dead enemies: the report the health component makes.
#include "engine/core/engine.h"

class multiple_enemy_death_judge_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(multiple_enemy_death_judge_mission_based, engine::Behaviour)
 public:
  void mission_pass();

  static void Describe(engine::TypeInfo<multiple_enemy_death_judge_mission_based>& t) {
    t.op("mission_pass", &multiple_enemy_death_judge_mission_based::mission_pass);
  }
};
