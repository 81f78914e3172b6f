/*
 * Plays a whole shooting range: hits on five target kinds pay into the saved score, a judge
 * re-arms the kinds once all are done, and a stand runs the round clock. Payment happens inside
 * the hit call, while the judge and the clock need the world to be stepped, so tests can look at
 * the state between the two. The kinds' flags link them to the judge, which acts only when all
 * five are cleared. The clock and the judging are otherwise checked as independent of each other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "game/minigames/gallery/shooting_gallery.h"
#include "game/minigames/gallery/shooting_judgement.h"
#include "game/minigames/gallery/shooting_targets.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/ui/ui_manager.h"
#include "platform/platform_service.h"
#include "platform/temp_folder.h"
#include "support/complete_player.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace {

// A range: the player, the five target kinds with their read-outs, the judge, and the stand with
// its clock, panels and the controls it hides.
class Range : public ::testing::Test {
 protected:
  platform_test::TempFolder folder_;
  support::SteppedWorld world_{game_test::InFolder(folder_.path())};
  ShootingDuck* duck_ = nullptr;
  ShootingMangoes* mango_ = nullptr;
  ShootingRabbit* rabbit_ = nullptr;
  HeartShooting* heart_ = nullptr;
  CandleShooting* candle_ = nullptr;
  ShootingJudgeMent* judge_ = nullptr;
  ShootingGallery* gallery_ = nullptr;

  engine::GameObject* Make(const char* name, bool active = true) {
    engine::GameObject* go = world_.CreateGameObject(name);
    go->SetActive(active);
    return go;
  }
  // T must offer the hit, totalhit, reward and particles fields. The last two start hidden so that
  // a test can tell when they are shown.
  template <class T>
  T* Target(const char* name) {
    T* t = Make(name)->AddComponent<T>();
    t->hit = Make("Count")->AddComponent<engine::Text>();
    t->totalhit = Make("Of")->AddComponent<engine::Text>();
    t->reward = Make("Reward", false);
    t->particles = Make("Particles", false);
    return t;
  }

  void SetUp() override {
    world_.Service<platform::PlatformService>();
    // Starts from zero, so the expected balances are plain sums of payouts.
    progress_keys::score.Set(0);
    engine::GameObject* player = Make("Player", false);
    support::AddCompletePlayer(*player);
    player->SetActive(true);
    duck_ = Target<ShootingDuck>("Duck");
    mango_ = Target<ShootingMangoes>("Mangoes");
    rabbit_ = Target<ShootingRabbit>("Rabbit");
    heart_ = Target<HeartShooting>("Heart");
    candle_ = Target<CandleShooting>("Candle");
    // Kept inactive until all five kinds are assigned, so the judge is never active with a null
    // kind. The stand below is built in the same way.
    engine::GameObject* judge = Make("Judge", false);
    judge_ = judge->AddComponent<ShootingJudgeMent>();
    judge_->duck = duck_;
    judge_->mango = mango_;
    judge_->rabbit = rabbit_;
    judge_->heart = heart_;
    judge_->candle = candle_;
    judge_->particles = Make("JudgeParticles", false);
    judge_->reward = Make("JudgeReward", false);
    judge->SetActive(true);
    engine::GameObject* stand = Make("Stand", false);
    gallery_ = stand->AddComponent<ShootingGallery>();
    gallery_->Move = Make("Move");
    gallery_->Button1 = Make("Button1");
    gallery_->Button3 = Make("Button3");  // the others left empty by the scene
    gallery_->galleryShootText = Make("Clock")->AddComponent<engine::Text>();
    gallery_->galleryTimeUpPanel = Make("TimeUp", false);
    gallery_->blinkerPanel = Make("Blinker", false);
    stand->SetActive(true);
    world_.Frames(1);
  }

  // Hits every kind until it has paid (its flag cleared), as many times as its target asks.
  void CompleteAll() {
    // This list and kinds below run in parallel: entry k of both must be the same target, or one
    // kind's count would decide how often another is hit.
    const std::vector<std::function<void()>> hits = {
        [&] { duck_->HitCountD(); }, [&] { mango_->HitCountM(); }, [&] { rabbit_->HitCountR(); },
        [&] { heart_->HitCountH(); }, [&] { candle_->HitCountC(); }};
    const GalleryTarget* kinds[] = {duck_, mango_, rabbit_, heart_, candle_};
    // Starts from the current count, so a kind already at its target gets no more hits. No frame
    // is stepped in here, which leaves the judge's re-arming to the caller's next frame.
    for (size_t k = 0; k < hits.size(); ++k)
      for (int32_t i = kinds[k]->count; i < kinds[k]->targetcount; ++i) hits[k]();
  }
  // A kind's flag is true while it still counts hits, so a false result means that all five have
  // paid.
  bool AnyActive() const {
    return duck_->duckBool || mango_->mangoesBool || rabbit_->rabBool || heart_->heartBool ||
           candle_->candleBool;
  }
};

// One payout of every kind, 4000 in all, in the order duck, mangoes, rabbit, heart, candle.
constexpr int32_t kAllFive = 500 + 1000 + 500 + 1000 + 1000;

TEST_F(Range, TheJudgeReArmsAllFiveOnceWithTargetsRaisedByTen) {
  CompleteAll();
  EXPECT_EQ(progress_keys::score.Get(), kAllFive);
  EXPECT_FALSE(AnyActive());
  // The judge does its work in this frame: each target goes from 10 to 20, and both read-outs are
  // rewritten along with the numbers.
  world_.Frames(1);
  for (const GalleryTarget* t :
       {static_cast<GalleryTarget*>(duck_), static_cast<GalleryTarget*>(mango_),
        static_cast<GalleryTarget*>(rabbit_), static_cast<GalleryTarget*>(heart_),
        static_cast<GalleryTarget*>(candle_)}) {
    EXPECT_EQ(t->targetcount, 20);
    EXPECT_EQ(t->count, 0);
    EXPECT_EQ(t->hit->text, "0");
    EXPECT_EQ(t->totalhit->text, "20");
  }
  EXPECT_TRUE(duck_->duckBool && mango_->mangoesBool && rabbit_->rabBool && heart_->heartBool &&
              candle_->candleBool);
  EXPECT_TRUE(judge_->reward->activeSelf());
  EXPECT_TRUE(judge_->particles->activeSelf());
  EXPECT_FALSE(judge_->check);
  world_.Seconds(2.1);
  EXPECT_FALSE(judge_->reward->activeSelf());
  EXPECT_FALSE(judge_->particles->activeSelf());

  // Four kinds done and one still counting: nothing is judged.
  duck_->duckBool = mango_->mangoesBool = rabbit_->rabBool = heart_->heartBool = false;
  world_.Frames(1);
  EXPECT_EQ(duck_->targetcount, 20);
  // Hits are ignored while a flag is down, so the flags must be raised again before CompleteAll
  // can finish anything.
  duck_->duckBool = mango_->mangoesBool = rabbit_->rabBool = heart_->heartBool = true;

  // The second completion pays at the raised targets and is not judged again.
  CompleteAll();
  // Each kind took 20 hits this time for the same money, so the balance is 8000 and not more.
  EXPECT_EQ(progress_keys::score.Get(), 2 * kAllFive);
  world_.Frames(2);
  EXPECT_EQ(duck_->targetcount, 20);
  EXPECT_FALSE(AnyActive());
}

TEST_F(Range, TheClockRunsTwoMinutesBlinksForTheLastTwentyAndStopsAtTheEnd) {
  // Starts a round: the controls are hidden and the clock text is set at once, before any frame
  // runs.
  gallery_->buttonsOff();
  UI_Manager::MN = true;  // cleared by the stand; set again here to see buttonsOn clear it too
  EXPECT_FALSE(gallery_->Move->activeSelf());
  EXPECT_FALSE(gallery_->Button1->activeSelf());
  EXPECT_FALSE(gallery_->Button3->activeSelf());
  EXPECT_TRUE(gallery_->galleryshootBool);
  EXPECT_EQ(gallery_->galleryShootText->text, "2:0.00");

  // 120 - 100 leaves 20, with a small tolerance for summed frame times. The extra tenth of a
  // second takes the clock clearly below 20, where the blinker must be on.
  world_.Seconds(100.0);
  EXPECT_NEAR(gallery_->galleryTimer, 20.0f, 0.02f);
  world_.Seconds(0.1);
  EXPECT_TRUE(gallery_->blinkerPanel->activeSelf());
  EXPECT_FALSE(gallery_->galleryTimeUpPanel->activeSelf());

  // Brings the total to 120.1 seconds, just past the end of the round.
  world_.Seconds(20.0);
  EXPECT_FALSE(gallery_->galleryshootBool);
  EXPECT_TRUE(gallery_->galleryTimeUpPanel->activeSelf());
  EXPECT_FALSE(gallery_->blinkerPanel->activeSelf());
  EXPECT_EQ(gallery_->galleryShootText->text, "0:0.00");
  // Compared exactly afterwards, so a clock that ran on for even one frame would fail.
  const float stopped = gallery_->galleryTimer;
  world_.Seconds(1.0);
  EXPECT_EQ(gallery_->galleryTimer, stopped);

  // Brings the controls back and refills the clock without starting it; only buttonsOff begins a
  // round, which is why rounds() is still 1.
  gallery_->buttonsOn();
  EXPECT_TRUE(gallery_->Move->activeSelf());
  EXPECT_TRUE(gallery_->Button3->activeSelf());
  EXPECT_FALSE(UI_Manager::MN);
  EXPECT_FALSE(gallery_->galleryshootBool);
  EXPECT_EQ(gallery_->galleryTimer, ShootingGallery::kRoundSeconds);
  EXPECT_EQ(gallery_->rounds(), 1);
  EXPECT_EQ(gallery_->timeups(), 1);
}

TEST_F(Range, AddTimeSetsAMinuteWhateverWasLeft) {
  gallery_->buttonsOff();
  // Five seconds are left here, so a result of 60 shows that the time is set, where adding would
  // give 65.
  world_.Seconds(115.0);
  gallery_->AddTime();
  EXPECT_EQ(gallery_->galleryTimer, 60.0f);
  EXPECT_EQ(gallery_->galleryShootText->text, "1:0.00");
}

// Seconds are not padded, so two minutes reads 2:0.00. Time below zero shows as zero, and whole
// hours drop out: 3661 seconds is 61 minutes and 1 second, shown as 1:1.00.
TEST(GalleryClock, ShowsMinutesAndTwoDecimalSeconds) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{95.5f, "1:35.50"},
               {120.0f, "2:0.00"},
               {19.9f, "0:19.90"},
               {-0.01f, "0:0.00"},
               {3661.0f, "1:1.00"}};
  for (const auto& c : cases) EXPECT_EQ(ShootingGallery::ClockText(c.seconds), c.text) << c.seconds;
}

// A round pays, its clock runs out, and the next round (re-armed by the judge) pays again at the
// raised targets; after that second completion the range has nothing more to pay.
TEST_F(Range, ARoundReArmsAndPaysAgainAfterItsClock) {
  gallery_->buttonsOff();
  CompleteAll();
  world_.Frames(1);
  EXPECT_EQ(progress_keys::score.Get(), kAllFive);
  world_.Seconds(121.0);
  ASSERT_TRUE(gallery_->galleryTimeUpPanel->activeSelf());

  gallery_->galleryTimeUpPanel->SetActive(false);
  gallery_->buttonsOff();
  EXPECT_TRUE(gallery_->galleryshootBool);
  // The duck's target is now 20, so 19 hits pay nothing and the twentieth pays 500.
  for (int i = 0; i < 19; ++i) duck_->HitCountD();
  EXPECT_EQ(progress_keys::score.Get(), kAllFive);
  duck_->HitCountD();
  EXPECT_EQ(progress_keys::score.Get(), kAllFive + 500);
  // The duck is already at its target and is skipped; the other four add 3500 to the 4500 reached
  // so far.
  CompleteAll();
  EXPECT_EQ(progress_keys::score.Get(), 2 * kAllFive);
  // These totals survive the re-arming that resets count: 10 + 20 hits, and 500 paid twice.
  EXPECT_EQ(duck_->hits(), 30);
  EXPECT_EQ(duck_->paid(), 1000);

  // A third round can be started, but the judge has not re-armed the duck, so its count stays at
  // 20 and the hit earns nothing.
  world_.Seconds(121.0);
  gallery_->buttonsOff();
  duck_->HitCountD();
  EXPECT_EQ(duck_->count, 20);
  EXPECT_EQ(progress_keys::score.Get(), 2 * kAllFive);
  EXPECT_EQ(gallery_->rounds(), 3);
}

}  // namespace
