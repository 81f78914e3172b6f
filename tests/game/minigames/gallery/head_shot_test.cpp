/*
 * Exercises two kidnapper components, one that loses health per hit and one that dies from a
 * single head shot. The fixture puts a player 50 units down the z axis and builds a fully wired
 * enemy at the origin. Tests call the hit methods directly, step the world by frames or seconds,
 * and read back what was hidden, disabled or paid. Nearness is tested by moving the player, and
 * removal of the body by checking just before and just after its delay.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/minigames/gallery/head_shot.h"
#include "game/missions/mission_timers.h"
#include "game/player/player_tps_controller.h"
#include "game/population/enemy_subscribe.h"
#include "game/progress/save_playerpref.h"
#include "platform/platform_service.h"
#include "platform/temp_folder.h"
#include "support/complete_player.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace {

class Kidnappers : public ::testing::Test {
 protected:
  // Declared before the world, whose options take its path. Members are destroyed in reverse
  // order, so the world is gone before the folder is.
  platform_test::TempFolder folder_;
  support::SteppedWorld world_{game_test::InFolder(folder_.path())};
  Player_Tps_Controller* player_ = nullptr;

  engine::GameObject* Make(const char* name, engine::Vector3 at = {}) {
    engine::GameObject* go = world_.CreateGameObject(name);
    go->transform().set_position(at);
    return go;
  }
  void SetUp() override {
    world_.Service<platform::PlatformService>();
    engine::GameObject* go = Make("Player", {0, 0, 50});
    // Held inactive until the whole component set is in place, so the player never becomes active
    // half built.
    go->SetActive(false);
    player_ = support::AddCompletePlayer(*go);
    go->SetActive(true);
    world_.Frames(1);
  }
  // Copies of the money template, which stands out of the way.
  int MoneyDrops() { return static_cast<int>(world_.FindGameObjectsWithTag("Money").size()) - 1; }

  // The enemy stays at the origin, so its distance to the player is simply the player's z. Call it
  // once per test, or MoneyDrops() counts the second template as a drop.
  HeadShot& Kidnapper() {
    engine::GameObject* k = Make("Kidnapper");
    k->set_tag("Kidnapper");
    auto* hs = k->AddComponent<HeadShot>();
    hs->enemy = k;
    hs->rb = k->AddComponent<engine::Rigidbody>();
    hs->rb->useGravity = false;
    hs->collider_capsule = k->AddComponent<engine::CapsuleCollider>();
    hs->enemy_subscribe = k->AddComponent<EnemySubscribe>();
    hs->enemy_subscribe->how_much_it_can_pay = 75;
    hs->enemy_subscribe->mission_enemy = true;  // a mission's people are not returned to a pool
    hs->enemy_subscribe->Gun_to_be_active_while_shooting_AI = Make("KidnapperGun");
    hs->give_Target_ = Make("Mission")->AddComponent<engine::Animator>();
    hs->give_Target_->set_enabled(false);
    hs->DontGoNear = Make("DontGoNear");
    hs->DontGoNear->SetActive(false);
    engine::GameObject* money = Make("MoneyTemplate", {0, -100, 0});
    money->set_tag("Money");
    hs->money_pay_off = money;
    hs->player = &player_->transform();
    hs->health = 100;
    return *hs;
  }
};

TEST_F(Kidnappers, FortyDamageFellsAHundredHealthOnTheThirdHitAndPaysOnce) {
  HeadShot& k = Kidnapper();
  k.HeadShotDeath(40);
  k.HeadShotDeath(40);
  EXPECT_EQ(k.health, 20);
  EXPECT_TRUE(k.collider_capsule->enabled());
  EXPECT_EQ(MoneyDrops(), 0);

  // The remaining 20 less 40 gives -20: health is not clamped at zero, and the fall happens on
  // crossing it.
  k.HeadShotDeath(40);
  EXPECT_EQ(k.health, -20);
  EXPECT_FALSE(k.collider_capsule->enabled());
  EXPECT_FALSE(k.enemy_subscribe->enabled());
  EXPECT_FALSE(k.give_Target_->enabled());
  EXPECT_FALSE(k.enemy_subscribe->Gun_to_be_active_while_shooting_AI->activeSelf());
  EXPECT_TRUE(k.rb->isKinematic);
  EXPECT_EQ(player_->how_much_person_can_pay, 75);
  EXPECT_EQ(MoneyDrops(), 1);

  // Shots on the body neither lower the health further nor drop more money.
  k.HeadShotDeath(40);
  EXPECT_EQ(k.health, -20);
  EXPECT_EQ(MoneyDrops(), 1);

  // The two checks, at 4.9 and 5.1 seconds after the kill, bracket a five-second delay before the
  // body is hidden.
  world_.Seconds(4.9f);
  EXPECT_TRUE(k.enemy->activeSelf());
  world_.Seconds(0.2f);
  EXPECT_FALSE(k.enemy->activeSelf());
}

TEST_F(Kidnappers, TheWarningShowsOnceWithinTwentyUnits) {
  HeadShot& k = Kidnapper();
  world_.Frames(1);
  EXPECT_FALSE(k.DontGoNear->activeSelf());
  EXPECT_NEAR(k.dist, 50.0f, 1e-3f);

  // Exactly 20 units away, so the limit itself already counts as near.
  player_->transform().set_position({0, 0, 20});
  world_.Frames(1);
  EXPECT_TRUE(k.DontGoNear->activeSelf());
  EXPECT_TRUE(k.give_Target_->enabled());
  EXPECT_FALSE(k.dialouge);

  // Hidden by hand with the player still near. If the warning were raised on every near frame, the
  // next one would show it again.
  k.DontGoNear->SetActive(false);
  world_.Frames(1);
  EXPECT_FALSE(k.DontGoNear->activeSelf());
}

TEST_F(Kidnappers, AHeadShotKillsHidesTheTimerAndShowsTheInstructionOnce) {
  engine::GameObject* body = Make("CKidnapper");
  auto* s = body->AddComponent<SimpleHeadShot>();
  s->enemy = body;
  s->player = &player_->transform();
  s->timer = Make("Timer");
  s->instruction = Make("Instruction");
  s->instruction->SetActive(false);
  s->DontGoNear = Make("DontGoNear");
  s->DontGoNear->SetActive(false);
  world_.Frames(1);
  EXPECT_FALSE(s->DontGoNear->activeSelf());
  player_->transform().set_position({0, 0, 20});
  world_.Frames(1);
  EXPECT_TRUE(s->DontGoNear->activeSelf());
  EXPECT_FALSE(s->check);

  // The repeated call must leave the timer hidden and the instruction showing, and the body still
  // goes about three seconds later.
  s->KidnapperHealth();
  s->KidnapperHealth();
  EXPECT_FALSE(s->timer->activeSelf());
  EXPECT_TRUE(s->instruction->activeSelf());
  world_.Seconds(2.9f);
  EXPECT_TRUE(body->activeSelf());
  world_.Seconds(0.2f);
  EXPECT_FALSE(body->activeSelf());
}

// The damage-taking kidnapper's head-shot kill buys the mission the same 20 seconds, once.
TEST_F(Kidnappers, TheDamageKidnappersHeadShotKillAlsoBuysTwentySecondsOnce) {
  HeadShot& k = Kidnapper();
  k.timer = Make("Timer");
  auto* clock = k.timer->AddComponent<TimeRequiredScript>();
  // No frame is stepped before the clock is read, so only the kill can change it: 50 + 20 = 70,
  // where paying twice would give 90.
  clock->time = 50.0f;
  k.KidnapperHealth();
  k.KidnapperHealth();
  EXPECT_FLOAT_EQ(clock->time, 70.0f);
  EXPECT_FALSE(k.timer->activeSelf());
  world_.Seconds(3.1f);
  EXPECT_FALSE(k.enemy->activeSelf());
}

}  // namespace
