/*
 * Fires single shots from a prepared player at one target at a time and checks what the target's
 * tag or name sets off: wrecks, damage, panels, effects, counters and delayed mission results. The
 * fixture puts camera, crosshair and target on one line, so each test only has to build a target,
 * call Shoot_Now_Ray and step the world until the result is due. One host animator serves all the
 * rows, and its state shows how the host reacted. Further tests cover the camera shake and the
 * rope throw. The last one needs no world: it checks the names in the gunplay table against the
 * engine's registry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/anim.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "game/camera/camera_shake_effect_action.h"
#include "game/minigames/gallery/head_shot.h"
#include "game/minigames/gallery/shooting_targets.h"
#include "game/missions/mission_timers.h"
#include "game/player/cross_hair.h"
#include "game/player/player_gunplay_table.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/save_playerpref.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/weapons/rope_functionality.h"
#include "platform/platform_service.h"
#include "platform/temp_folder.h"
#include "support/complete_player.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace {

using C = Player_Tps_Controller;

// The states have only names, which is all the tests need: the code under test plays a state by
// name and the test reads the name back. A reaction whose state is missing here could not be seen.
// The caller owns the controller, since the animator is given a plain pointer.
std::unique_ptr<engine::AnimatorController> HostController() {
  engine::Status status;
  auto c = engine::AnimatorController::FromJson(engine::Value::parse(R"({"parameters": [],
      "layers": [{"name": "Base", "default": "Idle", "states": [
        {"name": "Idle"}, {"name": "Sad Idle"}, {"name": "Laughing"}, {"name": "throwRope"}, {"name": "Flying Back Death"}]}]})"),
                                                "Host", "test", status);
  EXPECT_TRUE(status.ok()) << status.message;
  return c;
}

// A camera at the origin looking down +z with the crosshair 70 units ahead, an armed player whose
// shots reach every layer, the story objects, the effect templates and a gallery host.
class GunplayRows : public ::testing::Test {
 protected:
  // The folder is declared before the world because the world's options take its path. Members are
  // destroyed in reverse order, so the folder also outlasts the world that uses it.
  platform_test::TempFolder folder_;
  support::SteppedWorld world_{game_test::InFolder(folder_.path())};
  std::unique_ptr<engine::AnimatorController> host_controller_ = HostController();
  C* c_ = nullptr;
  engine::GameObject* cam_ = nullptr;

  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    return world_.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  }
  // Effect templates sit far behind the camera, tagged so their copies can be found.
  engine::GameObject* Effect(const char* tag) {
    engine::GameObject* e = Make(tag);
    e->set_tag(tag);
    // From here a template is 509.5 units from the point where shots land, so EffectAtHit, which
    // allows 0.1, cannot take it for a copy.
    e->transform().set_position({0, 0, -500});
    return e;
  }

  void SetUp() override {
    world_.Service<platform::PlatformService>();
    cam_ = Make("MainCamera");
    cam_->set_tag("MainCamera");
    auto* camera = cam_->AddComponent<engine::Camera>();
    cam_->AddComponent<camera_shake_effect_action>();
    engine::GameObject* cross = Make("CrossHair", cam_);
    // As a child of the camera the crosshair moves with it, so the line of fire stays straight
    // ahead while the camera shakes.
    cross->transform().set_localPosition({0, 0, 70});

    engine::GameObject* go = Make("Player");
    go->set_tag("Player");
    // The player stays off until its references are filled, so the controller wakes to a complete
    // set. It stands at z -2, behind the camera and out of the line of fire, and without gravity
    // it does not fall during the waits of several seconds.
    go->SetActive(false);
    go->transform().set_position({0, 0, -2});
    go->AddComponent<engine::Rigidbody>()->useGravity = false;
    c_ = support::AddCompletePlayer(*go);
    c_->main_cam = camera;
    c_->crosshair = cross;
    c_->shakeit = cam_;
    c_->layer_to_shoot = ~0;
    // Whatever a shot should reveal starts hidden, while UI and Map start shown because the barrel
    // hides them. Each check thus sees a change and not the starting state.
    c_->lose_panel = Make("LosePanel");
    c_->lose_panel->SetActive(false);
    c_->Mission_passed = Make("MissionPassed");
    c_->Mission_passed->SetActive(false);
    c_->blast = Make("Blast");
    c_->blast->SetActive(false);
    c_->rescuegirl = Make("RescueGirl");
    c_->rescuegirl->SetActive(false);
    c_->UI = Make("UI");
    c_->Map = Make("Map");
    c_->blood = Effect("FxBlood");
    c_->car_collide_particle = Effect("FxCar");
    c_->hit = Effect("FxHit");
    c_->hitduck = Effect("FxDuck");
    c_->hitmango = Effect("FxMango");
    c_->rabbit = Effect("FxRabbit");
    engine::GameObject* host = Make("Host");
    host->transform().set_position({50, 0, 0});
    auto* host_anim = host->AddComponent<engine::Animator>();
    host_anim->set_controller(host_controller_.get());
    // Both fields share one animator, so HostState also shows what is played through _animator.
    c_->shootAnim = host_anim;
    c_->_animator = host_anim;
    go->SetActive(true);
    world_.Frames(1);
    // Set after the first frame, so the player's own start cannot replace them. The ten rows of
    // the tag table fire one round each and their loop does not refill the clip, so another row
    // there needs a larger number. The damage of 40 is what takes the kidnapper from 100 to 60.
    c_->bullets_in_clip = 10;
    c_->damage_selected = 40;
    c_->range_selected = 100;
  }

  // A one-metre box straight ahead, 10 units from the camera.
  engine::GameObject* Target(const std::string& tag, const char* name = "Target") {
    // An empty tag leaves the object untagged, for targets known by their name. With a one-metre
    // box centred at z 10 the near face lies at 9.5, the point EffectAtHit looks at.
    engine::GameObject* t = Make(name);
    if (!tag.empty()) t->set_tag(tag);
    t->transform().set_position({0, 0, 10});
    t->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    return t;
  }
  // Whether a copy of the effect tagged `tag` stands at the near face of the target (the shot's
  // own shake moves the camera a few centimetres first).
  bool EffectAtHit(const char* tag) {
    for (engine::GameObject* e : world_.FindGameObjectsWithTag(tag))
      if (engine::Vector3::Distance(e->transform().position(), {0, 0, 9.5f}) < 0.1f) return true;
    return false;
  }
  std::string HostState() { return c_->shootAnim->currentState(); }
};

// Every row of the shot's tag table, each on a fresh target straight ahead.
TEST_F(GunplayRows, EachTagRowDoesItsWork) {
  // make runs only when its row's turn comes, so two targets never stand on the same spot; check
  // receives the object after the shot.
  struct Row {
    const char* what;
    std::function<engine::GameObject*()> make;
    std::function<void(engine::GameObject&)> check;
  };
  const Row rows[] = {
      {"car",
       [&] {
         engine::GameObject* car = Target("AI_Cars");
         auto* script = car->AddComponent<main_car_ai_script>();
         script->set_enabled(false);  // a car that stands where put
         script->Body = Make("CarBody", car);
         script->Exploded_objects_parent = Make("Wreck", car);
         script->Exploded_objects_parent->SetActive(false);
         car->AddComponent<engine::Rigidbody>()->useGravity = false;
         return car;
       },
       [&](engine::GameObject& car) {
         auto* script = car.GetComponent<main_car_ai_script>();
         EXPECT_FALSE(script->Body->activeSelf());
         EXPECT_TRUE(script->Exploded_objects_parent->activeSelf());
         EXPECT_TRUE(car.GetComponent<engine::Rigidbody>()->isKinematic);
         EXPECT_TRUE(EffectAtHit("FxCar"));
       }},
      {"police car",
       [&] {
         // This car has no wreck and no Rigidbody, so the shot must also cope with those two being
         // absent.
         engine::GameObject* car = Target("Five_Star");
         auto* script = car->AddComponent<main_car_ai_script>();
         script->set_enabled(false);
         script->Body = Make("CarBody", car);
         return car;
       },
       [&](engine::GameObject& car) {
         EXPECT_FALSE(car.GetComponent<main_car_ai_script>()->Body->activeSelf());
         EXPECT_TRUE(EffectAtHit("FxCar"));
       }},
      {"kidnapper",
       [&] {
         engine::GameObject* k = Target("Kidnapper");
         k->AddComponent<HeadShot>()->health = 100;
         return k;
       },
       [&](engine::GameObject& k) {
         // 100 health less the 40 of damage_selected leaves 60.
         EXPECT_EQ(k.GetComponent<HeadShot>()->health, 60);
         EXPECT_TRUE(EffectAtHit("FxBlood"));
       }},
      {"head-shot kidnapper",
       [&] {
         engine::GameObject* k = Target("CKidnaper");
         auto* s = k->AddComponent<SimpleHeadShot>();
         s->instruction = Make("Instruction");
         s->instruction->SetActive(false);
         s->timer = Make("Timer");
         // The clock starts at 100 and the kill adds 20. The tolerance of half a second covers the
         // little time that runs off before the shot. The timer object is hidden by the same shot,
         // yet its time must still be raised.
         s->timer->AddComponent<TimeRequiredScript>()->time = 100.0f;
         return k;
       },
       [&](engine::GameObject& k) {
         auto* s = k.GetComponent<SimpleHeadShot>();
         EXPECT_TRUE(s->instruction->activeSelf());
         EXPECT_FALSE(s->timer->activeSelf());
         // The kill's extra time lands on the mission's clock.
         EXPECT_NEAR(s->timer->GetComponent<TimeRequiredScript>()->time, 120.0f, 0.5f);
       }},
      {"hostage", [&] { return Target("KidNap"); },
       [&](engine::GameObject&) { EXPECT_TRUE(c_->lose_panel->activeSelf()); }},
      {"barrel",
       [&] {
         engine::GameObject* b = Target("P");
         b->AddComponent<engine::Rigidbody>()->useGravity = false;
         return b;
       },
       [&](engine::GameObject& b) {
         EXPECT_TRUE(c_->blast->activeSelf());
         EXPECT_FALSE(b.activeSelf());
         // 1.9 s and then 0.2 s more lie on either side of a two-second delay, so the girl may
         // appear neither at once nor late. UI and Map stay hidden after this row, because the
         // loop does not show them again.
         world_.Seconds(1.9f);
         EXPECT_FALSE(c_->rescuegirl->activeSelf());
         world_.Seconds(0.2f);
         EXPECT_TRUE(c_->rescuegirl->activeSelf());
         EXPECT_FALSE(c_->UI->activeSelf());
         EXPECT_FALSE(c_->Map->activeSelf());
       }},
      {"gas tank",
       [&] {
         // The tank has no tag and is recognised by its name alone.
         engine::GameObject* g = Target("", "gastank");
         g->AddComponent<engine::Rigidbody>()->useGravity = false;
         // The order of the children matters, as they are checked by index: 0 and 1 are the hidden
         // fire and smoke that the shot shows, 2 is the intact tank that it hides.
         for (const char* n : {"Fire", "Smoke"}) Make(n, g)->SetActive(false);
         Make("Intact", g);
         return g;
       },
       [&](engine::GameObject& g) {
         EXPECT_TRUE(g.transform().GetChild(0)->gameObject().activeSelf());
         EXPECT_TRUE(g.transform().GetChild(1)->gameObject().activeSelf());
         EXPECT_FALSE(g.transform().GetChild(2)->gameObject().activeSelf());
         world_.Seconds(2.9f);
         // Gravity is off, so the upward speed given by the shot is still there after 2.9 s. The
         // mission result follows between 2.9 and 3.1 s.
         EXPECT_GT(g.GetComponent<engine::Rigidbody>()->velocity().y, 0.0f);
         EXPECT_EQ(c_->_animator->currentState(), "Flying Back Death");
         EXPECT_FALSE(c_->Mission_passed->activeSelf());
         world_.Seconds(0.2f);
         EXPECT_TRUE(c_->Mission_passed->activeSelf());
       }},
      {"coconut",
       [&] {
         engine::GameObject* g = Target("Coco");
         auto* body = g->AddComponent<engine::Rigidbody>();
         // The coconut hangs fixed until the shot makes its body dynamic; that change is the first
         // thing checked, and the mission result is due within 3.1 s.
         body->isKinematic = true;
         body->useGravity = false;
         return g;
       },
       [&](engine::GameObject& g) {
         EXPECT_FALSE(g.GetComponent<engine::Rigidbody>()->isKinematic);
         world_.Seconds(3.1f);
         EXPECT_TRUE(c_->Mission_passed->activeSelf());
       }},
      {"jack", [&] { return Target("Jack"); },
       [&](engine::GameObject& g) {
         EXPECT_FALSE(g.activeSelf());
         // The result still arrives although the target is already switched off, because a row's
         // delayed call belongs to the player's controller and not to the object hit.
         world_.Seconds(3.1f);
         EXPECT_TRUE(c_->Mission_passed->activeSelf());
       }},
      {"miss backstop", [&] { return Target("Miss"); },
       [&](engine::GameObject&) {
         // The animator takes up the requested state when the world steps, so it is read one frame
         // later.
         world_.Frames(1);
         EXPECT_EQ(HostState(), "Laughing");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Earlier rows leave these panels up, the hostage the first and the gas tank the second.
    // Without the reset a later row would pass on an old result.
    c_->lose_panel->SetActive(false);
    c_->Mission_passed->SetActive(false);
    engine::GameObject* target = row.make();
    // The new target gets one frame to start its components before it is shot.
    world_.Frames(1);
    const int32_t before = c_->bullets_in_clip;
    c_->Shoot_Now_Ray();
    EXPECT_EQ(c_->bullets_in_clip, before - 1);
    row.check(*target);
    // Removed at once, since the next target takes the same place on the line of fire. The barrel,
    // gas tank, coconut and jack checks have by then waited past their delayed calls, so none of
    // those lands in the next row's turn.
    world_.DestroyImmediate(target);
    world_.Frames(1);
  }
}

// The five gallery tags: the host sulks, the kind's effect appears, the kind's counter counts
// and the target shrinks to nothing in a tenth of a second.
TEST_F(GunplayRows, GalleryTargetsCountShrinkAndGrowBack) {
  struct Row {
    const char* tag;
    const char* effect;
    std::function<void(engine::GameObject&)> add_counter;
  };
  const Row rows[] = {
      {"Mangoes", "FxMango", [](engine::GameObject& g) { g.AddComponent<ShootingMangoes>(); }},
      {"Rabbit", "FxRabbit", [](engine::GameObject& g) { g.AddComponent<ShootingRabbit>(); }},
      {"Duck", "FxDuck", [](engine::GameObject& g) { g.AddComponent<ShootingDuck>(); }},
      {"Heart", "FxHit", [](engine::GameObject& g) { g.AddComponent<HeartShooting>(); }},
      {"Candle", "FxHit", [](engine::GameObject& g) { g.AddComponent<CandleShooting>(); }},
  };
  // Returns the count of whichever counter the target carries. The -1 for no counter at all
  // differs from 0, which would mean a counter the shot did not reach.
  auto counted = [](engine::GameObject& g) -> int32_t {
    if (auto* t = g.GetComponent<ShootingMangoes>()) return t->count;
    if (auto* t = g.GetComponent<ShootingRabbit>()) return t->count;
    if (auto* t = g.GetComponent<ShootingDuck>()) return t->count;
    if (auto* t = g.GetComponent<HeartShooting>()) return t->count;
    if (auto* t = g.GetComponent<CandleShooting>()) return t->count;
    return -1;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    engine::GameObject* target = Target(row.tag);
    target->transform().set_localScale({5, 5, 5});
    // Scale 5 times 0.2 again makes a one-metre box, so the near face stays at 9.5. The large
    // scale leaves room to see the target shrink and grow.
    target->GetComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    row.add_counter(*target);
    // Back to idle first, otherwise the "Sad Idle" left by the row before would satisfy the check
    // below.
    c_->shootAnim->Play("Idle");
    world_.Frames(1);
    c_->Shoot_Now_Ray();
    EXPECT_EQ(counted(*target), 1);
    EXPECT_TRUE(EffectAtHit(row.effect));
    world_.Frames(1);
    EXPECT_EQ(HostState(), "Sad Idle");
    // 0.15 s is past the tenth of a second that the shrinking takes.
    world_.Seconds(0.15f);
    EXPECT_NEAR(target->transform().localScale().x, 0.0f, 0.01f);

    // Growing back is caught halfway, at 0.05 s, where the scale must lie strictly between 0 and
    // 5, and again at 0.15 s, when it must have reached the full 5. A target that jumped straight
    // to its size would fail the first check.
    c_->shootingRespawn(&target->transform());
    world_.Seconds(0.05f);
    EXPECT_GT(target->transform().localScale().x, 0.0f);
    EXPECT_LT(target->transform().localScale().x, 5.0f);
    world_.Seconds(0.1f);
    EXPECT_NEAR(target->transform().localScale().y, 5.0f, 1e-4f);
    world_.DestroyImmediate(target);
  }
}

TEST_F(GunplayRows, EveryShotShakesTheCameraAndTheShakeSettlesBack) {
  // A known zero start, so any offset comes from the shake. No target stands here, which shows
  // that the shake belongs to the shot and not to a hit.
  cam_->transform().set_localPosition({0, 0, 0});
  c_->Shoot_Now_Ray();
  world_.Frames(1);
  const engine::Vector3 shaken = cam_->transform().localPosition();
  EXPECT_GT(shaken.x, 0.0f);
  EXPECT_GT(shaken.y, 0.0f);
  world_.Seconds(0.2f);
  EXPECT_TRUE(cam_->transform().localPosition() == engine::Vector3());

  // An empty magazine fires nothing and does not shake.
  c_->bullets_in_clip = 0;
  c_->Shoot_Now_Ray();
  world_.Frames(1);
  EXPECT_TRUE(cam_->transform().localPosition() == engine::Vector3());
}

TEST_F(GunplayRows, RopeThrowLooksAtTheCrosshairAndFiresHalfASecondLater) {
  engine::GameObject* rope_go = Make("Rope");
  auto* rope = rope_go->AddComponent<ropeFunctionality>();
  auto* body = c_->gameObject().GetComponent<engine::Rigidbody>();
  // Held fixed beforehand, so that the release at the end of the rope can be seen.
  body->isKinematic = true;
  rope->playerRigidbody = body;
  // The rope's scene references: the player, its animator and hand, the crosshair, the line.
  rope->player = &c_->transform();
  rope->tp_character = &c_->gameObject();
  rope->playerHand = &c_->transform();
  rope->playerAnimation = c_->shootAnim;
  rope->crossHair = &c_->crosshair->transform();
  rope->lineRenderer = rope_go->AddComponent<engine::LineRenderer>();
  engine::GameObject* looker = Make("Looker");
  looker->transform().set_position({0, 0, -2});
  c_->lookAtPlayer = &looker->transform();
  // The throw plays on m_Animator, so that is pointed at the host's animator, whose controller has
  // the "throwRope" state.
  c_->m_Animator = c_->shootAnim;
  // Level with the looker at (0, 0, -2) and 10 units along x, so looking at the crosshair means a
  // forward of exactly +x.
  c_->crosshair->transform().set_position({10, 0, -2});
  // The rope needs a frame to wake and set its static instance, through which the throw finds it.
  world_.Frames(1);
  ASSERT_EQ(ropeFunctionality::instance.get(), rope);

  c_->playThrowAnim();
  const engine::Vector3 fwd = looker->transform().forward();
  EXPECT_NEAR(fwd.x, 1.0f, 1e-4f);
  world_.Frames(1);
  EXPECT_EQ(c_->m_Animator->currentState(), "throwRope");
  // A little over 0.4 s in, the speed is still 1; after 0.15 s more it is 60. The two checks lie
  // on either side of the half second.
  world_.Seconds(0.4f);
  EXPECT_FLOAT_EQ(rope->speed, 1.0f);
  world_.Seconds(0.15f);
  // Fired: nothing lies under the crosshair here, so the rope was also ended at once.
  EXPECT_FLOAT_EQ(rope->speed, 60.0f);
  EXPECT_FALSE(rope->isRendering);
  EXPECT_FALSE(body->isKinematic);
}

// Without a rope in the scene the throw still plays and nothing breaks.
TEST_F(GunplayRows, RopeThrowWithoutARopeIsHarmless) {
  c_->playThrowAnim();
  // 0.6 s goes past the half second at which a rope would be fired, so the delayed part also runs
  // without one.
  world_.Seconds(0.6f);
  EXPECT_FALSE(ropeFunctionality::instance);
}

}  // namespace

namespace {

// A row whose operation or delayed call names nothing would do nothing when its object is hit,
// and a damage row whose operation takes no number would drop the damage.
TEST(GunplayTable, EveryRowNamesOperationsTheRegistryHas) {
  // The table holds types and operations as text, which the compiler cannot check against the
  // classes. A renamed method would show up only here or in play. Delayed calls are looked up on
  // the controller, other operations on the row's own type.
  const engine::TypeInfoBase* controller = engine::Registry::Get().Find("Player_Tps_Controller");
  ASSERT_NE(controller, nullptr);
  for (const gunplay_table::Row& row : gunplay_table::kRows) {
    // The person row has a null match, from which a std::string must not be built, so it gets a
    // name of its own for the trace.
    const std::string which = row.match ? row.match : "the person row";
    SCOPED_TRACE(which);
    if (row.type) {
      const engine::TypeInfoBase* type = engine::Registry::Get().Find(row.type);
      ASSERT_NE(type, nullptr) << row.type;
      const engine::OpInfo* op = type->FindOp(row.operation);
      ASSERT_NE(op, nullptr) << row.type << "." << row.operation;
      // The argument kind must agree both ways: a row with the damage flag needs an operation that
      // takes an int, a row without it one that takes nothing.
      const bool takes_damage = (row.flags & gunplay_table::kDamage) != 0;
      EXPECT_EQ(op->arg, takes_damage ? engine::ArgKind::Int : engine::ArgKind::None)
          << row.type << "." << row.operation;
    }
    if (row.later) {
      const engine::OpInfo* later = controller->FindOp(row.later);
      ASSERT_NE(later, nullptr) << row.later;
      EXPECT_EQ(later->arg, engine::ArgKind::None) << row.later;
    }
    // An animator and the state to play on it only work as a pair, so a row has both or neither.
    EXPECT_EQ(row.animator != nullptr, row.state != nullptr);
    // Rows that show an effect and gallery rows both copy a template, so each must say which.
    if (row.flags & (gunplay_table::kShowEffect | gunplay_table::kGallery)) {
      EXPECT_NE(row.effect, nullptr);
    }
  }
}

}  // namespace
