// People's gunfire and blows: the line of fire, one shot and where it lands, the magazine's
// reloads and running dry, the gun drawn again for a placed officer, the shared effect pools,
// the tracers, and blows that land or miss.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/audio.h"
#include "game/population/bullet_tracers.h"
#include "game/population/people_fixture.h"
#include "game/traffic/main_car_ai_script.h"
#include "support/complete_player.h"

namespace people_test {
namespace {

using engine::Vector3;

// The five Hit_ states carry the names that the cases table in the Blows test expects after a
// landing blow. No transitions are listed, so a reaction shows just when the game code asks for
// that state by name; renaming one here breaks the matching case.
constexpr const char* kPlayerController = R"({
  "parameters": [{"name": "player_hit_impact", "type": "bool"}],
  "layers": [{"name": "Base", "default": "Idle", "weight": 1, "states": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Hit_Front_Weak", "length": 0.8}, {"name": "Hit_Front_Medium", "length": 0.8},
    {"name": "Hit_MidLeft_Medium", "length": 0.8},
    {"name": "Hit_High_Front_Right_Medium", "length": 0.8},
    {"name": "Hit_Mid_Kick_Right_Weak", "length": 0.8}]}]})";

// Build writes this into both the player's current and its saved health. The longest test lands
// six shots, 6 x 7 = 42, which leaves 58, so the player never reaches zero.
constexpr float kHealth = 100.0f;
// Goes into the gun's JSON as gun_damage. It differs from 5, the amount a car loses to a shot and
// the player loses to a blow, so a mix-up of the two amounts would show in the health checks.
constexpr int kDamage = 7;

// An officer at the origin facing a player 12 m north, on a street whose shot rays see the
// default layer and the player's. The officer is a mission object, so it stays out without a
// population manager; its one gun holds 3 bullets a magazine and is given up after 2 magazines.
class Gunfire : public Street {
 protected:
  // The controller has to be registered before Build loads the scene, because the player's
  // Animator refers to it by name. A failed ASSERT here makes gtest skip the test body.
  void SetUp() override {
    Street::SetUp();
    engine::Status s;
    w.Service<engine::AnimationService>().AddController(engine::Value::parse(kPlayerController),
                                                        "TestPlayer", "test", s);
    ASSERT_TRUE(s.ok()) << s.message;
  }
  // robot_ball is static and outlives the world, so it is lowered here and not at the end of the
  // ball test: TearDown also runs after a failed ASSERT, and later tests would otherwise start
  // with the ball as the player's body.
  void TearDown() override {
    Player_Tps_Controller::robot_ball = false;
    Street::TearDown();
  }

  // The layers the officer's shot rays see: default, and the player's.
  static constexpr int kShotLayers = (1 << 0) | (1 << 8);
  // Left out of kShotLayers, so by default an officer's shot rays pass through people. The masks
  // come to 1 + 256 = 257 without it and 257 + 512 = 769 with it.
  static constexpr int kEnemyLayer = 1 << 9;

