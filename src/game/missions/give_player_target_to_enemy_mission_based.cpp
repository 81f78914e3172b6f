/*
 * Finds the player by tag at start, writes the instruction, and after the shared delay hands the
 * player to this enemy through mission_targets::TargetPlayer, the function the generic component
 * uses too.
 */
#include "game/missions/give_player_target_to_enemy_mission_based.h"

#include "game/missions/give_target_to_enemy_mission_based_generic.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(Give_player_target_to_enemy_mission_based);

void Give_player_target_to_enemy_mission_based::Start() {
  player = world().FindWithTag("Player");
  widgets::SetText(kill_people_text, "Kill All 3 Men");
  Invoke("target_define", mission_targets::kHandOffDelay);
}

void Give_player_target_to_enemy_mission_based::target_define() {
  mission_targets::TargetPlayer(gameObject(), player);
}
