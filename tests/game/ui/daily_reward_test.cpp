/*
 * Pays the daily reward on simulated time and checks what reaches the score and the store. A small
 * menu scene holds a GameManager and the panel; the tests move the clock by whole days, run a
 * frame so that the panel can follow, and call Claim on the panel directly. Expected amounts are
 * taken from the platform's schedule, so they follow its entries.
 */
#include "game/progress/progress_keys.h"
#include "game/ui/game_manager.h"
#include "ui_fixture.h"

namespace {

const char* kDaily = R"({"name": "menu", "objects": [
  {"name": "GameManager", "components": [{"type": "GameManager"}]},
  {"name": "Daily", "components": [{"type": "DailyRewardPanel", "dayText": "/Daily/Day#Text",
     "rewardText": "/Daily/Reward#Text", "claimButton": "/Daily/Claim#Button"}],
   "children": [{"name": "Day", "components": [{"type": "Text"}]},
                {"name": "Reward", "components": [{"type": "Text"}]},
                {"name": "Claim", "components": [{"type": "Button"}]}]}
]})";

constexpr double kDay = 24 * 3600.0;

class DailyRewards : public game_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Load(kDaily);
    world().Frames(1);
    panel_ = world().FindObjectOfType<DailyRewardPanel>();
  }
  void NextDay() {
    // The clock jumps a whole day at once; the frame after it lets the panel catch up before its
    // label and button are read.
    world().simulatedClock()->Advance(kDay);
    world().Frames(1);
  }
  bool ClaimShown() { return Named("Claim")->GetComponent<engine::Button>()->interactable(); }
  DailyRewardPanel* panel_ = nullptr;
};

TEST_F(DailyRewards, EachDayPaysItsRewardOnceOnTheSimulatedClock) {
  const auto& schedule = platform().dailyReward().schedule();
  EXPECT_EQ(TextOf("Day"), "Day 1");
  EXPECT_TRUE(ClaimShown());
  panel_->Claim();
  world().Frames(1);
  EXPECT_EQ(progress_keys::score.Get(), schedule[0].amount);
  EXPECT_FALSE(ClaimShown());
  panel_->Claim();  // the same day again pays nothing
  // The second Claim went past the disabled button, so the refusal can't come from the button
  // alone.
  EXPECT_EQ(progress_keys::score.Get(), schedule[0].amount);

  NextDay();
  EXPECT_EQ(TextOf("Day"), "Day 2");
  EXPECT_TRUE(ClaimShown());
  panel_->Claim();
  EXPECT_EQ(progress_keys::score.Get(), schedule[0].amount + schedule[1].amount);
  EXPECT_TRUE(
      engine::Log::CapturedContains(schedule[1].unit + " " + std::to_string(schedule[1].amount)));
}

TEST_F(DailyRewards, AClaimIsOnDiskAtOnce) {
  panel_->Claim();
  // Committed within the call, not at the end of the frame.
  EXPECT_EQ(platform().store().PendingWrites(), 0u);
  EXPECT_EQ(platform().store().GetInt("score"), platform().dailyReward().schedule()[0].amount);
}

TEST_F(DailyRewards, ADisabledHandlerPaysNothing) {
  // The panel itself stays active, so a score of 0 here is due to the GameManager being off.
  Named("GameManager")->SetActive(false);
  panel_->Claim();
  EXPECT_EQ(progress_keys::score.Get(), 0);
}

}  // namespace