  // Builds the officer's JSON. The gun is marked both small and big, so the same entry arms a
  // policeman and a soldier. The template paths start at the scene root and name objects that
  // Build creates, so this person belongs in a scene made by Build.
  static std::string Officer(const std::string& kind = "Police_AI", int reloads = 2,
                             int layers = kShotLayers) {
    // Any kind other than Army_AI gets the police tag. The Extra text begins with a comma because
    // it is spliced in after fields already written.
    return PersonJson(PersonDef("Officer")
                          .Kind(kind, kind == "Army_AI" ? "Enemy_Army" : "Enemy_Police")
                          .Mission()
                          .Extra(R"(, "distance_to_shoot": 40, "shoot_layer": )" +
                                 std::to_string(layers) + R"(,
              "blood_impact": "/BloodTemplate", "car_blood_impact": "/CarHitTemplate",
              "blood_impact_sound": "clip:blood", "nearby_soundeffect": "clip:whizz",
              "ai_shooting": [{"Gun_object": "Gun", "gun_bullets": 3, "gun_damage": )" +
                                 std::to_string(kDamage) + R"(, "small_gun": true,
                "big_gun": true, "max_reload": )" +
                                 std::to_string(reloads) + R"(,
                "gun_shoot_sound": "clip:bang", "gun_reload_sound": "clip:reload",
                "muzzleeffect": "Gun/Effect", "muzzle_effect_place": "Gun/Muzzle"}])")
                          .Children(R"({"name": "Gun", "active": true, "children": [
              {"name": "Muzzle", "position": [0, 1.2, 0.4]},
              {"name": "Effect", "active": false}]})"));
  }

  // The scene: the officer (or `people`), the player at (0, 0, `z`), the effect templates and
  // the player's pools, and `extra` objects.
  void Build(const std::string& people, float z = 12.0f, const std::string& extra = "") {
    // The player's capsule spans heights 0 to 1.8, so a level shot from the muzzle at 1.2 meets
    // it. The ball has its centre at 0.5 and radius 0.5, so it rests on the ground; it stays
    // switched off until a test wants it as the player's body.
    std::string objects = people + "," + R"({"name": "Player", "tag": "Player", "layer": "Player",
        "position": [0, 0, )" +
                          std::to_string(z) + R"(], "components": [
          {"type": "CapsuleCollider", "center": [0, 0.9, 0], "height": 1.8, "radius": 0.3},
          {"type": "Animator", "controller": "controller:TestPlayer"}, {"type": "AudioSource"}]},
        {"name": "Ball", "tag": "player_football", "layer": "Player", "active": false,
         "position": [0, 0.5, )" +
                          std::to_string(z) + R"(], "components": [
          {"type": "SphereCollider", "radius": 0.5}]},
        {"name": "BloodTemplate", "active": false}, {"name": "CarHitTemplate", "active": false},
        {"name": "FlashTemplate", "active": false},
        {"name": "Pools", "children": [{"name": "Blood"}, {"name": "Flashes"}]})";
    // The comma is added here, so `extra` must be one or more complete objects without a leading
    // comma. Joining an empty string would leave a trailing comma in the array.
    if (!extra.empty()) objects += "," + extra;
    Load(objects);
    engine::GameObject* player = Obj("Player");
    // Only the parts of the player a person's shot and blows reach: its health, its pools and
    // its second sound.
    player->SetActive(false);
    // The object is off while the controller is added and disabled, so the component is never
    // enabled on an active object. The tests use it as a holder of health, pools and sounds.
    c = support::AddCompletePlayer(*player);
    c->set_enabled(false);
    c->player_health = kHealth;
    c->default_saved_health = kHealth;
    c->robot_player = player;
    c->robot_football = Obj("Ball");
    c->audio_source2 = player->GetComponent<engine::AudioSource>();
    c->Muzzle_Flashes1 = Obj("FlashTemplate");
    // Spent impacts sit under Blood, and the flashes have Flashes as their parent for keeping; a
    // flash in use hangs at the gun's muzzle instead. The pool test checks these parents.
    c->parent_object_in_which_blood_impact_spawned = &Obj("Blood")->transform();
    c->parent_defined_for_taking_muzzle_flashes = &Obj("Flashes")->transform();
    player->SetActive(true);
    // There is no AI_Manager in this scene to find the player by its tag, so the static is filled
    // by hand.
    AI_Manager::Player = player;
  }

  // Puts a person straight into the fight without going through the alarm. The line of fire is
  // looked at on the following frame, so a test runs a frame before it reads the animator flags.
  EnemySubscribe& Fight(const std::string& name = "Officer") {
    EnemySubscribe& e = Es(name);
    e.ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
    e.target = &Obj("Player")->transform();
    return e;
  }
  float Health() const { return c->player_health; }
  // Counts from the start of the world, not since the last call; a test that plays a clip
  // repeatedly must compare with an earlier count. Clips are logged without the "clip:" prefix
  // used in the JSON.
  int Plays(const std::string& clip) {
    int n = 0;
    for (const auto& p : w.Service<engine::AudioService>().plays()) n += p.clip == clip;
    return n;
  }

  // Null until Build has run, so Health() may not be called before it.
  Player_Tps_Controller* c = nullptr;
};

