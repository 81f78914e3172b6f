#pragma once
// Sets a mission enemy on the player and names the judge its death reports to.
#include "engine/core/engine.h"

class Give_player_target_to_enemy_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(Give_player_target_to_enemy_mission_based, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> multi_enemy_count_judge;

  static void Describe(engine::TypeInfo<Give_player_target_to_enemy_mission_based>& t) {
    t.field("multi_enemy_count_judge",
            &Give_player_target_to_enemy_mission_based::multi_enemy_count_judge);
  }
};
