/*
 * Tallies enemy deaths and opens the next stage when the tally reaches the length of the enemy
 * list. Each mission_pass call adds at most one, and the last one schedules little_late. The tally
 * follows calls, not particular enemies, so it relies on one call per death.
 */
#include "game/missions/multiple_enemy_death_judge_mission_based.h"

#include "game/health/generic_health_system.h"
#include "game/missions/mission_generic_system.h"
#include "game/missions/mission_timers.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(multiple_enemy_death_judge_mission_based);

using J = multiple_enemy_death_judge_mission_based;
using widgets::Show;

void J::Describe(engine::TypeInfo<J>& t) {
  t.field("count", &J::count)
      .field("enemy_health", &J::enemy_health)
      .field("mission", &J::mission)
      .field("requiredScript", &J::requiredScript)
      .field("Next", &J::Next)
      .field("Timer", &J::Timer)
      .field("MissionTime", &J::MissionTime)
      .op("mission_pass", &J::mission_pass)
      .op("little_late", &J::little_late);
}

void J::Start() {
  Show(Timer, true);
  if (requiredScript) requiredScript->time = static_cast<float>(MissionTime);
}

void J::mission_pass() {
  for (const auto& h : enemy_health) {
    if (!h || h->health > 0) continue;
    // Stopping at the first dead enemy keeps a report worth one, even when several already lie
    // dead.
    ++count;
    break;
  }
  if (count >= static_cast<int32_t>(enemy_health.size())) Invoke("little_late", kNextStageDelay);
}

void J::little_late() {
  Show(Next, true);
  // This is the mission timer that started last, which need not be requiredScript.
  if (TimeRequiredScript::Instance)
    TimeRequiredScript::Instance->time = static_cast<float>(MissionTime);
}