// Follows two magazines to the end: three shots leave 100 - 21 = 79 health and one reload of two,
// the refill brings three more bullets, and three more shots leave 58 health and no reloads, after
// which the gun is put away.
TEST_F(Gunfire, AnOfficerWithALineOfFireHurtsThePlayerReloadsAndRunsDry) {
  Build(Officer());
  EnemySubscribe& e = Fight();
  w.Frames(1);
  ASSERT_TRUE(e.m_Animator->GetBool("Have_Bullets")) << "a clear line of fire raises the gun";
  EXPECT_TRUE(e.m_Animator->GetBool("Gun"));
  EXPECT_FALSE(e.m_Animator->GetBool("Reloading"));
  // With a clear line the officer halts at its own drawn distance; the blocked case further down
  // sets 1 instead.
  EXPECT_FLOAT_EQ(e.agent->stoppingDistance, e.default_stoppingdistance);
  // This target is static, shared by all shooters, and is already set by the look along the line
  // of fire, before a shot has been fired.
  EXPECT_EQ(EnemySubscribe::get_target_for_bullets_to_go_towards.get(),
            &Obj("Player")->transform());

  // Shoot_Event is called directly, with no frames in between, so the magazine and the reload
  // count must change within the call itself.
  for (int shot = 1; shot <= 3; ++shot) {
    e.Shoot_Event();
    EXPECT_FLOAT_EQ(Health(), kHealth - static_cast<float>(kDamage * shot)) << "shot " << shot;
  }
  EXPECT_EQ(e.selected_local_bullets, 0);
  EXPECT_EQ(e.selected_max_reload, 1) << "an emptied magazine uses one reload";
  EXPECT_EQ(Plays("bang"), 3);
  EXPECT_EQ(Plays("blood"), 3) << "through the player's second sound";

  // The event spends the bullets, but the animator flags follow on the next frame.
  w.Frames(1);
  EXPECT_TRUE(e.m_Animator->GetBool("Reloading"));
  EXPECT_FALSE(e.m_Animator->GetBool("Have_Bullets"));
  // The two waits bracket the refill: about 1.5 s is too early, and 1.5 + 0.6 = 2.1 s is just past
  // it.
  w.Seconds(1.5);
  EXPECT_EQ(e.selected_local_bullets, 0) << "the refill comes 2 s after the reload";
  w.Seconds(0.6);
  EXPECT_EQ(e.selected_local_bullets, 3);
  EXPECT_FALSE(e.IsInvoking("Refill_Bullets")) << "one refill per reload";
  EXPECT_TRUE(e.m_Animator->GetBool("Have_Bullets"));

  // The last reload was used for the magazine now being emptied, so the count goes from 1 to 0 and
  // the next frame gives the gun up instead of reloading.
  for (int shot = 0; shot < 3; ++shot) e.Shoot_Event();
  EXPECT_EQ(e.selected_max_reload, 0);
  w.Frames(1);
  EXPECT_FALSE(e.can_shoot_short_guns) << "out of reloads it gives the gun up";
  EXPECT_FALSE(e.m_Animator->GetBool("Gun"));
  EXPECT_FALSE(Obj("Officer")->transform().Find("Gun")->gameObject().activeSelf());
  // Giving up the gun does not end the fight: the action stays the same and the officer goes on as
  // a brawler.
  EXPECT_EQ(e.ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
  EXPECT_FLOAT_EQ(Health(), kHealth - 6.0f * kDamage);
}

// Checks both ends of the reload rule: a count that starts at 0, where no refill may be scheduled,
// and an empty gun list, where the counters are 0 from the outset.
TEST_F(Gunfire, WithNoReloadsOneMagazineIsAllAndAGunlessShooterBrawlsAtOnce) {
  Build(Officer("Police_AI", 0));
  EnemySubscribe& e = Fight();
  w.Frames(1);
  for (int shot = 0; shot < 3; ++shot) e.Shoot_Event();
  w.Frames(1);
  EXPECT_FALSE(e.can_shoot_short_guns);
  EXPECT_FALSE(e.IsInvoking("Refill_Bullets"));

  // A shooter whose list held no gun has nothing to fire and gives up at its first line of fire.
  e.ai_shooting.clear();
  e.small_guns_for_random_selection.clear();
  e.selected_local_bullets = e.selected_max_reload = 0;
  e.which_gun_animation_will_run.clear();
  // The first half of the test has already lowered this flag, so it must be raised again or the
  // last check would pass without testing anything.
  e.can_shoot_short_guns = true;
  w.Frames(1);
  EXPECT_FALSE(e.can_shoot_short_guns);
}

// The wall spans x -2 to 2, heights 0 to 2 and z 5.85 to 6.15, so it covers the whole line from
// the muzzle to the player.
TEST_F(Gunfire, ABlockedLineOfFireDoesNotShootAndAMissStillSpendsABullet) {
  Build(Officer(), 12.0f, R"({"name": "Wall", "position": [0, 1, 6],
      "components": [{"type": "BoxCollider", "size": [4, 2, 0.3]}]})");
  EnemySubscribe& e = Fight();
  w.Frames(1);
  EXPECT_FALSE(e.m_Animator->GetBool("Have_Bullets"));
  EXPECT_FLOAT_EQ(e.agent->stoppingDistance, 1.0f) << "it closes in instead";

  // The event does not ask whether the line is clear: the shot is fired, the sound plays and the
  // magazine drops from 3 to 2, while the wall takes the hit.
  e.Shoot_Event();
  EXPECT_FLOAT_EQ(Health(), kHealth);
  EXPECT_EQ(e.selected_local_bullets, 2);
  EXPECT_EQ(Plays("bang"), 1);
}

