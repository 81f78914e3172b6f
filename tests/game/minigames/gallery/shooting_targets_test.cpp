/*
 * Checks each target kind alone, with no judge or stand in the world. One shared script hits a
 * kind up to its target and follows the payout through the saved score, the player's money label,
 * the sign and the win effect. Further tests cover a kind that is already done, the rabbit's
 * redrawn count and a balance close to the integer limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui.h"
#include "game/minigames/gallery/shooting_targets.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "platform/platform_service.h"
#include "platform/temp_folder.h"
#include "support/complete_player.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace {

class GalleryTargets : public ::testing::Test {
 protected:
  platform_test::TempFolder folder_;
  support::SteppedWorld world_{game_test::InFolder(folder_.path())};
  Player_Tps_Controller* player_ = nullptr;

  engine::GameObject* Make(const char* name) { return world_.CreateGameObject(name); }

  void SetUp() override {
    world_.Service<platform::PlatformService>();
    progress_keys::score.Set(100);
    engine::GameObject* go = Make("Player");
    go->SetActive(false);
    player_ = support::AddCompletePlayer(*go);
    // The label that a payout rewrites; it is assigned while the player is still inactive.
    player_->total_score_gameplay = Make("Money")->AddComponent<engine::Text>();
    go->SetActive(true);
    world_.Frames(1);
  }

  // A target of kind T with its texts, sign and win effect.
  template <class T>
  T& Target() {
    engine::GameObject* go = Make("Target");
    T* t = go->AddComponent<T>();
    t->hit = Make("Count")->AddComponent<engine::Text>();
    t->totalhit = Make("Of")->AddComponent<engine::Text>();
    t->reward = Make("Reward");
    t->reward->SetActive(false);
    t->particles = Make("Particles");
    t->particles->SetActive(false);
    return *t;
  }

  // Ten hits pay once; the eleventh counts nothing; the win effect goes after two seconds.
  template <class T>
  void TenHitsPayOnce(void (T::*hit_op)(), bool T::*flag, int32_t money, bool shows_target) {
    // Reset for every kind because they all run in one world, where the previous kind's payout is
    // still in the balance.
    progress_keys::score.Set(100);
    T& t = Target<T>();
    // The method and the flag come in as member pointers, since each kind has its own names for
    // them.
    for (int i = 1; i <= 9; ++i) (t.*hit_op)();
    EXPECT_EQ(t.count, 9);
    EXPECT_EQ(t.hit->text, "9");
    // Kinds called with shows_target false leave this text empty during hits.
    EXPECT_EQ(t.totalhit->text, shows_target ? "10" : "");
    EXPECT_EQ(progress_keys::score.Get(), 100);
    EXPECT_FALSE(t.reward->activeSelf());

    (t.*hit_op)();
    EXPECT_EQ(progress_keys::score.Get(), 100 + money);
    EXPECT_EQ(t.getting_score, 100 + money);
    EXPECT_EQ(player_->total_score_gameplay->text, "$" + std::to_string(100 + money));
    EXPECT_TRUE(t.reward->activeSelf());
    EXPECT_TRUE(t.particles->activeSelf());
    EXPECT_FALSE(t.*flag);

    (t.*hit_op)();
    EXPECT_EQ(t.count, 10);
    EXPECT_EQ(progress_keys::score.Get(), 100 + money);

    // The effect must outlast 110 frames and be gone by 125, which brackets its two seconds. The
    // reward sign has no such limit and stays up.
    world_.Frames(110);
    EXPECT_TRUE(t.particles->activeSelf());
    world_.Frames(15);
    EXPECT_FALSE(t.particles->activeSelf());
    EXPECT_TRUE(t.reward->activeSelf());
  }
};

TEST_F(GalleryTargets, EachKindPaysItsAmountOnceAtItsTarget) {
  {
    // The assertions sit in the shared script, so the trace is what tells which kind failed.
    SCOPED_TRACE("duck");
    TenHitsPayOnce(&ShootingDuck::HitCountD, &ShootingDuck::duckBool, 500, true);
  }
  {
    SCOPED_TRACE("mangoes");
    TenHitsPayOnce(&ShootingMangoes::HitCountM, &ShootingMangoes::mangoesBool, 1000, false);
  }
  {
    SCOPED_TRACE("rabbit");
    TenHitsPayOnce(&ShootingRabbit::HitCountR, &ShootingRabbit::rabBool, 500, true);
  }
  {
    SCOPED_TRACE("candle");
    TenHitsPayOnce(&CandleShooting::HitCountC, &CandleShooting::candleBool, 1000, false);
  }
  {
    SCOPED_TRACE("heart");
    TenHitsPayOnce(&HeartShooting::HitCountH, &HeartShooting::heartBool, 1000, true);
  }
}

TEST_F(GalleryTargets, ADoneKindIgnoresHitsAndTheRabbitRedrawsItsCountEachFrame) {
  ShootingDuck& duck = Target<ShootingDuck>();
  // A kind with its flag down changes neither its count nor its text, which is still empty because
  // nothing was ever drawn.
  duck.duckBool = false;
  duck.HitCountD();
  EXPECT_EQ(duck.count, 0);
  EXPECT_EQ(duck.hit->text, "");

  ShootingRabbit& rabbit = Target<ShootingRabbit>();
  // Written directly, without a hit, so only the per-frame redraw can bring the 7 to the text.
  rabbit.count = 7;
  world_.Frames(1);
  EXPECT_EQ(rabbit.hit->text, "7");
}

// A payout on a balance near the top stops at the 32-bit limit.
TEST_F(GalleryTargets, APayoutNeverWrapsTheBalance) {
  // Adding 1000 would give 2147484000, which is 353 above the largest 32-bit value, so the balance
  // must stop at 2147483647. A target of 1 makes the first hit pay.
  progress_keys::score.Set(2147483000);
  ShootingMangoes& m = Target<ShootingMangoes>();
  m.targetcount = 1;
  m.HitCountM();
  EXPECT_EQ(progress_keys::score.Get(), 2147483647);
  EXPECT_EQ(player_->total_score_gameplay->text, "$2147483647");
}

}  // namespace
