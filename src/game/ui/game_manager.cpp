/*
 * Connects the daily-reward package to the saved balance and to a panel. The panel's claim goes to
 * the package, and the package's prize event reaches the handler, which adds the amount and
 * flushes the store; the panel itself pays nothing. Both components fetch the package from the
 * world's service at each use.
 */
#include "game/ui/game_manager.h"

#include <string>

#include "engine/core/log.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/widgets.h"
#include "platform/platform_service.h"

BOROUGH_REGISTER(GameManager);
BOROUGH_REGISTER(DailyRewardPanel);

namespace {
platform::DailyReward& Package(engine::World& world) {
  return world.Service<platform::PlatformService>().dailyReward();
}
}  // namespace

void GameManager::OnEnable() {
  // The callback checks this reference before use, so it does nothing once the component is gone.
  engine::Ref<GameManager> self(this);
  handler_ = Package(world()).onPrizeClaimed.Add([self](int32_t day, const platform::DayReward&) {
    if (GameManager* g = self.get()) g->OnPrizeClaimed(day);
  });
}

void GameManager::OnDisable() {
  // Without this removal, disabling and enabling again would leave two handlers, paying one claim
  // twice.
  Package(world()).onPrizeClaimed.Remove(handler_);
  handler_ = 0;
}

void GameManager::OnPrizeClaimed(int32_t day) {
  const platform::DayReward reward = Package(world()).RewardForDay(day);
  engine::Log::Infof("{} {}", reward.unit, reward.amount);
  Save_Playerpref::Add_to_balance(progress_keys::score.name, reward.amount);
  // A failed flush is only logged; the amount has already been added.
  if (platform::Status s = Save_Playerpref::Flush(); !s.ok())
    engine::Log::Warningf("Daily reward: the store was not flushed: {}", s.message);
}

void DailyRewardPanel::Update() {
  const platform::DailyReward& package = Package(world());
  const int32_t day = package.CurrentDay();
  const platform::DayReward reward = package.RewardForDay(day);
  widgets::SetText(dayText, "Day " + std::to_string(day));
  widgets::SetText(rewardText, std::to_string(reward.amount) + " " + reward.unit);
  widgets::SetInteractable(claimButton, package.CanClaim());
}

void DailyRewardPanel::Claim() {
  if (engine::Status s = Package(world()).Claim(); !s.ok()) engine::Log::Info(s.message);
}