// People never hurt one another by gunfire: a person in the way either blocks the line of fire
// (where shot rays see people) or is passed through, and its health stays.
class GunfireBystander : public Gunfire, public ::testing::WithParamInterface<bool> {};

// The bystander stands halfway, at z 6. If rays see people the gun is not raised, and a shot fired
// by hand stops at the bystander; if they don't, it goes on to the player, who drops to 93.
TEST_P(GunfireBystander, ABystanderInTheLineOfFireIsNeverHurt) {
  const bool rays_see_people = GetParam();
  Build(Officer("Police_AI", 2, kShotLayers | (rays_see_people ? kEnemyLayer : 0)) + "," +
        PersonJson(PersonDef("Bystander").Mission().At(0, 6)));
  EnemySubscribe& e = Fight();
  auto* health = Obj("Bystander")->GetComponent<Generic_Health_System>();
  w.Frames(1);
  EXPECT_EQ(e.m_Animator->GetBool("Have_Bullets"), !rays_see_people);
  e.Shoot_Event();
  EXPECT_EQ(health->health, 100);
  EXPECT_FLOAT_EQ(Health(), rays_see_people ? kHealth : kHealth - kDamage);
}

INSTANTIATE_TEST_SUITE_P(Rays, GunfireBystander, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SeePeople" : "PassPeople"; });

// The car's box reaches from z 4 to 8 and up to height 2, in front of the player. The gun's damage
// is 7, so a loss of exactly 5 shows that the gun's own figure is not used.
TEST_F(Gunfire, AShotOnACarCostsItFiveWhateverTheGun) {
  Build(Officer(), 12.0f, R"({"name": "Car", "tag": "AI_Cars", "position": [0, 1, 6],
      "components": [{"type": "BoxCollider", "size": [2, 2, 4]}]})");
  engine::GameObject* car = Obj("Car");
  // Same order as for the player in Build: the script is disabled before its object comes on, so
  // that the car does not drive off the line of fire.
  car->SetActive(false);
  auto* script = car->AddComponent<main_car_ai_script>();
  script->set_enabled(false);
  car->SetActive(true);
  const float before = script->Car_health;
  EnemySubscribe& e = Fight();
  w.Frames(1);
  e.Shoot_Event();
  EXPECT_FLOAT_EQ(script->Car_health, before - 5.0f);
  EXPECT_FLOAT_EQ(Health(), kHealth);
  EXPECT_EQ(Plays("blood"), 1);
}

