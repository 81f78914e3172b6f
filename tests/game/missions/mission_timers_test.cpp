// The mission timers: the label, the lose panel that freezes the game, and the two ways to buy
// more time; the head-shot kidnapper's extra seconds.
#include <string>

#include "game/minigames/gallery/head_shot.h"
#include "game/missions/mission_timers.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/ui/ui_manager.h"
#include "mission_fixture.h"

namespace missions_test {
namespace {

using engine::GameObject;
namespace keys = progress_keys;

class TimerTest : public MissionFixture {
 protected:
  // Builds a complete timer and wakes it only once its panels and label are set. The fields lose,
  // net and label point at the objects of the latest call, so a test that calls this in a loop
  // checks the current row's panels.
  TimeRequiredScript* Timer(float seconds) {
    lose = Object("YouLose", false);
    net = Object("CheckNet", false);
    label = TextBox("Label");
    GameObject* go = Make("Timer");
    auto* t = go->AddComponent<TimeRequiredScript>();
    t->time = seconds;
    t->YouLose = lose;
    t->checkNet = net;
    t->timerLabel = label;
    Wake(go);
    return t;
  }
  platform::Network& network() { return w->Service<platform::PlatformService>().network(); }

  GameObject* lose = nullptr;
  GameObject* net = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(TimerTest, TheLabelShowsThePreviousFramesWholeSecondsAndTheLosePanelFreezes) {
  TimeRequiredScript* t = Timer(300.0f);
  w->Frames(2);
  // The label is written from the time before the frame's own step. The first frame therefore
  // still shows the full 300 seconds, and the second shows just under that, cut down to 4:59.
  EXPECT_EQ(label->text, "TIME:4:59");
  EXPECT_EQ(TimeRequiredScript::Instance.get(), t);
  t->time = 65.5f;
  w->Frames(2);
  // 65.5 seconds is one minute and 5.5 seconds; the fraction is dropped and the seconds padded to
  // two digits, giving 1:05.
  EXPECT_EQ(label->text, "TIME:1:05");
  t->time = 4.1f;
  // From 4.1 the clock is at 3.6 after half a second and at 2.9 after 1.2 seconds. The panel comes
  // up between the two, before the clock reaches zero.
  w->Seconds(0.5);
  EXPECT_FALSE(lose->activeSelf());
  EXPECT_EQ(w->time.timeScale, 1.0f);
  w->Seconds(0.7);
  EXPECT_TRUE(lose->activeSelf());
  EXPECT_EQ(w->time.timeScale, 0.0f);
  const float left = t->time;
  // With timeScale at 0 the clock loses nothing however many frames pass.
  w->Frames(60);
  EXPECT_EQ(t->time, left);
  EXPECT_FALSE(TimeRequiredScript::islevelfailed);
}

TEST_F(TimerTest, MoreTimeWithMoneyNeedsMoreThanTheThousandItCosts) {
  struct Case {
    int32_t money;
    float seconds_added;
    int32_t money_after;
    bool logged;
  };
  // The money has to exceed the price: exactly 1000 is refused and left alone, while 1001 buys 60
  // seconds and leaves 1.
  const Case cases[] = {{1000, 0.0f, 1000, true}, {1001, 60.0f, 1, false}, {0, 0.0f, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    Boot();
    // The first row logs a refusal, which would otherwise still be found when the second row
    // checks that nothing was logged.
    engine::Log::ClearCaptured();
    keys::score.Set(c.money);
    // A start of 2.5 seconds is already low enough for the lose panel to appear within two frames.
    TimeRequiredScript* t = Timer(2.5f);
    w->Frames(2);
    ASSERT_TRUE(lose->activeSelf());
    const float before = t->time;
    t->MoreTimewithMoney();
    EXPECT_FLOAT_EQ(t->time, before + c.seconds_added);
    EXPECT_EQ(Money(), c.money_after);
    // The game runs again even after a refusal. That is why the panel can return: 2.5 seconds is
    // still too low, whereas 62.5 is not.
    EXPECT_EQ(w->time.timeScale, 1.0f);
    EXPECT_EQ(engine::Log::CapturedContains("Not Enough Money"), c.logged);
    w->Frames(2);
    // Refused, the panel is back at once; bought, the clock runs on.
    EXPECT_EQ(lose->activeSelf(), c.seconds_added == 0.0f);
  }
}

TEST_F(TimerTest, MoreTimeByAdvertArrivesThroughTheTimeFlag) {
  TimeRequiredScript* t = Timer(2.5f);
  w->Frames(2);
  ASSERT_TRUE(lose->activeSelf());
  // Two of the other advert keys are given values first, so that finding them at 0 later shows
  // they were cleared. AdTime alone is left at 1, which ties the coming payout to the timer.
  keys::AdStamina.Set(1);
  keys::Reward.Set(300);
  t->MoreTimeWithAd();
  EXPECT_TRUE(engine::Log::CapturedContains("WatchAd"));
  EXPECT_EQ(keys::AdTime.Get(), 1);
  for (auto key : {keys::AdStamina, keys::Reward, keys::AdGems, keys::AdHealth, keys::AdQA})
    EXPECT_EQ(key.Get(), 0) << key.name;
  EXPECT_EQ(w->time.timeScale, 1.0f);
  // The dispatcher's payout raises the flag; the timer takes it in its next frame.
  const float before = t->time;
  keys::Time.Set(1);
  w->Frames(1);
  // The tolerance covers the time that passes in the frame that adds the 60 seconds.
  EXPECT_NEAR(t->time, before + 60.0f, 0.05f);
  EXPECT_FALSE(keys::Time.Exists());
  EXPECT_FALSE(lose->activeSelf());
  EXPECT_EQ(w->time.timeScale, 1.0f);
  // A flag other than 1 is not this timer's to take.
  keys::Time.Set(2);
  w->Frames(1);
  EXPECT_EQ(keys::Time.Get(), 2);
}

TEST_F(TimerTest, TheAdvertsExtraTimeGoesToTheClockThatShowedIt) {
  // A job's clock runs beside the mission's; the mission's clock ran out and showed the advert.
  GameObject* job_go = Make("JobTimer");
  // The job's clock is woken first, so a rule that let the earliest timer take the flag would give
  // it the 60 seconds. They have to go to the clock on which MoreTimeWithAd was called.
  auto* job = job_go->AddComponent<TimeRequiredScript>();
  job->time = 100.0f;
  job->YouLose = Object("JobLose", false);
  Wake(job_go);
  TimeRequiredScript* t = Timer(2.5f);
  w->Frames(2);
  ASSERT_TRUE(lose->activeSelf());
  t->MoreTimeWithAd();
  const float job_before = job->time, before = t->time;
  keys::Time.Set(1);
  w->Frames(1);
  EXPECT_NEAR(t->time, before + 60.0f, 0.05f);
  EXPECT_NEAR(job->time, job_before, 0.05f);
  EXPECT_FALSE(lose->activeSelf());
}

TEST_F(TimerTest, MoreTimeByAdvertOfflineShowsTheNoConnectionPanel) {
  TimeRequiredScript* t = Timer(2.5f);
  w->Frames(2);
  network().SetOnline(false);
  t->MoreTimeWithAd();
  EXPECT_TRUE(net->activeSelf());
  EXPECT_TRUE(engine::Log::CapturedContains("Error. Check internet connection!"));
  EXPECT_FALSE(engine::Log::CapturedContains("WatchAd"));
  // AdTime stays at 0, so no later payout can be credited to a request that was never shown.
  EXPECT_EQ(keys::AdTime.Get(), 0);
}

TEST_F(TimerTest, AJobTimerFailsAtZeroWithoutTouchingTheMissionTimersFlag) {
  lose = Object("YouLose", false);
  GameObject* go = Make("JobTimer");
  auto* t = go->AddComponent<TRScript>();
  t->time = 1.0f;
  t->YouLose = lose;
  Wake(go);
  w->Frames(2);
  EXPECT_TRUE(lose->activeSelf());
  EXPECT_EQ(w->time.timeScale, 0.0f);
  // The two timer classes each have an islevelfailed: this one belongs to the job timer's
  // instance, the other is shared by TimeRequiredScript and must stay false.
  EXPECT_TRUE(t->islevelfailed);
  EXPECT_FALSE(TimeRequiredScript::islevelfailed);
  // Given up: timer off, the player free again, the game running.
  UI_Manager::MN = false;
  t->cancelMission();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_TRUE(UI_Manager::MN);
  EXPECT_EQ(w->time.timeScale, 1.0f);
}

TEST_F(TimerTest, AHeadShotKidnapperBuysTwentySeconds) {
  TimeRequiredScript* t = Timer(100.0f);
  GameObject* go = Make("Kidnapper");
  auto* k = go->AddComponent<SimpleHeadShot>();
  k->timer = &t->gameObject();
  Wake(go);
  w->Frames(1);
  const float before = t->time;
  k->KidnapperHealth();
  // The comparison can be exact because no frame runs between the two readings. The shot also
  // switches the timer's object off, and a second call adds nothing.
  EXPECT_FLOAT_EQ(t->time, before + 20.0f);
  EXPECT_FALSE(t->gameObject().activeSelf());
  k->KidnapperHealth();
  EXPECT_FLOAT_EQ(t->time, before + 20.0f);
}

}  // namespace
}  // namespace missions_test
