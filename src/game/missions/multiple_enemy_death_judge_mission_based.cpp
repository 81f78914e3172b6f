#include "game/missions/multiple_enemy_death_judge_mission_based.h"

BOROUGH_REGISTER(multiple_enemy_death_judge_mission_based);

void multiple_enemy_death_judge_mission_based::mission_pass() {}