// The player at the wheel: the target's root is a car, so the officer fires without a look.
TEST_F(Gunfire, APlayerInACarIsFiredOnWithoutALook) {
  // The same wall as in the blocked case, where the gun stays down. What differs is the parent
  // given to the player below, which makes a car tagged Five_Star the root of the target.
  Build(Officer(), 12.0f, R"({"name": "Wall", "position": [0, 1, 6],
      "components": [{"type": "BoxCollider", "size": [4, 2, 0.3]}]},
      {"name": "PoliceCar", "tag": "Five_Star", "position": [0, 0, 20]})");
  EnemySubscribe& e = Fight();
  Obj("Player")->transform().SetParent(&Obj("PoliceCar")->transform());
  w.Frames(1);
  EXPECT_TRUE(e.m_Animator->GetBool("Have_Bullets"));
}

TEST_F(Gunfire, TheRobotBallIsAimedAtAndHitAsTheBall) {
  Build(Officer("Army_AI"));
  Player_Tps_Controller::robot_ball = true;
  // The ball was loaded switched off. Its near side is at z 11.5, ahead of the player's capsule at
  // 11.7, so a shot along the line meets the ball first.
  Obj("Ball")->SetActive(true);
  EnemySubscribe& e = Fight();
  w.Frames(1);
  EXPECT_EQ(e.target.get(), &Obj("Ball")->transform()) << "the fight aims at the current body";
  ASSERT_TRUE(e.m_Animator->GetBool("Have_Bullets"));
  EXPECT_EQ(EnemySubscribe::get_target_for_bullets_to_go_towards.get(), &Obj("Ball")->transform());
  e.Shoot_Event();
  // The ball has no health of its own here; a hit on it comes off the player's.
  EXPECT_FLOAT_EQ(Health(), kHealth - kDamage);
}

// An effect is busy while it is showing. Two shots with nothing free make two impacts and two
// flashes; later shots take a free one and the pools stay at two.
TEST_F(Gunfire, ShotsShareThePlayersPoolsAndGrowThemOnlyWhenAllAreBusy) {
  Build(Officer());
  EnemySubscribe& e = Fight();
  w.Frames(1);
  e.Shoot_Event();
  e.Shoot_Event();
  ASSERT_EQ(c->all_blood_impacts_spawned.size(), 2u) << "both impacts still showing";
  ASSERT_EQ(c->all_muzzle_flash_spawned.size(), 2u);
  EXPECT_EQ(c->all_muzzle_flash_spawned[0]->transform().parent(),
            Obj("Officer")->transform().Find("Gun/Muzzle"));
  // Different places are freed in the two pools, 0 for blood and 1 for flashes, so the reuse must
  // search the list rather than take its first or last entry.
  c->all_blood_impacts_spawned[0]->SetActive(false);
  c->all_muzzle_flash_spawned[1]->SetActive(false);
  e.Shoot_Event();
  EXPECT_EQ(c->all_blood_impacts_spawned.size(), 2u) << "a free impact is used again";
  EXPECT_EQ(c->all_muzzle_flash_spawned.size(), 2u);
  EXPECT_TRUE(c->all_blood_impacts_spawned[0]->activeSelf());
  EXPECT_EQ(c->all_blood_impacts_spawned[0]->transform().parent(), &Obj("Blood")->transform());

  // A gun lowered with its flash still showing: the flash, out of sight, is free for the next
  // shot from elsewhere; and a shot from the hidden gun takes none.
  c->all_muzzle_flash_spawned[1]->SetActive(false);
  // Flash 0 is still switched on but hangs under the hidden gun, and flash 1 is switched off, so
  // both count as free. The two Shoot calls below take them and move them under Pools, without
  // growing the list.
  Obj("Officer")->transform().Find("Gun")->gameObject().SetActive(false);
  e.Shoot_Event();
  EXPECT_FALSE(c->all_muzzle_flash_spawned[1]->activeSelf());
  e.Shoot(nullptr, Obj("Pools"));
  e.Shoot(nullptr, Obj("Pools"));
  EXPECT_EQ(c->all_muzzle_flash_spawned.size(), 2u);
  for (const auto& flash : c->all_muzzle_flash_spawned) {
    EXPECT_TRUE(flash->activeInHierarchy());
    EXPECT_EQ(flash->transform().parent(), &Obj("Pools")->transform());
  }
}

