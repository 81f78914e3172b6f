#include "game/missions/enemy_death_mission_based.h"

BOROUGH_REGISTER(enemy_death_mission_based);

void enemy_death_mission_based::mission_complete_enemy_death() {}
void enemy_death_mission_based::army_mission_complate() {}
