/*
 * Drives the player controller's gun handling from equip to shot, reload and hit, and checks the
 * results in the magazine, the animator, the HUD and the world. The fixture wires a complete
 * player by hand, and the tests then call the controller's methods directly, as buttons and
 * animation events would, or let frames run when timing matters. Most checks follow the bullets:
 * equipping moves them from stock to magazine, a shot takes one out, and a reload refills from
 * what stock is left. Saves go to a temporary folder, so the stock on file starts afresh with each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/camera/free_look_cam.h"
#include "game/health/generic_health_system.h"
#include "game/player/cross_hair.h"
#include "game/player/player_tps_controller.h"
#include "game/player/third_person_character.h"
#include "game/progress/save_playerpref.h"
#include "game/weapons/effect_lifetimes.h"
#include "platform/platform_service.h"
#include "platform/temp_folder.h"
#include "support/complete_player.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace {

using C = Player_Tps_Controller;

// A player with a pistol and a rifle, the HUD counter, the quick-select panel and its icons, a
// camera at the origin looking down +z with the crosshair 70 units ahead, and a blood pool of one.
class Gunplay : public ::testing::Test {
 protected:
  platform_test::TempFolder folder_;
  // Declared after folder_, so the folder exists before the world is built on it and outlasts the
  // world at teardown.
  support::SteppedWorld world_{game_test::InFolder(folder_.path())};
  C* c_ = nullptr;
  engine::GameObject* go_ = nullptr;
  engine::GameObject* cross_ = nullptr;
  std::unique_ptr<engine::AnimatorController> anim_controller_;

  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    return world_.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  }
  engine::Ref<engine::Text> Text(const char* name) {
    return Make(name)->AddComponent<engine::Text>();
  }
  // Damage 30 and range 35 are the same for both guns. The hit tests count on them: 100 health
  // drops to 70 after one shot.
  static Guns Gun(engine::GameObject* model, int32_t stock, int32_t clip, bool owned) {
    Guns g;
    g.Gun = model;
    g.gun_prize = 100;
    g.total_bullets = stock;
    g.clip_size = clip;
    g.damage = 30;
    g.gun_Range = 35;
    g.equipped_gun_bool = owned;
    return g;
  }

  void SetUp() override {
    // Set before any component is added, so nothing can read or write progress outside the test's
    // folder.
    world_.app.persistentDataPath = folder_.path();
    world_.Service<platform::PlatformService>();
    engine::GameObject* rig = Make("Rig");
    auto* free_look = rig->AddComponent<FreeLookCam>();
    engine::GameObject* pivot = Make("Pivot", rig);
    engine::GameObject* cam = Make("MainCamera", pivot);
    cam->set_tag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    cross_ = Make("CrossHair");
    auto* cross_hair = cross_->AddComponent<CrossHair>();

    go_ = Make("Player");
    go_->set_tag("Player");
    // The player stays inactive until its references and guns are filled in, so start-up code
    // doesn't run on a half-wired controller.
    go_->SetActive(false);
    go_->transform().set_position({0, 0, -2});
    go_->AddComponent<engine::Rigidbody>()->useGravity = false;
    go_->AddComponent<ThirdPersonCharacter>();
    auto* animator = go_->AddComponent<engine::Animator>();
    engine::Status status;
    std::string params;
    // Joins the names into a JSON list of bool parameters. The comma goes before every entry but
    // the first, because a trailing one would not be valid JSON.
    for (const char* p :
         {"has_gun", "Have_Bullets", "Reloading", "Equip_Rifles", "Equip_Pistols", "Pistol",
          "Rifle", "Melee_attack", "Melee_Combo1", "Melee_Combo2", "Melee_Combo3", "Melee_Combo4"})
      params +=
          std::string(params.empty() ? "" : ",") + R"({"name": ")" + p + R"(", "type": "bool"})";
    // Setting Reloading moves the animator to Reload from any state without a blend. Reload lasts
    // 0.5 s, plays once and returns to Idle at its end, and its hook is what ties leaving the
    // state to the magazine refill. Reloading has to be false by then, or the any-state rule would
    // start the reload again.
    anim_controller_ = engine::AnimatorController::FromJson(
        engine::Value::parse(R"({"parameters": [)" + params +
                             R"(], "layers": [{"name": "Base", "default": "Idle",
              "any_state": [{"conditions": [{"mode": "true", "parameter": "Reloading"}],
                             "duration": 0, "to": "Reload"}],
              "states": [{"name": "Idle"},
                         {"name": "Reload", "length": 0.5, "loop": false,
                          "hooks": ["reloading_Exit_Behaviour"],
                          "transitions": [{"duration": 0, "exit_time": 1, "to": "Idle"}]}]}]})"),
        "GunPlayer", "test", status);
    ASSERT_TRUE(status.ok()) << status.message;
    animator->set_controller(anim_controller_.get());

    c_ = support::AddCompletePlayer(*go_);
    c_->m_Animator = animator;
    c_->camera_pivot = pivot;
    c_->main_cam = camera;
    c_->free_look_cam_script = free_look;
    c_->crosshair = cross_;
    c_->cross_hair_script_ref = cross_hair;
    c_->player = &go_->transform();
    c_->Env = Make("Env");
    c_->lose_panel = Make("LosePanel");
    c_->bullets_counter_object = Make("BulletsCounter");
    c_->bullets_counter_object->SetActive(false);
    c_->bullets_in_clip_remain = Text("InClip");
    c_->total_bullets = Text("Stock");
    c_->instant_action_gun_combo_panel = Make("InstantPanel");
    c_->instant_action_gun_combo_panel->SetActive(false);
    // Buttons and icons carry the same names, in the same order, as the guns below. The buttons
    // start disabled and the icons hidden, so a test can see which ones the controller turns on.
    for (const char* name : {"Pistol", "Rifle"}) {
      engine::GameObject* button = Make(name);
      button->AddComponent<engine::Button>()->set_interactable(false);
      c_->instant_gun_buttons.push_back(button);
      engine::GameObject* icon = Make(name);
      icon->SetActive(false);
      c_->instant_selection_icons.push_back(icon);
    }
    c_->layer_to_shoot = engine::LayerMask::GetMask({"Enemy"});
    c_->blood_impact = Make("BloodImpact");
    c_->blood_impact->SetActive(false);
    c_->parent_object_in_which_blood_impact_spawned = &Make("BloodPool")->transform();
    c_->blood_impact_amount_for_pooling = 1;
    // The pistol is owned and the rifle is not, which lets the quick-select test tell an enabled
    // button from a disabled one.
    c_->guns = {Gun(Make("Pistol"), 40, 12, true), Gun(Make("Rifle"), 60, 30, false)};
    go_->SetActive(true);
    // One frame lets start-up finish, after which the blood pool already holds its single impact.
    world_.Frames(1);
  }

  engine::Animator& animator() { return *go_->GetComponent<engine::Animator>(); }
  engine::GameObject& Model(size_t i) { return *c_->guns[i].Gun; }

  // A person straight ahead of the camera, on the layer the shots reach.
  Generic_Health_System* Person(int32_t health) {
    engine::GameObject* p = Make("Thug");
    p->set_tag("Enemy");
    p->set_layer(engine::LayerMask::NameToLayer("Enemy"));
    p->transform().set_position({0, 0, 10});
    // A box of 2 units centred at z 10 has its near face at z 9, which is where shots land.
    p->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    auto* h = p->AddComponent<Generic_Health_System>();
    h->health = health;
    world_.Frames(1);
    // Written again after the frame, so the test starts from the requested health whatever
    // start-up did to it.
    h->health = health;
    return h;
  }
};

TEST_F(Gunplay, CrosshairSitsSeventyUnitsAheadOfTheCamera) {
  // Measured as an offset from the camera, so the check doesn't depend on where the rig stands.
  const engine::Vector3 at = cross_->transform().position() - c_->main_cam->transform().position();
  EXPECT_NEAR(at.z, 70.0f, 0.01f);
  EXPECT_NEAR(at.x, 0.0f, 0.1f);
}

TEST_F(Gunplay, EquipSwitchesModelsBoolsMagazineFileAndHud) {
  c_->Equipped("Pistol");
  // Set by hand, as is melee_attack, so that the switch to the rifle has something to clear.
  animator().SetBool("Pistol", true);
  c_->melee_attack = true;
  c_->Equipped("Rifle");

  EXPECT_FALSE(c_->melee_attack);
  EXPECT_EQ(c_->gun_name_selected, "Rifle");
  EXPECT_EQ(c_->Gun_Selected.get(), &Model(1));
  EXPECT_TRUE(Model(1).activeSelf());
  EXPECT_FALSE(Model(0).activeSelf());
  EXPECT_FALSE(animator().GetBool("Pistol"));
  // The rifle's stock of 60 fills a clip of 30 and leaves 30, which are the two numbers the HUD
  // shows.
  EXPECT_EQ(c_->bullets_in_clip, 30);
  EXPECT_EQ(c_->total_bullets_selected, 30);
  EXPECT_FALSE(c_->equipped_selected);
  EXPECT_TRUE(c_->bullets_counter_object->activeSelf());
  EXPECT_EQ(c_->bullets_in_clip_remain->text, "30");
  EXPECT_EQ(c_->total_bullets->text, " / 30");
  EXPECT_FALSE(c_->instant_selection_icons[0]->activeSelf());
  EXPECT_TRUE(c_->instant_selection_icons[1]->activeSelf());

  // The reduced stock is on file.
  c_->Load("Rifle");
  EXPECT_TRUE(c_->loaded);
  EXPECT_EQ(c_->guns[1].total_bullets, 30);
}

TEST_F(Gunplay, QuickSelectSlowsTimeAndAlwaysGivesTwentyBullets) {
  c_->Instant_action();
  EXPECT_TRUE(c_->instant_action_gun_combo_panel->activeSelf());
  // The physics step shrinks with the time scale, 0.02 s times 0.1 being 0.002 s, so physics still
  // steps as often per real second while time is slowed.
  EXPECT_FLOAT_EQ(world_.time.timeScale, 0.1f);
  EXPECT_FLOAT_EQ(world_.time.fixedDeltaTime, 0.002f);
  EXPECT_TRUE(c_->instant_gun_buttons[0]->GetComponent<engine::Button>()->interactable());
  EXPECT_FALSE(c_->instant_gun_buttons[1]->GetComponent<engine::Button>()->interactable());

  c_->Equipped_guns_for_instant_action("Pistol");
  // The pistol's own clip is 12, yet clip size, magazine and remaining stock must all read 20 on
  // this path.
  EXPECT_EQ(c_->clip_size_selected, 20);
  EXPECT_EQ(c_->bullets_in_clip, 20);
  EXPECT_EQ(c_->total_bullets_selected, 20);
  EXPECT_TRUE(c_->shootLevel);
  EXPECT_FALSE(c_->MeleeLevel);
  EXPECT_TRUE(c_->instant_selection_icons[0]->activeSelf());
  EXPECT_FALSE(c_->instant_action_gun_combo_panel->activeSelf());
  // Choosing a gun must restore both the time scale and the physics step; with only one put back,
  // the game would go on with mismatched timing.
  EXPECT_FLOAT_EQ(world_.time.timeScale, 1.0f);
  EXPECT_FLOAT_EQ(world_.time.fixedDeltaTime, 0.02f);
}

// Where stock and magazine meet the arithmetic saturates: no wrapped stock is saved back.
TEST_F(Gunplay, FillingTheMagazineNeverWrapsTheStock) {
  c_->Equipped("Pistol");
  // Taking a clip of -1 from the largest stock would add one and overflow a 32-bit integer to a
  // negative number. The stock has to stay at its maximum instead.
  c_->bullet_clips_calculation_startup(INT32_MAX, -1);
  EXPECT_EQ(c_->total_bullets_selected, INT32_MAX);
  c_->bullet_clips_calculation_startup(INT32_MAX, 12);
  EXPECT_EQ(c_->bullets_in_clip, 12);
  EXPECT_EQ(c_->total_bullets_selected, INT32_MAX - 12);
}

TEST_F(Gunplay, PickupSelectsTheGunButShowsItOnlyAtTheEquipEvent) {
  c_->Equipped("Pistol");
  engine::GameObject* stand = Make("RifleStand");
  engine::GameObject* pickup = Make("Rifle", stand);
  pickup->set_tag("Pickable_Rifles");
  // Hidden by hand, so the model being inactive after the pickup means that gun_pickup did not
  // show it.
  Model(1).SetActive(false);

  c_->gun_pickup(*pickup);
  EXPECT_EQ(c_->gun_name_selected, "Rifle");
  EXPECT_EQ(c_->clip_size_selected, 30);
  EXPECT_EQ(c_->bullets_in_clip, 30);
  // Between pickup and equip event neither model shows: the old gun is gone at once and the new
  // one waits for the animation. The pickup's parent is hidden too, so the whole stand disappears.
  EXPECT_FALSE(Model(0).activeSelf());
  EXPECT_FALSE(Model(1).activeSelf());
  EXPECT_FALSE(stand->activeSelf());
  EXPECT_TRUE(animator().GetBool("Equip_Rifles"));

  // Called here in place of the animation event. It shows the model and drops the Equip_Rifles
  // bool that started the animation.
  c_->Equip_Rifles();
  EXPECT_TRUE(Model(1).activeSelf());
  EXPECT_FALSE(animator().GetBool("Equip_Rifles"));
}

TEST_F(Gunplay, MagazineFillTakesAClipOrTheWholeShortStock) {
  // With stock 40 and clip 12 the magazine gets 12 and 28 stay. With stock 5 it gets all 5 and
  // nothing stays, so the stock never goes below zero.
  struct Case {
    int32_t stock, clip, magazine, left;
  } cases[] = {{40, 12, 12, 28}, {12, 12, 12, 0}, {5, 12, 5, 0}, {0, 12, 0, 0}};
  for (const Case& k : cases) {
    c_->bullets_in_clip = 3;  // leftovers are not returned
    c_->bullet_clips_calculation_startup(k.stock, k.clip);
    EXPECT_EQ(c_->bullets_in_clip, k.magazine) << k.stock << "/" << k.clip;
    EXPECT_EQ(c_->total_bullets_selected, k.left) << k.stock << "/" << k.clip;
  }
}

TEST_F(Gunplay, EmptyMagazineReloadsFromStockAndRefillsAtTheStateExit) {
  c_->Equipped("Pistol");  // 12 in, 28 left
  c_->bullets_in_clip = 0;
  // An empty magazine with stock behind it clears Have_Bullets and starts the reload in the same
  // call.
  c_->selected_gun_animation("Pistol", true);
  EXPECT_TRUE(animator().GetBool("has_gun"));
  EXPECT_TRUE(animator().GetBool("Pistol"));
  EXPECT_FALSE(animator().GetBool("Have_Bullets"));
  EXPECT_TRUE(animator().GetBool("Reloading"));

  // The refill follows the same rule as equipping: 12 of the 28 go in and 16 stay. It also ends
  // the reload by clearing Reloading.
  c_->After_reload_bullets_added();
  EXPECT_EQ(c_->bullets_in_clip, 12);
  EXPECT_EQ(c_->total_bullets_selected, 16);
  EXPECT_FALSE(animator().GetBool("Reloading"));
  c_->selected_gun_animation("Pistol", true);
  EXPECT_TRUE(animator().GetBool("Have_Bullets"));

  // No stock: aimed and silent, no reload.
  c_->bullets_in_clip = 0;
  // With both counts at zero a reload could never bring a bullet, so Reloading must stay off.
  c_->total_bullets_selected = 0;
  c_->selected_gun_animation("Pistol", true);
  EXPECT_FALSE(animator().GetBool("Reloading"));
}

TEST_F(Gunplay, AMissUsesABulletAndUpdatesTheCounter) {
  c_->Equipped("Pistol");
  c_->Shoot_Now_Ray();
  EXPECT_EQ(c_->bullets_in_clip, 11);
  EXPECT_EQ(c_->bullets_in_clip_remain->text, "11");
  EXPECT_EQ(c_->total_bullets->text, " / 28");

  // Firing on empty must leave the magazine at 0 and not take it to -1.
  c_->bullets_in_clip = 0;
  c_->Shoot_Now_Ray();
  EXPECT_EQ(c_->bullets_in_clip, 0);
}

TEST_F(Gunplay, AShotThroughTheCrosshairHurtsThePersonAndGrowsTheBloodPool) {
  // Placed before the shot on the Enemy layer, which is the only layer in layer_to_shoot.
  Generic_Health_System* thug = Person(100);
  c_->Equipped("Pistol");
  ASSERT_EQ(c_->all_blood_impacts_spawned.size(), 1u);

  c_->Shoot_Now_Ray();
  EXPECT_EQ(thug->health, 70);
  EXPECT_EQ(c_->bullets_in_clip, 11);
  ASSERT_EQ(c_->all_blood_impacts_spawned.size(), 1u);
  engine::GameObject* first = c_->all_blood_impacts_spawned[0].get();
  EXPECT_TRUE(first->activeSelf());
  // The impact sits on the near face of the box, at 10 - 1 = 9, not at the person's centre.
  EXPECT_NEAR(first->transform().position().z, 9.0f, 0.01f);

  // The only impact is still showing: the pool grows by one.
  c_->Shoot_Now_Ray();
  EXPECT_EQ(thug->health, 40);
  ASSERT_EQ(c_->all_blood_impacts_spawned.size(), 2u);
  EXPECT_TRUE(c_->all_blood_impacts_spawned[1]->activeSelf());
}

TEST_F(Gunplay, ShotsBeyondRangeOrOffTheLayerMiss) {
  Generic_Health_System* thug = Person(100);
  c_->Equipped("Pistol");
  // The near face at z 9 is out of a range of 5 but well within the gun's 35, so the second shot
  // can miss only because of the layer.
  c_->range_selected = 5;
  c_->Shoot_Now_Ray();
  EXPECT_EQ(thug->health, 100);
  c_->range_selected = 35;
  c_->layer_to_shoot = engine::LayerMask::GetMask({"Ground"});
  c_->Shoot_Now_Ray();
  EXPECT_EQ(thug->health, 100);
  // Both misses still cost a bullet, 12 less 2 being 10.
  EXPECT_EQ(c_->bullets_in_clip, 10);
}

TEST_F(Gunplay, EffectTemplatesClearThemselves) {
  engine::GameObject* parent = Make("Parent");
  engine::GameObject* flash = Make("Flash", parent);
  // Kept inactive while its components are added, so both act on the activation below with off_val
  // already set.
  flash->SetActive(false);
  flash->AddComponent<wait_and_off>()->off_val = 0.5f;
  flash->AddComponent<null_parent>();
  flash->SetActive(true);
  EXPECT_EQ(flash->transform().parent(), nullptr);
  // At 60 frames a second, 40 frames are about 0.67 s, just past the 0.5 s delay.
  world_.Frames(40);
  EXPECT_FALSE(flash->activeSelf());

  engine::GameObject* spark = Make("Spark");
  engine::Ref<engine::GameObject> spark_ref = spark;
  spark->AddComponent<Destroy>()->destroyTime = 0.5f;
  world_.Frames(40);
  // The reference turns false once the object is destroyed, so it can be tested safely where a raw
  // pointer would dangle.
  EXPECT_FALSE(spark_ref);
}

// The city's effect prefabs as shipped: a steady stream of shots keeps reusing a handful of
// pooled impacts and flashes, and the one-off hit effects go away by themselves.
TEST_F(Gunplay, TheCitysEffectPrefabsKeepThePoolsSmallAndClearThemselves) {
  // Seventy hits of 30 take 2,100 health, so the target stays alive throughout and every shot has
  // someone to hit.
  Person(1'000'000);
  std::string error;
  c_->blood_impact = world_.scenes().Prefab("BloodImpact", error);
  c_->Muzzle_Flashes1 = world_.scenes().Prefab("MuzzleFlash", error);
  ASSERT_TRUE(c_->blood_impact && c_->Muzzle_Flashes1) << error;
  // Drops the impact pooled from SetUp's plain template, so the count below covers copies of the
  // prefab only.
  c_->all_blood_impacts_spawned.clear();
  c_->Equipped("Pistol");
  for (int shot = 0; shot < 70; ++shot) {
    // Topped up before each shot, so the magazine never runs dry and the rate of fire stays
    // constant.
    c_->bullets_in_clip = 10;
    c_->Shoot_Now_Ray();
    world_.Frames(8);  // 7.5 shots a second
  }
  // Seventy shots over about 9 s may leave at most 6 pooled objects, which works only if each
  // effect switches itself off soon enough to be reused.
  EXPECT_LE(c_->all_blood_impacts_spawned.size(), 6u);
  EXPECT_LE(c_->all_muzzle_flash_spawned.size(), 6u);

  for (const char* name : {"Blood", "Hit", "HitDuck", "HitMango", "HitRabbit", "CarCollide"}) {
    engine::GameObject* templ = world_.scenes().Prefab(name, error);
    ASSERT_TRUE(templ) << error;
    engine::Ref<engine::GameObject> copy = world_.Instantiate(*templ);
    world_.Frames(60 * 5);
    EXPECT_FALSE(copy) << name << " is still there after 5 s";
  }
}

TEST_F(Gunplay, AimingTurnsTheSpineAndOnlyAStandingBodyHalfwayInPitch) {
  engine::GameObject* spine = Make("Spine", go_);
  c_->spine = &spine->transform();
  c_->Equipped("Pistol");
  c_->offset_y_selected = 10;
  cross_->transform().set_position({0, 10, 8});  // 45 degrees up from the player
  auto& motor = *go_->GetComponent<ThirdPersonCharacter>();

  // While the body moves forward only the spine may pitch, and the body itself stays upright.
  motor.m_ForwardAmount = 0.5f;
  c_->lock_rotation();
  EXPECT_FLOAT_EQ(c_->offset.y, 10.0f);
  EXPECT_NEAR(go_->transform().eulerAngles().x, 0.0f, 0.01f);
  // Looking at the crosshair, then turned further by the gun's correction in its own frame.
  const engine::Quaternion want = engine::Quaternion::LookRotation(engine::Vector3(0, 10, 10)) *
                                  engine::Quaternion::Euler(0, 10, 0);
  EXPECT_LT(engine::Quaternion::Angle(spine->transform().rotation(), want), 0.1f);

  motor.m_ForwardAmount = 0.0f;
  c_->lock_rotation();
  // Standing still, the body takes half of the 45 degrees. Upward pitch is negative, so -22.5
  // reads as 337.5.
  EXPECT_NEAR(go_->transform().eulerAngles().x, 337.5f, 0.1f);
  EXPECT_NEAR(go_->transform().eulerAngles().y, 0.0f, 0.1f);
}

TEST_F(Gunplay, MuzzleFlashGoesToTheMuzzleFromAPoolThatGrows) {
  c_->Muzzle_Flashes1 = Make("Flash");
  c_->Muzzle_Flashes1->SetActive(false);
  c_->parent_defined_for_taking_muzzle_flashes = &Make("FlashPool")->transform();
  engine::GameObject* muzzle = Make("Muzzle");
  muzzle->transform().set_position({1, 2, 3});
  // Assigned before Equipped, so the muzzle is in place when the pistol becomes the selected gun.
  c_->guns[0].muzzleEffectPlace = muzzle;
  c_->Equipped("Pistol");

  c_->Shoot_Now_Ray();
  c_->Shoot_Now_Ray();
  // The first flash is still showing at the second shot, so a second one has to be made.
  ASSERT_EQ(c_->all_muzzle_flash_spawned.size(), 2u);
  for (const auto& flash : c_->all_muzzle_flash_spawned) {
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_EQ(flash->transform().parent(), &muzzle->transform());
    EXPECT_NEAR((flash->transform().position() - engine::Vector3(1, 2, 3)).magnitude(), 0, 1e-4);
  }
  // With one flash switched off, the third shot reuses it and the pool stays at two.
  c_->all_muzzle_flash_spawned[0]->SetActive(false);
  c_->Shoot_Now_Ray();
  EXPECT_EQ(c_->all_muzzle_flash_spawned.size(), 2u);
}

TEST_F(Gunplay, LeavingTheReloadStateRefillsTheMagazine) {
  c_->Equipped("Pistol");  // 12 in, 28 left
  c_->bullets_in_clip = 0;
  c_->selected_gun_animation("Pistol", true);
  // One second covers the 0.5 s Reload state. Nothing calls the refill by hand here, so this
  // checks that leaving the state triggers it.
  world_.Frames(60);
  EXPECT_EQ(c_->bullets_in_clip, 12);
  EXPECT_EQ(c_->total_bullets_selected, 16);
  EXPECT_FALSE(animator().GetBool("Reloading"));
}

// The tag rules match a tag containing "Enemy" for people, and exact tags for the rest.
TEST_F(Gunplay, HitRulesFollowTheTagOfTheHitCollider) {
  struct Case {
    const char* tag;
    int32_t health_after;
    bool lose_panel;
  } cases[] = {{"Enemy", 70, false},
               {"PoliceEnemy", 70, false},
               {"KidNap", 100, true},
               {"Civilian", 100, false}};
  for (const Case& k : cases) {
    Generic_Health_System* person = Person(100);
    // Only the tag changes. The layer stays Enemy, so each shot still reaches the collider and the
    // tag alone decides the outcome.
    person->gameObject().set_tag(k.tag);
    c_->lose_panel->SetActive(false);
    c_->Equipped("Pistol");
    c_->Shoot_Now_Ray();
    EXPECT_EQ(person->health, k.health_after) << k.tag;
    EXPECT_EQ(c_->lose_panel->activeSelf(), k.lose_panel) << k.tag;
    // Removed at once, because the next person stands on the same spot and the ray could otherwise
    // meet the old one.
    world_.DestroyImmediate(&person->gameObject());
  }
}

}  // namespace
