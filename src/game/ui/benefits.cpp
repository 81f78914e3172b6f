/*
 * Schedules a repeating call by name that asks the population manager for the star.
 */
#include "game/ui/benefits.h"

#include "game/population/ai_manager.h"

BOROUGH_REGISTER(Benefits);

void Benefits::Start() {
  InvokeRepeating("ad", kPeriod, kPeriod);
}

void Benefits::ad() {
  if (AI_Manager::ai_manager_singleton) AI_Manager::ai_manager_singleton->star_change_first();
}
