/*
 * Passes on two death reports: one clears the mission through missions_system, if set, and the
 * other shows goto_boss.
 */
#include "game/missions/enemy_death_mission_based.h"

#include "game/missions/mission_generic_system.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(enemy_death_mission_based);

void enemy_death_mission_based::mission_complete_enemy_death() {
  if (missions_system) missions_system->Mission_Complete();
}

void enemy_death_mission_based::army_mission_complate() {
  widgets::Show(goto_boss, true);
}