// The counters are emptied by hand to stand for a gun run dry; the draw must restore bullets,
// reloads, damage and the gun's name together.
TEST_F(Gunfire, APlacedOfficerDrawsAFreshGunWithAFullMagazine) {
  Build(Officer("Police_AI") + "," +
        PersonJson(PersonDef("Thug").Kind("Thugs_AI", "Enemy_Gangster").Mission().At(5, 0)));
  EnemySubscribe& e = Es("Officer");
  e.selected_local_bullets = 0;
  e.selected_max_reload = 0;
  e.bullets_spawn_again_when_finished_and_respawn_enemy();
  EXPECT_EQ(e.selected_local_bullets, 3);
  EXPECT_EQ(e.selected_max_reload, 2);
  EXPECT_EQ(e.selected_gun_damage, kDamage);
  EXPECT_EQ(e.which_gun_animation_will_run, "Gun");

  EnemySubscribe& thug = Es("Thug");
  // An odd value that a new draw would overwrite, so its survival shows the thug was skipped.
  thug.selected_local_bullets = 1;
  thug.bullets_spawn_again_when_finished_and_respawn_enemy();
  EXPECT_EQ(thug.selected_local_bullets, 1) << "only officers and soldiers draw again";
}

// The gun is drawn by a generator seeded from the clock's milliseconds: two draws from lists of
// one length in one millisecond pick the same gun, and the World's own draws are left alone.
TEST_F(Gunfire, GunsDrawnInOneMillisecondAreTheSame) {
  // Gun k holds k bullets and sits at index k - 1, so bullets must equal the drawn index plus one.
  // That ties the choice to the magazine loaded.
  std::string guns = R"(, "ai_shooting": [)";
  for (int k = 1; k <= 4; ++k)
    guns += (k > 1 ? "," : "") + std::string(R"({"gun_bullets": )") + std::to_string(k) +
            R"(, "small_gun": true})";
  guns += "]";
  Build(
      PersonJson(PersonDef("A").Kind("Police_AI", "Enemy_Police").Mission().Extra(guns)) + "," +
      PersonJson(PersonDef("B").Kind("Police_AI", "Enemy_Police").Mission().At(3, 0).Extra(guns)));
  EnemySubscribe& a = Es("A");
  EnemySubscribe& b = Es("B");
  std::set<int> drawn;
  for (int ms = 0; ms < 20; ++ms) {
    w.simulatedClock()->SetUnixMillis(1767225600000LL + ms);
    // A copy of the generator's state. If neither draw used the World's generator, both give the
    // same next number; comparing them advances the original one step, so a new copy is taken in
    // each round.
    engine::Random before = w.random;
    a.bullets_spawn_again_when_finished_and_respawn_enemy();
    b.bullets_spawn_again_when_finished_and_respawn_enemy();
    EXPECT_EQ(a.decide_gun_ai, b.decide_gun_ai) << "millisecond " << ms;
    EXPECT_EQ(a.selected_local_bullets, a.decide_gun_ai + 1);
    EXPECT_EQ(w.random.NextUInt(), before.NextUInt()) << "the World's generator is untouched";
    drawn.insert(a.decide_gun_ai);
  }
  EXPECT_GT(drawn.size(), 1u) << "another millisecond, another draw";
}

TEST_F(Gunfire, ATracerFliesAtTheLatestShotsTarget) {
  Build(Officer(), 12.0f, R"({"name": "Tracer", "active": false, "position": [0, 1.2, 0],
      "components": [{"type": "AI_towards_target", "speed": 60}]},
      {"name": "CrossHair", "position": [10, 1.2, 0]},
      {"name": "PlayerTracer", "active": false, "position": [0, 1.2, 0],
      "components": [{"type": "movethis_towardstarget", "speed": 30}]})");
  EnemySubscribe& e = Fight();
  w.Frames(1);
  // The tracers are switched on after this check, because they need a target the moment they start
  // to fly.
  ASSERT_TRUE(EnemySubscribe::get_target_for_bullets_to_go_towards);
  Obj("Tracer")->SetActive(true);
  Obj("PlayerTracer")->SetActive(true);
  // In 0.1 s the officer's tracer covers about 60 x 0.1 = 6 m and the player's about 30 x 0.1 = 3
  // m; the limits of 4 and 2 leave room for frame steps.
  w.Seconds(0.1);
  const Vector3 tracer = Obj("Tracer")->transform().position();
  EXPECT_GT(tracer.z, 4.0f) << "60 m/s toward the player in the north";
  EXPECT_NEAR(tracer.x, 0.0f, 1.0f);
  const Vector3 own = Obj("PlayerTracer")->transform().position();
  EXPECT_GT(own.x, 2.0f) << "the player's tracer flies at the crosshair";
  EXPECT_NEAR(own.z, 0.0f, 0.01f);
  (void)e;
}

