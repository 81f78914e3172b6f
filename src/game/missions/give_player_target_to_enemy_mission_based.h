#pragma once
// Sets a mission enemy on the player (as the generic hand-off does), shows the kill instruction,
// and names the judge its death reports to.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

class Give_player_target_to_enemy_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(Give_player_target_to_enemy_mission_based, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> multi_enemy_count_judge;
  engine::Ref<engine::Text> kill_people_text;

  void Start() override;
  void target_define();

  static void Describe(engine::TypeInfo<Give_player_target_to_enemy_mission_based>& t) {
    t.field("player", &Give_player_target_to_enemy_mission_based::player, engine::Transient)
        .field("multi_enemy_count_judge",
               &Give_player_target_to_enemy_mission_based::multi_enemy_count_judge)
        .field("kill_people_text", &Give_player_target_to_enemy_mission_based::kill_people_text)
        .op("target_define", &Give_player_target_to_enemy_mission_based::target_define);
  }
};
