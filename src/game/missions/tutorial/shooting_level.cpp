/*
 * Waits two seconds after the start and then asks the police manager for five stars; without a
 * manager nothing happens.
 */
#include "game/missions/tutorial/shooting_level.h"

#include "engine/anim/state_hook.h"
#include "game/population/ai_manager.h"

BOROUGH_REGISTER(Shooting_level);

void Shooting_level::Start() {
  StartCoroutine(FiveStars());
}

engine::Routine Shooting_level::FiveStars() {
  co_await engine::Wait(kFiveStarsDelay);
  if (AI_Manager* manager = AI_Manager::ai_manager_singleton.get()) manager->star_change_fifth();
}

namespace {
// Empty, but the registration below needs a type to name.
class Shooting_over_beahiour : public engine::StateHook {};
}  // namespace
BOROUGH_STATE_HOOK(Shooting_over_beahiour);