// Each blow tests a small sphere round its limb: the player within it loses 5 health, plays the
// blow's reaction and hears the hit; out of reach nothing happens.
class Blows : public Gunfire, public ::testing::WithParamInterface<bool> {};

TEST_P(Blows, ABlowThatLandsHurtsAndOneThatMissesDoesNot) {
  // At 1 m the near side of the capsule is at 0.7, so a limb at 0.8 is inside it. At 1.6 m the
  // near side is at 1.3, half a metre beyond the limb.
  const bool lands = GetParam();
  struct Case {
    void (EnemySubscribe::*blow)();
    const char* limb;
    const char* reaction;
    const char* clip;
  } cases[] = {
      {&EnemySubscribe::LeftPunchHitAnim, "LeftHand", "Hit_Front_Weak", "lph"},
      {&EnemySubscribe::RightPunchHitAnim, "RightHand", "Hit_Front_Medium", "rph"},
      {&EnemySubscribe::MidKickLeftHitAnim, "LeftFoot", "Hit_MidLeft_Medium", "lkh"},
      {&EnemySubscribe::LeftPunchHitRoundAnim, "LeftHand", "Hit_High_Front_Right_Medium", "lph"},
      {&EnemySubscribe::RightKickMidHitAnim, "RightFoot", "Hit_Mid_Kick_Right_Weak", "rkh"},
  };
  // The limbs reach 0.8 m ahead; the player's capsule (radius 0.3) stands 1 m or 1.6 m away.
  Build(PersonJson(PersonDef("Brawler")
                       .Kind("Thugs_AI", "Enemy_Gangster")
                       .Mission()
                       .Extra(R"(, "Left_hand": "LeftHand", "Right_hand": "RightHand",
            "Left_foot": "LeftFoot", "Right_foot": "RightFoot", "melee_blood": "Blood",
            "left_punch_hit_audio": "clip:lph", "right_punch_hit_audio": "clip:rph",
            "left_kick_hit_audio": "clip:lkh", "right_kick_hit_audio": "clip:rkh")")
                       .Children(R"({"name": "LeftHand", "position": [0, 1.3, 0.8]},
            {"name": "RightHand", "position": [0, 1.3, 0.8]},
            {"name": "LeftFoot", "position": [0, 0.9, 0.8]},
            {"name": "RightFoot", "position": [0, 0.9, 0.8]},
            {"name": "Blood", "components": [{"type": "ParticleSystem", "playOnAwake": false}]})")),
        lands ? 1.0f : 1.6f);
  // The brawler is not put into the fight. The blow events are called directly, and a mission
  // person stands still, so the distance set above holds for all five cases.
  EnemySubscribe& e = Es("Brawler");
  float expected = kHealth;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.reaction);
    // The two left-hand blows share a clip, so the count before each blow is the base. Health
    // likewise runs on from case to case: five landed blows end at 75.
    const int heard = Plays(k.clip);
    (e.*k.blow)();
    if (lands) expected -= 5.0f;
    EXPECT_FLOAT_EQ(Health(), expected);
    EXPECT_EQ(Plays(k.clip), heard + (lands ? 1 : 0));
    // The animator needs a frame to enter the reaction state before its name can be read.
    w.Frames(1);
    auto* anim = Obj("Player")->GetComponent<engine::Animator>();
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).IsName(k.reaction), lands);
    if (lands) {
      // One particle object serves all limbs, so it must have been moved to the limb that struck.
      EXPECT_EQ(Obj("Blood")->transform().position(),
                Obj("Brawler")->transform().Find(k.limb)->position());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Reach, Blows, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Lands" : "Misses"; });

}  // namespace
}  // namespace people_test
