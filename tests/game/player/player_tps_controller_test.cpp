/*
 * Exercises the core of Player_Tps_Controller in a stepped world: start-up from scene values or
 * from the store, pending rewards, pause, running and stamina, the action joystick, triggers and
 * the money display. The fixture builds a small scene around an inactive player, lets the test
 * adjust it and then wakes it. Tests drive input through Pad flags or write progress keys, step
 * whole frames and read the results from public fields, texts and components. Much of the state is
 * static or stored outside the player, so tests that build more than one player reset it between
 * builds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/camera/free_look_cam.h"
#include "game/health/ragdoll_helper.h"
#include "game/missions/tutorial_ingame.h"
#include "game/player/cross_hair.h"
#include "game/player/player_tps_controller.h"
#include "game/player/third_person_character.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/pause_functionality.h"
#include "platform/platform_service.h"
#include "platform/temp_folder.h"
#include "support/complete_player.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace {

using C = Player_Tps_Controller;

// The touch layer and the run button as a test holds them.
struct Pad final : engine::InputSource {
  // The flags keep their values from frame to frame, so a button stays held until the test clears
  // it.
  bool run = false, move = false, look = false;
  // Only run goes through a named button; move and look are copied straight into the frame's
  // joystick flags, so clearing a flag is all a release takes.
  void Fill(engine::InputFrame& f, const engine::Time&) override {
    if (run) f.Hold("Run");
    f.moveJoystick = move;
    f.lookJoystick = look;
  }
};

// A player with the few parts the core touches: a camera rig with its pivot and main camera,
// a crosshair, the motor, a rigid body, an animator with the melee bools, the HUD texts and a
// pistol. The player object is built inactive so the scene values can be set before it wakes.
class PlayerCore : public ::testing::Test {
 protected:
  platform_test::TempFolder folder_;
  // Declared after folder_ because it is built from that folder's path, and because members are
  // destroyed in reverse order: the world is gone before its folder is.
  support::SteppedWorld world_{game_test::InFolder(folder_.path())};
  Pad* pad_ = nullptr;
  C* c_ = nullptr;
  engine::GameObject* go_ = nullptr;
  engine::GameObject* pivot_ = nullptr;
  engine::Camera* camera_ = nullptr;
  FreeLookCam* rig_ = nullptr;
  // The fixture owns the controller because the animator is handed only a raw pointer to it, so it
  // must stay alive for as long as the animator is stepped.
  std::unique_ptr<engine::AnimatorController> anim_controller_;

  void SetUp() override {
    // The save files go to the same temporary folder as the world, which keeps one test's progress
    // out of the next.
    world_.app.persistentDataPath = folder_.path();
    world_.Service<platform::PlatformService>();
    pad_ = &engine::InputOf(world_).AddSource<Pad>();
  }

  // Without a parent the object becomes a root of the scene; the world owns it either way, so the
  // tests keep plain pointers.
  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    return world_.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  }
  engine::Ref<engine::Text> Text(const char* name) {
    return Make(name)->AddComponent<engine::Text>();
  }

  // Builds the player; `tweak` sets scene values before it wakes.
  template <class F>
  void Build(F tweak) {
    engine::GameObject* rig = Make("Rig");
    rig_ = rig->AddComponent<FreeLookCam>();
    pivot_ = Make("Pivot", rig);
    // This offset is the pivot's home: the controller is expected to record it as first_pos and to
    // bring the pivot back to it after shooting.
    pivot_->transform().set_localPosition({0.5f, 1.5f, 0.0f});
    engine::GameObject* cam = Make("MainCamera", pivot_);
    cam->set_tag("MainCamera");
    camera_ = cam->AddComponent<engine::Camera>();
    camera_->fieldOfView = 65.0f;
    engine::GameObject* cross = Make("CrossHair");
    cross->AddComponent<CrossHair>();

    go_ = Make("Player");
    go_->set_tag("Player");
    go_->SetActive(false);
    // The scene has no ground, so with gravity on the player would drop during the stepped frames.
    go_->AddComponent<engine::Rigidbody>()->useGravity = false;
    go_->AddComponent<ThirdPersonCharacter>();
    auto* animator = go_->AddComponent<engine::Animator>();
    engine::Status status;
    // One idle state without transitions is enough, since the tests only read back the bools that
    // the controller sets by these names.
    anim_controller_ = engine::AnimatorController::FromJson(engine::Value::parse(R"({"parameters": [
          {"name": "Melee_attack", "type": "bool"}, {"name": "Melee_Combo1", "type": "bool"},
          {"name": "Melee_Combo2", "type": "bool"}, {"name": "Melee_Combo3", "type": "bool"},
          {"name": "Melee_Combo4", "type": "bool"}, {"name": "has_gun", "type": "bool"},
          {"name": "Pistol", "type": "bool"}],
          "layers": [{"name": "Base", "default": "Idle", "states": [{"name": "Idle"}]}]})"),
                                                            "TestPlayer", "test", status);
    // A fatal assertion leaves only the function it stands in, and it compiles only where that
    // function returns void, so Build can't return the player it makes.
    ASSERT_TRUE(status.ok()) << status.message;
    animator->set_controller(anim_controller_.get());

    c_ = support::AddCompletePlayer(*go_);
    c_->camera_pivot = pivot_;
    c_->main_cam = camera_;
    c_->crosshair = cross;
    c_->Env = Make("Env");
    c_->Env->SetActive(false);
    c_->player = &go_->transform();
    // The fractions make truncation visible: 87.9 is expected as a maximum of 87 and 55.5 as 55,
    // where rounding would give 88 and 56.
    c_->player_health = 87.9f;
    c_->player_stamina = 55.5f;
    c_->buy_price_health_storething = 500;
    c_->buy_price_stamina_storething = 250;
    c_->total_health_text_show = Text("HealthText");
    c_->total_stamina_text_show = Text("StaminaText");
    c_->show_price_btn_health_text = Text("HealthPrice");
    c_->show_price_btn_stamina_text = Text("StaminaPrice");
    c_->total_score_market = Text("MoneyMarket");
    c_->total_score_gameplay = Text("MoneyGameplay");
    c_->total_score_Quiz = Text("MoneyQuiz");
    c_->Total_gems = Text("Gems");
    c_->lose_panel = Make("LosePanel");
    c_->stamina_reward_panel = Make("StaminaOffer");
    c_->stamina_reward_panel->SetActive(false);
    c_->buy_combo2_btn = Make("BuyCombo2");
    c_->Equipped_combo2_btn = Make("EquippedCombo2");
    c_->Equipped_combo2_btn->SetActive(false);
    c_->buy_combo3_btn = Make("BuyCombo3");
    c_->Equipped_combo3_btn = Make("EquippedCombo3");
    c_->Equipped_combo3_btn->SetActive(false);
    Guns pistol;
    pistol.Gun = Make("Pistol");
    pistol.gun_prize = 100;
    pistol.total_bullets = 40;
    pistol.clip_size = 12;
    pistol.damage = 10;
    pistol.gun_Range = 35;
    c_->guns = {pistol};
    // Runs after every default above, so a test can override any of them, and before activation,
    // so the controller wakes with the final values.
    tweak(*c_);
    go_->SetActive(true);
  }
  void Build() {
    Build([](C&) {});
  }
  engine::Animator& animator() { return *go_->GetComponent<engine::Animator>(); }
  engine::Rigidbody& body() { return *go_->GetComponent<engine::Rigidbody>(); }
};

// The checks are split by phase. The shared instance, Env, the frame rate and cam must be set as
// soon as the object is activated, while the texts, buttons and gun data are read only after a
// frame has run.
TEST_F(PlayerCore, FirstStartTakesTheSceneValuesAndWritesTheGunFiles) {
  Build();
  EXPECT_EQ(C::tps_controller.get(), c_);
  EXPECT_TRUE(c_->Env->activeSelf());
  EXPECT_EQ(world_.app.targetFrameRate, 60);
  EXPECT_EQ(c_->cam.get(), camera_);
  world_.Frames(1);

  // Only the saved maximum and the text are cut to whole numbers; the current health keeps its
  // fraction.
  EXPECT_EQ(c_->default_saved_health, 87);
  EXPECT_FLOAT_EQ(c_->player_health, 87.9f);
  EXPECT_EQ(c_->total_health_text_show->text, "87%");
  EXPECT_EQ(c_->default_saved_stamina, 55);
  EXPECT_EQ(c_->total_stamina_text_show->text, "55%");
  EXPECT_EQ(c_->show_price_btn_health_text->text, "500");
  EXPECT_EQ(c_->show_price_btn_stamina_text->text, "250");
  EXPECT_EQ(c_->total_score_market->text, "$0");
  EXPECT_EQ(c_->total_score_gameplay->text, "$0");
  EXPECT_EQ(c_->total_score_Quiz->text, "$0");
  EXPECT_EQ(c_->Total_gems->text, "0");
  EXPECT_TRUE(c_->buy_combo2_btn->activeSelf());
  EXPECT_FALSE(c_->Equipped_combo2_btn->activeSelf());

  // The pistol's own clip_size is 12, so this 20 does not come from the gun list.
  EXPECT_EQ(c_->clip_size_selected, 20);
  EXPECT_FALSE(c_->shootLevel);
  EXPECT_TRUE(c_->MeleeLevel);
  EXPECT_EQ(c_->free_look_cam_script.get(), rig_);
  EXPECT_FLOAT_EQ(c_->camera_smooth_follow_when_not_shooting, 0.3f);
  EXPECT_EQ(c_->first_pos, (engine::Vector3{0.5f, 1.5f, 0.0f}));
  EXPECT_TRUE(c_->cross_hair_script_ref);
  EXPECT_TRUE(c_->tp_character);
  EXPECT_TRUE(c_->rb);
  EXPECT_FLOAT_EQ(c_->wait_seconds(), 1.0f);
  EXPECT_FALSE(C::shooting_level);

  // The pistol had no file: its scene values were written and read back.
  c_->loaded = false;
  // The flag was cleared just before, so the true checked next can come only from this call
  // finding the file.
  c_->Load("Pistol");
  EXPECT_TRUE(c_->loaded);
  EXPECT_EQ(c_->guns[0].total_bullets, 40);
}

// The store is filled before Build because the controller reads it while starting up. Each stored
// value differs from the scene value, such as 150 against 87.9 health, so a field that kept its
// scene value would be noticed.
TEST_F(PlayerCore, LaterStartTakesTheStore) {
  progress_keys::health.Set(150);
  progress_keys::stamina.Set(120);
  progress_keys::health_inc_price.Set(1000);
  progress_keys::stamina_inc_price.Set(600);
  progress_keys::Combo2.Set("Combo2");
  // Having the key is not enough. Combo2 counts as bought because its value is its own name; this
  // other text leaves the buy button of Combo3 showing.
  progress_keys::Combo3.Set("not bought");
  progress_keys::score.Set(1234);
  progress_keys::Gems.Set(7);
  // Written while the player is still inactive, so the gun file exists before start-up looks for
  // it. The 99 comes back as total_bullets and the 30 as damage, in place of the scene's 40 and
  // 10.
  Build([](C& c) { c.Save_ALL("Pistol", 100, 99, 15, 30, 50, true); });
  world_.Frames(1);

  EXPECT_EQ(c_->default_saved_health, 150);
  EXPECT_FLOAT_EQ(c_->player_health, 150.0f);
  EXPECT_EQ(c_->total_health_text_show->text, "150%");
  EXPECT_EQ(c_->default_saved_stamina, 120);
  EXPECT_FLOAT_EQ(c_->player_stamina, 120.0f);  // at the maximum: no give-back
  EXPECT_EQ(c_->show_price_btn_health_text->text, "1000");
  EXPECT_EQ(c_->buy_price_stamina_storething, 600);
  EXPECT_FALSE(c_->buy_combo2_btn->activeSelf());
  EXPECT_TRUE(c_->Equipped_combo2_btn->activeSelf());
  EXPECT_TRUE(c_->buy_combo3_btn->activeSelf());
  EXPECT_FALSE(c_->Equipped_combo3_btn->activeSelf());
  EXPECT_EQ(c_->total_score_gameplay->text, "$1234");
  EXPECT_EQ(c_->Total_gems->text, "7");
  EXPECT_EQ(c_->guns[0].total_bullets, 99);
  EXPECT_EQ(c_->guns[0].damage, 30);
  EXPECT_TRUE(c_->guns[0].equipped_gun_bool);
}

// Covers three start-up jobs: putting the stored outfit on the shirt, switching each outfit's
// button pair, and filling the two effect pools.
TEST_F(PlayerCore, OutfitsShirtAndPools) {
  auto* ui = &world_.Service<engine::UIService>();
  engine::Texture* red = ui->GetTexture("RedShirt");
  engine::Texture* blue = ui->GetTexture("BlueShirt");
  ASSERT_TRUE(red && blue);
  // An outfit is owned when the string stored under its texture name equals that name. Blue
  // passes; red has a key with another value, so it still shows its buy button.
  Save_Playerpref::Save_string("BlueShirt", "BlueShirt");
  Save_Playerpref::Save_string("RedShirt", "something else");
  // Index 1 picks blue from the list of red and blue given below.
  progress_keys::SelectedCloth.Set(1);
  engine::GameObject* impact = Make("Impact");
  engine::GameObject* flash = Make("Flash");
  engine::GameObject* impacts = Make("Impacts");
  engine::GameObject* flashes = Make("Flashes");
  std::vector<engine::GameObject*> buttons;
  for (const char* n : {"BuyRed", "OwnRed", "BuyBlue", "OwnBlue"}) buttons.push_back(Make(n));
  engine::Renderer* shirt = Make("Shirt")->AddComponent<engine::Renderer>();
  Build([&](C& c) {
    c.clothes_texture = {red, blue};
    c.Player_shirt = shirt;
    // Each entry holds the texture, the price, the buy button and the owned button, in that order.
    // The owned buttons start hidden, so blue's must be switched on and its buy button off.
    c.clothes_system = {{red, 10, buttons[0], buttons[1]}, {blue, 20, buttons[2], buttons[3]}};
    buttons[1]->SetActive(false);
    buttons[3]->SetActive(false);
    c.blood_impact = impact;
    c.parent_object_in_which_blood_impact_spawned = &impacts->transform();
    c.blood_impact_amount_for_pooling = 3;
    c.Muzzle_Flashes1 = flash;
    c.parent_defined_for_taking_muzzle_flashes = &flashes->transform();
    c.muzzle_flas_amount_for_pooling = 2;
  });
  // The shirt is dressed on activation, before any frame has run; the shop buttons follow in the
  // first frame.
  EXPECT_EQ(c_->currentIndext, 1);
  EXPECT_EQ(shirt->material().mainTexture.get(), blue);
  world_.Frames(1);
  EXPECT_TRUE(buttons[0]->activeSelf());
  EXPECT_FALSE(buttons[1]->activeSelf());
  EXPECT_FALSE(buttons[2]->activeSelf());
  EXPECT_TRUE(buttons[3]->activeSelf());
  // The two sizes differ, so exchanged pools would fail here, and the parents are compared below
  // for the same reason.
  ASSERT_EQ(c_->all_blood_impacts_spawned.size(), 3u);
  ASSERT_EQ(c_->all_muzzle_flash_spawned.size(), 2u);
  for (auto& b : c_->all_blood_impacts_spawned)
    EXPECT_EQ(b->transform().parent(), &impacts->transform());
  for (auto& f : c_->all_muzzle_flash_spawned)
    EXPECT_EQ(f->transform().parent(), &flashes->transform());
}

// The outfit list is empty here, so the stored index 5 is past its end. The controller must leave
// the texture unset and still get through its first frame.
TEST_F(PlayerCore, StoredClothIndexBeyondTheListKeepsTheShirt) {
  progress_keys::SelectedCloth.Set(5);
  engine::Renderer* shirt = Make("Shirt")->AddComponent<engine::Renderer>();
  Build([&](C& c) { c.Player_shirt = shirt; });
  EXPECT_FALSE(shirt->material().mainTexture);
  world_.Frames(1);
}

TEST_F(PlayerCore, ShootingLevelIsTheSceneThird) {
  ASSERT_TRUE(
      world_.scenes()
          .LoadFromJson(engine::Value::parse(R"({"name": "third", "objects": []})"), "third")
          .ok());
  Build();
  // Set after waking but before the first frame, so start-up takes 40 as the maximum too.
  // Regeneration then has nothing to add, and an unchanged 40 shows that running costs nothing on
  // this level.
  c_->player_stamina = 40.0f;
  pad_->run = true;
  world_.Frames(1);
  world_.Frames(1);
  EXPECT_TRUE(C::shooting_level);
  EXPECT_FLOAT_EQ(c_->player_stamina, 40.0f);  // at the maximum and never spent
  EXPECT_TRUE(C::run_player);
}

// ----- pending rewards and pause -----

TEST_F(PlayerCore, PendingHealthRevivesEvenWhilePausedButTwoIsIgnored) {
  // A stored Health of 1 means a revive is due and is used up. With 2 the controller still copies
  // the value into its Health field but leaves the key, the panel, the pause and the time scale as
  // they were.
  struct Case {
    int32_t flag;
    bool revived;
  };
  for (Case k : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(k.flag);
    if (c_) {
      // The second case needs a new player. The old one is destroyed at once rather than at the
      // end of a frame, because the shared instance must be free before the next one wakes.
      world_.DestroyImmediate(go_);
      c_ = nullptr;
    }
    Build();
    world_.Frames(1);
    c_->player_health = 3.0f;
    c_->lose_panel->SetActive(true);
    // The pause and the half speed give the revive something to undo; the case with 2 shows that
    // both otherwise stay.
    Pause_functionality::pause = true;
    world_.time.timeScale = 0.5f;
    progress_keys::Health.Set(k.flag);
    world_.Frames(1);
    EXPECT_EQ(c_->Health, k.flag);
    EXPECT_EQ(Pause_functionality::pause, !k.revived);
    EXPECT_EQ(progress_keys::Health.Exists(), !k.revived);
    EXPECT_EQ(c_->lose_panel->activeSelf(), !k.revived);
    // A revive fills health to the whole-number maximum, 87, and not to the 87.9 the scene began
    // with.
    EXPECT_FLOAT_EQ(c_->player_health, k.revived ? 87.0f : 3.0f);
    EXPECT_FLOAT_EQ(world_.time.timeScale, k.revived ? 1.0f : 0.5f);
    // Still paused: the body is frozen in the same frame.
    EXPECT_EQ(animator().enabled(), k.revived);
    EXPECT_EQ(body().isKinematic, !k.revived);
    // The pause flag is static and the key is stored, so both would outlive the destroyed player
    // and disturb the next case.
    Pause_functionality::pause = false;
    progress_keys::Health.Delete();
  }
}

TEST_F(PlayerCore, PendingStaminaGivesTheMaximumBack) {
  Build();
  world_.Frames(1);
  // Well under the maximum of 55, so a frame without a reward adds the normal 0.01 and gives 5.01.
  c_->player_stamina = 5.0f;
  progress_keys::Stamina.Set(2);
  world_.Frames(1);
  EXPECT_TRUE(progress_keys::Stamina.Exists());
  EXPECT_NEAR(c_->player_stamina, 5.01f, 1e-4);
  // The reward is added to what is left and does not replace it: 5.01 plus 55 is 60.01. That is
  // over the maximum, so the same frame adds no regeneration.
  progress_keys::Stamina.Set(1);
  world_.Frames(1);
  EXPECT_FALSE(progress_keys::Stamina.Exists());
  EXPECT_NEAR(c_->player_stamina, 5.01f + 55.0f + 0.0f, 1e-3);  // above the maximum: no regen
}

// Run is held during the pause, so unchanged stamina proves that input is skipped. pause_once
// records that the freeze has been applied, and resuming clears it.
TEST_F(PlayerCore, PauseFreezesOnceAndResumesOnce) {
  Build();
  world_.Frames(1);
  pad_->run = true;
  Pause_functionality::pause = true;
  const float stamina = c_->player_stamina;
  world_.Frames(1);
  EXPECT_FALSE(animator().enabled());
  EXPECT_TRUE(body().isKinematic);
  EXPECT_TRUE(c_->pause_once);
  EXPECT_FLOAT_EQ(c_->player_stamina, stamina);  // no input handling while paused
  Pause_functionality::pause = false;
  world_.Frames(1);
  EXPECT_TRUE(animator().enabled());
  EXPECT_FALSE(body().isKinematic);
  EXPECT_FALSE(c_->pause_once);

  // Seated in a car the body stays kinematic on resume.
  c_->Drive = true;
  Pause_functionality::pause = true;
  world_.Frames(1);
  Pause_functionality::pause = false;
  world_.Frames(1);
  EXPECT_TRUE(animator().enabled());
  EXPECT_TRUE(body().isKinematic);
}

// A body the ragdoll holds keeps the ragdoll's kinematic root through a pause: a dynamic root
// without its capsule would fall through the ground.
TEST_F(PlayerCore, APausedRagdollKeepsItsKinematicRootOnResume) {
  Build();
  // Added after the player has woken, so the reference on the controller is set by hand as well.
  RagdollHelper* ragdoll = go_->AddComponent<RagdollHelper>();
  c_->ragdoll_script_functionality = ragdoll;
  // Build turned gravity off. It must be on here, or a root wrongly made dynamic would stay in
  // place and the height check would prove nothing.
  body().useGravity = true;
  world_.Frames(1);
  ragdoll->set_ragdolled(true);
  ASSERT_TRUE(body().isKinematic);
  const float height = go_->transform().position().y;
  Pause_functionality::pause = true;
  world_.Frames(1);
  Pause_functionality::pause = false;
  // A full second, so that a falling root would move far beyond the tolerance of the height check.
  world_.Seconds(1.0);
  EXPECT_TRUE(body().isKinematic);
  EXPECT_FALSE(c_->pause_once);
  EXPECT_NEAR(go_->transform().position().y, height, 1e-4);
}

// ----- running, stamina and the field of view -----

TEST_F(PlayerCore, RunSpendsAndRestRegenerates) {
  Build();
  world_.Frames(1);
  // Below the maximum of 55, so that both spending and regeneration can be seen. A frame of
  // running costs 0.18 and a frame of rest returns 0.01: 10 becomes 9.82 and then 9.83.
  c_->player_stamina = 10.0f;
  pad_->run = true;
  world_.Frames(1);
  EXPECT_NEAR(c_->player_stamina, 10.0f - 0.18f, 1e-5);
  EXPECT_TRUE(C::run_player);
  EXPECT_FLOAT_EQ(c_->tp_character->m_MoveSpeedMultiplier, 1.3f);
  EXPECT_GT(camera_->fieldOfView, 65.0f);  // widening toward 72

  pad_->run = false;
  world_.Frames(1);
  EXPECT_NEAR(c_->player_stamina, 10.0f - 0.18f + 0.01f, 1e-5);
  EXPECT_FALSE(C::run_player);
  EXPECT_FLOAT_EQ(c_->tp_character->m_MoveSpeedMultiplier, 1.0f);

  // Running out: the last spend goes below zero and the run stops; then the offer appears.
  c_->player_stamina = 0.1f;
  pad_->run = true;
  world_.Frames(1);
  // The spend takes 0.1 to -0.08, which ends the run although the button is still held, so the
  // same frame already regenerates to -0.07. The offer waits for the next frame, which finds
  // stamina below zero and adds another 0.01.
  EXPECT_NEAR(c_->player_stamina, 0.1f - 0.18f + 0.01f, 1e-5);
  EXPECT_FALSE(C::run_player);
  EXPECT_FALSE(c_->stamina_reward_panel->activeSelf());
  world_.Frames(1);
  EXPECT_TRUE(c_->stamina_reward_panel->activeSelf());
  EXPECT_NEAR(c_->player_stamina, 0.1f - 0.18f + 0.02f, 1e-5);
}

// While zoom is held the view is fixed at 35 within one frame and stamina stays at 10. Letting go
// allows the view to widen again and the 0.01 per frame to return.
TEST_F(PlayerCore, ZoomHeldFixesTheViewAndStopsRegeneration) {
  Build();
  world_.Frames(1);
  c_->player_stamina = 10.0f;
  c_->zoomIN();
  world_.Frames(1);
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 35.0f);
  EXPECT_FLOAT_EQ(c_->player_stamina, 10.0f);
  c_->zoomOUT();
  world_.Frames(1);
  EXPECT_GT(camera_->fieldOfView, 35.0f);
  EXPECT_NEAR(c_->player_stamina, 10.01f, 1e-5);
}

// ----- the action joystick -----

TEST_F(PlayerCore, BareHandedWithNoEnemyNearSetsTheComboButNoLock) {
  Build();
  world_.Frames(1);
  // The look joystick is also the action joystick. With no gun chosen it starts a melee attack,
  // whether or not an enemy is near.
  pad_->look = true;
  world_.Frames(1);
  EXPECT_TRUE(c_->melee_attack);
  EXPECT_TRUE(animator().GetBool("Melee_attack"));
  EXPECT_TRUE(animator().GetBool("Melee_Combo1"));
  EXPECT_FALSE(C::nearest_enemy_target_melee);

  pad_->look = false;
  world_.Frames(1);
  EXPECT_FALSE(c_->melee_attack);
  EXPECT_FALSE(animator().GetBool("Melee_Combo1"));
  // Release sets the distance back to infinity, so any enemy found by the next attack counts as
  // nearer.
  EXPECT_TRUE(std::isinf(c_->distance_near_enemy_melee));
}

// A target needs both the Enemy layer and an enemy tag. The two decoys are closer than the real
// enemy, and each fails one of the conditions, so picking by distance alone would choose wrongly.
TEST_F(PlayerCore, MeleeLocksOnlyOntoNearerEnemies) {
  const int enemy_layer = engine::LayerMask::NameToLayer("Enemy");
  ASSERT_GE(enemy_layer, 0);
  auto enemy = [&](const char* name, const char* tag, engine::Vector3 at, int layer) {
    engine::GameObject* e = Make(name);
    e->set_tag(tag);
    e->set_layer(layer);
    e->transform().set_position(at);
    e->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    return e;
  };
  engine::GameObject* far = enemy("Far", "Enemy_Gangster", {0, 0, 2.5f}, enemy_layer);
  enemy("Friend", "Civilian", {0, 0, 1.0f}, enemy_layer);
  enemy("OtherLayer", "Enemy_Police", {0, 0, 0.8f}, 0);
  Build();
  world_.Frames(1);
  pad_->look = true;
  world_.Frames(1);
  ASSERT_TRUE(C::nearest_enemy_target_melee);
  EXPECT_EQ(&C::nearest_enemy_target_melee->gameObject(), far);
  // The stored distance is squared: 2.5 units away gives 6.25. Values compared with this field
  // must be squared too.
  EXPECT_NEAR(c_->distance_near_enemy_melee, 6.25f, 1e-3);

  // One unit away is 1 squared, which is less than 6.25, so the lock moves from the far enemy to
  // this one while the joystick is still held.
  engine::GameObject* near = enemy("Near", "Enemy_Army", {1.0f, 0, 0}, enemy_layer);
  world_.Frames(1);
  world_.Frames(1);
  EXPECT_EQ(&C::nearest_enemy_target_melee->gameObject(), near);
}

TEST_F(PlayerCore, GunReleaseRepeatsUntilThePivotIsHome) {
  Build();
  world_.Frames(1);
  // A chosen gun name is what turns the action joystick from melee to shooting; nothing else
  // differs from the bare-handed test.
  c_->gun_name_selected = "Pistol";
  pad_->look = true;
  world_.Frames(1);
  EXPECT_TRUE(C::shoot_pressed);
  EXPECT_TRUE(c_->gun_active_check);
  // Camera smoothing drops to zero while shooting and returns to
  // camera_smooth_follow_when_not_shooting, which is 0.3, on release.
  EXPECT_FLOAT_EQ(rig_->smooth, 0.0f);
  EXPECT_FALSE(c_->melee_attack);
  EXPECT_LT(camera_->fieldOfView, 72.0f);

  // Moved by hand so that the way back to (0.5, 1.5, 0) takes many frames.
  pivot_->transform().set_localPosition({2.0f, 1.0f, -1.0f});
  pad_->look = false;
  world_.Frames(1);
  EXPECT_FALSE(C::shoot_pressed);
  EXPECT_FALSE(c_->gun_active_check);
  EXPECT_FLOAT_EQ(rig_->smooth, 0.3f);
  // The shooting flags clear in the frame of the release, but this one stays set until the pivot
  // is home, because it keeps the release step repeating.
  EXPECT_TRUE(c_->action_joystick_pressed);
  int frames = 1;
  // The limit turns a pivot that never arrives into a failed check instead of an endless loop.
  while (c_->action_joystick_pressed && frames < 1000) {
    world_.Frames(1);
    ++frames;
  }
  // More than ten frames shows that the pivot glides home and does not jump. The count starts at
  // one for the release frame already run.
  EXPECT_GT(frames, 10);
  EXPECT_LT(frames, 1000);
  EXPECT_NEAR((pivot_->transform().localPosition() - c_->first_pos).magnitude(), 0.0f, 1e-4);
}

TEST_F(PlayerCore, TutorialHintsMoveOnWhenFollowed) {
  engine::GameObject* tut = Make("Tutorial");
  auto* tutorial = tut->AddComponent<Tutorial_ingame>();
  // A static flag, set before Build so that the controller wakes with the tutorial already on.
  Tutorial_ingame::tutorial_mode = true;
  Build([&](C& c) {
    c.move_joystick_guide = Make("MoveGuide");
    c.run_joystick_guide = Make("RunGuide");
  });
  world_.Frames(1);
  tutorial->next_tutorial_requests = 0;  // its own start asks for the first step
  // Both hints are followed in the same frame, and each asks for the next step itself, which makes
  // two requests.
  pad_->move = true;
  pad_->run = true;
  world_.Frames(1);
  EXPECT_FALSE(c_->move_joystick_guide->activeSelf());
  EXPECT_FALSE(c_->run_joystick_guide->activeSelf());
  EXPECT_EQ(tutorial->next_tutorial_requests, 2);
  EXPECT_FLOAT_EQ(tutorial->last_next_tutorial_delay, 3.0f);
}

// ----- triggers, money display, the shared instance -----

TEST_F(PlayerCore, TriggerDispatchByTag) {
  Build();
  struct Case {
    const char* tag;
    // A pointer to a member lets one loop check every tag against its own button field.
    engine::Ref<engine::GameObject> C::*button;
  };
  const Case cases[] = {
      {"car_sit_trigger", &C::car_drive_btn},     {"car_sit_trigger_Mission", &C::car_drive_btn_m},
      {"car_sit_trigger_P", &C::car_drive_btn_p}, {"car_sit_trigger_f", &C::car_drive_btn_f},
      {"car_sit_trigger_t", &C::car_drive_btn_t}, {"AI_Cars", &C::kick_btn}};
  for (const Case& k : cases) {
    engine::GameObject* b = Make("Button");
    b->SetActive(false);
    c_->*k.button = b;
  }
  world_.Frames(1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tag);
    engine::GameObject* other = Make("Other");
    other->set_tag(k.tag);
    auto* col = other->AddComponent<engine::SphereCollider>();
    c_->OnTriggerEnter(*col);
    EXPECT_TRUE((c_->*k.button)->activeSelf());
    // A hit AI car is kept in a separate field from the seats, and the exit check below is skipped
    // for it.
    if (std::string(k.tag) == "AI_Cars") {
      EXPECT_EQ(c_->trigger_object_hitting_car.get(), other);
      continue;
    }
    EXPECT_EQ(c_->object_that_hit.get(), other);
    c_->OnTriggerExit(*col);
    EXPECT_FALSE((c_->*k.button)->activeSelf());
  }
  EXPECT_EQ(progress_keys::score.Get(), 0);  // no tag above pays

  // The pickup pays the amount held by the controller, not one stored on the object: 100 plus 35
  // is 135.
  c_->how_much_person_can_pay = 35;
  progress_keys::score.Set(100);
  engine::GameObject* money = Make("MoneyPickup");
  money->set_tag("Money");
  c_->OnTriggerEnter(*money->AddComponent<engine::SphereCollider>());
  EXPECT_EQ(progress_keys::score.Get(), 135);
  EXPECT_EQ(c_->total_score_gameplay->text, "$135");
  // The pickup is looked up only after a frame, which gives its removal time to take effect.
  world_.Frames(1);
  EXPECT_EQ(world_.FindAnyNamed("MoneyPickup"), nullptr);
}

TEST_F(PlayerCore, MoneyDisplayShowsTheStoredBalances) {
  Build();
  world_.Frames(1);
  const struct {
    int32_t money, gems;
    const char *shown_money, *shown_gems;
  } cases[] = {{0, 0, "$0", "0"}, {2147483647, 5, "$2147483647", "5"}, {-20, -1, "$-20", "-1"}};
  // The largest 32-bit value is shown in full, and a negative balance is not clamped: its sign
  // comes after the dollar sign.
  for (const auto& k : cases) {
    progress_keys::score.Set(k.money);
    progress_keys::Gems.Set(k.gems);
    // The keys were written directly, so the texts still show the previous case until this call
    // reads the store again.
    c_->show_score_or_money();
    EXPECT_EQ(c_->getting_score, k.money);
    EXPECT_EQ(c_->total_score_market->text, k.shown_money);
    EXPECT_EQ(c_->total_score_Quiz->text, k.shown_money);
    EXPECT_EQ(c_->Total_gems->text, k.shown_gems);
  }
}

// The first controller keeps the shared slot when a second one appears. Destroying the first
// empties the slot and does not promote the second, which is still alive; the next controller to
// wake takes it.
TEST_F(PlayerCore, SharedInstanceIsTheFirstUntilItIsDestroyed) {
  Build();
  C* first = c_;
  engine::GameObject* second = Make("Second");
  support::AddCompletePlayer(*second);
  EXPECT_EQ(C::tps_controller.get(), first);
  world_.DestroyImmediate(go_);
  EXPECT_FALSE(C::tps_controller);
  engine::GameObject* third = Make("Third");
  C* third_c = support::AddCompletePlayer(*third);
  EXPECT_EQ(C::tps_controller.get(), third_c);
}

TEST_F(PlayerCore, ClickSoundsAndMenu) {
  engine::GameObject* audio = Make("Audio");
  auto* source = audio->AddComponent<engine::AudioSource>();
  engine::GameObject* loading = Make("Loading");
  loading->SetActive(false);
  auto& audio_service = world_.Service<engine::AudioService>();
  Build([&](C& c) {
    c.audio_source = source;
    c.Loading = loading;
    c.button_sound_1 = audio_service.AddClip("click1", 0.1f);
    c.button_sound_2 = audio_service.AddClip("click2", 0.1f);
    c.button_sound_3 = audio_service.AddClip("click3", 0.1f);
  });
  world_.Frames(1);
  // Called in the order 3, 1, 2 so that a method playing another button's clip would show up in
  // the recorded list.
  c_->click_sound_3();
  c_->click_sound_1();
  c_->click_sound_2();
  ASSERT_EQ(audio_service.plays().size(), 3u);
  EXPECT_EQ(audio_service.plays()[0].clip, "click3");
  EXPECT_EQ(audio_service.plays()[1].clip, "click1");
  EXPECT_EQ(audio_service.plays()[2].clip, "click2");
  EXPECT_TRUE(audio_service.plays()[0].oneShot);
  // Leaving for the menu must clear the static pause flag, or the next scene would begin paused.
  Pause_functionality::pause = true;
  c_->menu();
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_FALSE(Pause_functionality::pause);
}

}  // namespace
