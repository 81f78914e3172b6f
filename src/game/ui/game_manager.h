#pragma once
// The daily reward's handler: while enabled it listens to the daily-reward package and pays the
// claimed day's reward into the money at once, flushing the progress store to disk.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "platform/daily_reward.h"

class GameManager : public engine::Behaviour {
  BOROUGH_TYPE(GameManager, engine::Behaviour)
 public:
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(engine::TypeInfo<GameManager>&) {}

 private:
  void OnPrizeClaimed(int32_t day);
  int handler_ = 0;
};

// The daily-reward package's own panel: the day's number and prize, and the claim button, which
// takes taps only while today's prize is unclaimed.
class DailyRewardPanel : public engine::Behaviour {
  BOROUGH_TYPE(DailyRewardPanel, engine::Behaviour)
 public:
  engine::Ref<engine::Text> dayText;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Button> claimButton;

  void Update() override;
  void Claim();

  static void Describe(engine::TypeInfo<DailyRewardPanel>& t) {
    t.field("dayText", &DailyRewardPanel::dayText)
        .field("rewardText", &DailyRewardPanel::rewardText)
        .field("claimButton", &DailyRewardPanel::claimButton)
        .op("Claim", &DailyRewardPanel::Claim);
  }
};
