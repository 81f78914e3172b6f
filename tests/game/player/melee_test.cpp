/*
 * Drives a player's melee code the way animation events would, calling controller operations by
 * name, then reads the results off the people, sounds, camera, clock and saved progress. A shared
 * fixture builds one player at the origin, and helpers place people or cars at measured distances
 * from a common hit point, so a test decides who is struck by position alone. Some effects are
 * checked right after the call. Others need the world stepped first, because reactions, camera
 * shake and timed sequences only show once frames pass. Tables of cases run the same test body
 * over many events.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/nav/nav_components.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "game/camera/camera_shake_effect_action.h"
#include "game/health/generic_health_system.h"
#include "game/health/health_fixture.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/player_melee_table.h"
#include "game/player/player_tps_controller.h"
#include "game/player/third_person_character.h"
#include "game/population/enemy_subscribe.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/traffic/main_car_ai_script.h"
#include "platform/platform_service.h"
#include "support/complete_player.h"
#include "support/stepped_world.h"

namespace {

using C = Player_Tps_Controller;

// A player at the origin facing +z with its four hit points half a metre ahead at chest height,
// a shaking camera, the blood effect, the quick-select panel, the combo market buttons and a pay
// template tagged like money. People stand where the blows land.
class Melee : public health_test::Street {
 protected:
  void SetUp() override {
    Street::SetUp();
    Load("");
    w.Service<platform::PlatformService>();

    // Idle is written without a leading comma and each reaction adds its own, so the state list
    // stays valid JSON.
    std::string states = R"({"name": "Idle"})";
    // Every reaction the hit table names (two rows share one), so a person shows which it played.
    std::set<std::string> reactions;
    for (const melee_table::Row& row : melee_table::kRows) reactions.insert(row.reaction);
    // Five seconds without looping keeps a reaction as the current state long after the single
    // frame a test waits before reading it.
    for (const std::string& r : reactions)
      states += R"(, {"name": ")" + r + R"(", "length": 5, "loop": false})";
    engine::Status status;
    person_anim_ = engine::AnimatorController::FromJson(
        engine::Value::parse(R"({"parameters": [{"name": "Health", "type": "int"}],
            "layers": [{"name": "Base", "default": "Idle", "states": [)" +
                             states + "]}]}"),
        "Thug", "test", status);
    ASSERT_TRUE(status.ok()) << status.message;

    cam_ = Make("Camera");
    cam_->AddComponent<camera_shake_effect_action>();

    go_ = Make("Player");
    go_->set_tag("Player");
    go_->set_layer(engine::LayerMask::NameToLayer("Player"));
    // The player stays inactive while its components and references are filled in, so activation
    // at the end of the setup finds them in place.
    go_->SetActive(false);
    // Without gravity the player stays at the origin, which the world-space hit point and the
    // payment count both rely on.
    go_->AddComponent<engine::Rigidbody>()->useGravity = false;
    go_->AddComponent<ThirdPersonCharacter>();
    c_ = support::AddCompletePlayer(*go_);
    c_->audio_source = Make("Audio", go_)->AddComponent<engine::AudioSource>();
    // All four limbs share one position, so whichever limb an event uses, the blow lands in the
    // same spot and one person placement serves the whole hit table.
    for (auto point : {&C::Left_hand, &C::Right_hand, &C::Left_foot, &C::Right_foot}) {
      engine::GameObject* p = Make("Point", go_);
      p->transform().set_localPosition(kHitPoint);
      c_->*point = &p->transform();
    }
    c_->shakeit = cam_;
    c_->melee_blood = Make("Blood")->AddComponent<engine::ParticleSystem>();
    // With automatic play off, a playing effect proves that a blow started it.
    c_->melee_blood->playOnAwake = false;
    c_->money_pay_off = Make("Pay");
    c_->money_pay_off->set_tag("Money");
    c_->money_pay_off->transform().set_position({50, 0, 50});
    auto& audio = w.Service<engine::AudioService>();
    c_->left_punch_hit_audio = audio.Clip("hit_punch_left");
    c_->right_punch_hit_audio = audio.Clip("hit_punch_right");
    c_->left_kick_hit_audio = audio.Clip("hit_kick_left");
    c_->right_kick_hit_audio = audio.Clip("hit_kick_right");
    c_->left_punch_idle_audio = audio.Clip("whoosh_punch_left");
    c_->Slowmotion_soundeffect = audio.Clip("slow_motion");
    c_->instant_action_gun_combo_panel = Make("QuickSelect");
    c_->bullets_counter_object = Make("BulletsCounter");
    // The order matters: tests address these icons by index, 0 for the pistol, 1 for the first
    // combo and 2 for the second.
    for (const char* name : {"Pistol", "Combo1", "Combo2"})
      c_->instant_selection_icons.push_back(Make(name));
    c_->buy_combo2_btn = Make("BuyCombo2");
    c_->Equipped_combo2_btn = Make("EquipCombo2");
    // The equip button starts hidden and the buy button visible, so a purchase can be seen
    // swapping them.
    c_->Equipped_combo2_btn->SetActive(false);
    c_->kick_btn = Make("Kick");
    c_->kick_btn->SetActive(false);
    Guns pistol;
    pistol.Gun = Make("Pistol");
    c_->guns = {pistol};
    go_->SetActive(true);
    w.Frames(1);
  }

  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    return w.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  }

  // A person whose body (a capsule on the root) stands `at`, held still so only the blows act.
  engine::GameObject* Thug(engine::Vector3 at, int32_t health = 100) {
    // Built inactive and switched on once tag, layer, body and health are set, then given one
    // frame before a test strikes. The default health of 100 is what the hit table's expected
    // remainders are computed from.
    engine::GameObject* p = Make("Thug");
    p->SetActive(false);
    p->set_tag("Enemy_Thug");
    p->set_layer(engine::LayerMask::NameToLayer("Enemy"));
    p->transform().set_position(at);
    p->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* capsule = p->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    p->AddComponent<engine::Animator>()->set_controller(person_anim_.get());
    // A mission's person: the pool would switch an ordinary one off until it is placed.
    p->AddComponent<EnemySubscribe>()->mission_enemy = true;
    p->AddComponent<Generic_Health_System>()->health = health;
    p->SetActive(true);
    w.Frames(1);
    return p;
  }

  // Runs an operation the way an animation event does: by its name in the controller's Describe.
  void Event(const std::string& name) {
    // Going through the operation table also proves that the name is registered. A failed ASSERT
    // here only leaves this helper, so the calling test carries on and reports its own mismatches
    // too.
    const engine::OpInfo* op = c_->type().FindOp(name);
    ASSERT_NE(op, nullptr) << name;
    engine::Status s = op->call(c_, engine::Value(), nullptr);
    ASSERT_TRUE(s.ok()) << s.message;
  }

  static int32_t Hp(engine::GameObject* p) {
    return p->GetComponent<Generic_Health_System>()->health;
  }
  int Plays(const char* clip) { return w.Service<engine::AudioService>().PlayCount(clip); }
  // Counts payments by place: objects tagged as money within a centimetre of the world origin,
  // leaving out the template itself. This only means "at the player" while the player has not
  // moved from the origin.
  int PaidAtPlayer() const {
    int n = 0;
    for (engine::GameObject* m : w.FindGameObjectsWithTag("Money"))
      if (m != c_->money_pay_off.get() && m->transform().position().magnitude() < 0.01f) ++n;
    return n;
  }

  // Used both as a local position under the player and as a world position in checks. The two
  // agree only while the player stands unrotated at the origin.
  static constexpr engine::Vector3 kHitPoint{0, 1.0f, 0.5f};
  // The fixture owns the controller and people are handed a raw pointer to it, so it has to
  // outlive their use of it.
  std::unique_ptr<engine::AnimatorController> person_anim_;
  engine::GameObject* go_ = nullptr;
  engine::GameObject* cam_ = nullptr;
  C* c_ = nullptr;
};

// ----- the hit table, row by row, through the event names -----

enum class Kind { plain, knockout, knock_back };
// One row of expectations. The kind picks the extra checks: a plain hit leaves the body collider
// on, a knockout turns it off and slows time but keeps the remaining health, and a knock-back does
// the same while taking health to zero and raising the fighting_fantasy flag.
struct HitCase {
  const char* event;
  int32_t damage;
  const char* reaction;
  const char* impact;
  bool shakes;
  Kind kind;
};

class MeleeHits : public Melee, public ::testing::WithParamInterface<HitCase> {};

TEST_P(MeleeHits, EventHurtsReactsShakesAndBleeds) {
  const HitCase& k = GetParam();
  // At 0.7 m a body of radius 0.3 spans z from 0.4 to 1.0, so the hit point at z 0.5 lies inside
  // it.
  engine::GameObject* thug = Thug({0, 0, 0.7f});
  // Taken before the blow, so that any later offset can be put down to the shake.
  const engine::Vector3 home = cam_->transform().localPosition();
  Event(k.event);

  // The list of struck colliders is still filled after the event, which lets tests count what the
  // sphere found.
  ASSERT_EQ(c_->hit_front_hurt_boxes.size(), 1u);
  EXPECT_EQ(Plays(k.impact), 1);
  EXPECT_TRUE(c_->melee_blood->isPlaying());
  EXPECT_NEAR((c_->melee_blood->transform().position() - kHitPoint).magnitude(), 0.0f, 1e-4f);
  // Right_Punch_Overhand leaves 100 - 15 = 85 and a knockout leaves 100 - 20 = 80, while
  // Superpunch_Right leaves 0 although its row also says 20.
  const int32_t left = k.kind == Kind::knock_back ? 0 : 100 - k.damage;
  EXPECT_EQ(Hp(thug), left) << "knock-backs always finish";
  EXPECT_EQ(thug->GetComponent<engine::CapsuleCollider>()->enabled(), k.kind == Kind::plain);
  if (k.kind != Kind::plain) {
    EXPECT_FLOAT_EQ(w.time.timeScale, 0.1f);
    // The physics step shrinks with the time scale, 0.02 x 0.1 = 0.002, so there are as many steps
    // per real second as at normal speed.
    EXPECT_FLOAT_EQ(w.time.fixedDeltaTime, 0.002f);
    EXPECT_EQ(Plays("slow_motion"), 1);
  }
  if (k.kind == Kind::knockout) {
    // A knockout also passes the remaining health, 80 here, to the animator's Health parameter.
    EXPECT_EQ(thug->GetComponent<engine::Animator>()->GetInteger("Health"), left);
  }
  EXPECT_EQ(c_->fighting_fantasy, k.kind == Kind::knock_back);

  // The person turned to face the player.
  EXPECT_LT(thug->transform().forward().z, -0.99f);
  // The animator and the camera shake need a frame before the new state and the offset can be
  // seen.
  w.Frames(1);
  EXPECT_EQ(thug->GetComponent<engine::Animator>()->currentState(), k.reaction);
  EXPECT_EQ(cam_->transform().localPosition() != home, k.shakes);
}

// The event name doubles as the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MeleeHits,
    ::testing::Values(
        HitCase{"LeftPunchHitAnim", 10, "Hit_Front_Weak", "hit_punch_left", true, Kind::plain},
        HitCase{"LeftPunchHitRoundAnim", 10, "Hit_High_Front_Right_Medium", "hit_punch_left", true,
                Kind::plain},
        HitCase{"Hit_Rabbit_Punch_Left", 10, "Hit_Hight_Left_Weak", "hit_punch_left", false,
                Kind::plain},
        HitCase{"RightPunchHitAnim", 10, "Hit_Front_Medium", "hit_punch_right", true, Kind::plain},
        HitCase{"Right_Punch_Overhand", 15, "Hit_Front_MidFront_Medium", "hit_punch_right", true,
                Kind::plain},
        HitCase{"Hit_Rabbit_Punch_Right", 15, "Hit_Hight_Right_Weak", "hit_punch_right", false,
                Kind::plain},
        HitCase{"LeftKickMidHitAnim", 20, "Hit_MidLeft_Weak", "hit_kick_left", true, Kind::plain},
        HitCase{"LeftKickMidComboHitAnim", 20, "Hit_MidLeft_Stagger", "hit_kick_left", true,
                Kind::plain},
        HitCase{"RightKickUpperHitAnim", 20, "Hit_HighUpper_Weak", "hit_kick_right", true,
                Kind::plain},
        HitCase{"RightKickMidHitAnim", 20, "Hit_Mid_Kick_Right_Weak", "hit_kick_right", true,
                Kind::plain},
        HitCase{"RightKickDownHitAnim", 20, "Down_Back_KO", "hit_kick_right", true, Kind::knockout},
        HitCase{"RightKickLowRoundHitAnim", 20, "Low_KO_Right", "hit_kick_right", true,
                Kind::knockout},
        HitCase{"Mid_kickRound_left", 20, "Back_Force_KO", "hit_kick_left", true, Kind::knock_back},
        HitCase{"Superpunch_Right", 20, "Back_Force_KO", "hit_punch_right", true, Kind::knock_back},
        HitCase{"Hit_Right_Kick_Uppercut", 20, "UpperKO_Flip", "hit_kick_right", true,
                Kind::knock_back}),
    [](const ::testing::TestParamInfo<HitCase>& i) { return std::string(i.param.event); });

// ----- who a sphere reaches -----

TEST_F(Melee, OneSphereHurtsEveryPersonAndEveryColliderOnce) {
  // Two people either side of the fist, each within reach of the 0.15 sphere.
  engine::GameObject* a = Thug({-0.4f, 0, 0.5f});
  engine::GameObject* b = Thug({0.4f, 0, 0.5f});
  // Each body's surface is 0.4 - 0.3 = 0.1 m from the fist, inside the 0.15 m radius, and the two
  // bodies do not overlap.
  Event("LeftPunchHitAnim");
  EXPECT_EQ(Hp(a), 90);
  EXPECT_EQ(Hp(b), 90);
  EXPECT_EQ(Plays("hit_punch_left"), 2);

  // A second collider on the same body inside the sphere is a second blow.
  a->SetActive(false);
  // Both earlier people are switched off so that the next sphere finds only the new one.
  b->SetActive(false);
  engine::GameObject* big = Thug({0, 0, 0.7f});
  auto* chest = big->AddComponent<engine::SphereCollider>();
  // This sphere's centre is 0.2 m from the hit point, so the fist is inside it as well as inside
  // the capsule. Two blows of 10 leave 80.
  chest->radius = 0.3f;
  chest->center = {0, 1.0f, 0};
  w.Frames(1);
  Event("RightPunchHitAnim");
  EXPECT_EQ(c_->hit_front_hurt_boxes.size(), 2u);
  EXPECT_EQ(Hp(big), 80);
}

TEST_F(Melee, RootRowsReachThePersonThroughAPartsCollider) {
  // The person's own body is out of reach; only an arm on the enemy layer is under the fist.
  engine::GameObject* thug = Thug({0, 0, 3.0f});
  engine::GameObject* arm = Make("Arm", thug);
  arm->set_layer(engine::LayerMask::NameToLayer("Enemy"));
  // This is a world position, so the arm sits under the fist even though its parent stands 3 m
  // away.
  arm->transform().set_position(kHitPoint);
  arm->AddComponent<engine::SphereCollider>()->radius = 0.1f;
  w.Frames(1);

  Event("LeftPunchHitAnim");  // to the collider's own object: the arm has no health
  EXPECT_EQ(Hp(thug), 100);
  // This row applies its damage at the person's root, so touching the arm is enough to take 10
  // health and play the reaction there.
  Event("LeftPunchHitRoundAnim");
  EXPECT_EQ(Hp(thug), 90);
  w.Frames(1);
  EXPECT_EQ(thug->GetComponent<engine::Animator>()->currentState(), "Hit_High_Front_Right_Medium");
}

TEST_F(Melee, MissingHitPointOrNobodyInReachDoesNothing) {
  engine::GameObject* thug = Thug({0, 0, 3.0f});
  Event("LeftKickMidHitAnim");
  EXPECT_TRUE(c_->hit_front_hurt_boxes.empty());
  // The person is moved into reach after the foot reference is cleared, so only the absent hit
  // point can explain the unharmed health.
  c_->Right_foot.reset();
  thug->transform().set_position({0, 0, 0.7f});
  w.Frames(1);
  Event("RightKickMidHitAnim");
  EXPECT_EQ(Hp(thug), 100);
  EXPECT_EQ(Plays("hit_kick_right"), 0);
}

// ----- knock-backs -----

struct PayCase {
  const char* event;
  int32_t health;
  int paid;
};

// Pairs an event with a starting health, because the number of payments depends on both.
class MeleePay : public Melee, public ::testing::WithParamInterface<PayCase> {};

TEST_P(MeleePay, KnockBackPaysAtThePlayer) {
  const PayCase& k = GetParam();
  Thug({0, 0, 0.7f}, k.health);
  // Payment happens inside the event itself, so no frame is stepped before counting.
  Event(k.event);
  EXPECT_EQ(PaidAtPlayer(), k.paid);
}

// For the first two events a person with 20 health brings one payment fewer than one with 100. The
// uppercut is a knock-back that pays nothing, and the plain kick shows that ordinary hits do not
// pay.
INSTANTIATE_TEST_SUITE_P(Table, MeleePay,
                         ::testing::Values(PayCase{"Mid_kickRound_left", 100, 2},
                                           PayCase{"Mid_kickRound_left", 20, 1},
                                           PayCase{"Superpunch_Right", 100, 1},
                                           PayCase{"Superpunch_Right", 20, 0},
                                           PayCase{"Hit_Right_Kick_Uppercut", 100, 0},
                                           PayCase{"LeftKickMidHitAnim", 100, 0}));

TEST_F(Melee, KnockBackFinishesPushesThenRagdollsAfterOneSecond) {
  // A full person from the street fixture is used here because the sequence ends in a ragdoll,
  // which the simpler Thug is not given.
  engine::GameObject* p = Person("Victim", {0, 0, 0.7f});
  p->GetComponent<EnemySubscribe>()->mission_enemy = true;
  w.Frames(2);
  Event("Mid_kickRound_left");
  EXPECT_EQ(Health(p).health, 0);
  EXPECT_EQ(p->GetComponent<EnemySubscribe>()->ai_behaviour_action, AI_Behaviour_Actions::Death);
  EXPECT_TRUE(c_->fighting_fantasy);
  EXPECT_EQ(c_->cache_rigidbody_enemy.get(), p->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(c_->cache_ragdoll_helper_check_body_collision.get(), &Rag(p));

  // 1 s of game time: the slow motion's 0.1 s first (a real second), then the rest.
  w.Seconds(1.5f);
  EXPECT_TRUE(c_->fighting_fantasy);
  w.Seconds(1.0f);
  EXPECT_FALSE(c_->fighting_fantasy);
  EXPECT_TRUE(Rag(p).ragdolled());
}

TEST_F(Melee, KnockedBodySlidesOnUntilItsRagdollTakesOver) {
  engine::GameObject* slab = Make("Body");
  auto* body = slab->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  slab->AddComponent<engine::BoxCollider>();
  slab->transform().set_position({0, 5, 10});
  engine::GameObject* p = Person("Victim", {5, 0, 5});
  p->GetComponent<EnemySubscribe>()->mission_enemy = true;
  w.Frames(2);
  // The sequence's state is set by hand instead of through a blow. The moving body is a plain slab
  // high above the street, and the person only supplies the ragdoll state that ends the push.
  c_->cache_rigidbody_enemy = body;
  c_->cache_ragdoll_helper_check_body_collision = &Rag(p);
  c_->fighting_fantasy = true;
  // The starting velocity gives the push its direction: speed should grow along z with no sideways
  // drift.
  body->set_velocity({0, 0, 2});
  w.Frames(3);
  EXPECT_GT(body->velocity().z, 2.0f);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f) << "along its own direction";

  // Once the ragdoll is on, the bones fly on their own.
  Rag(p).set_ragdolled(true);
  ASSERT_TRUE(Rag(p).ragdolled());
  w.Frames(3);  // the impulses already given land at the next physics step
  // Measured once pending impulses have landed, so an unchanged speed over six more frames shows
  // that pushing has stopped.
  const float settled = body->velocity().z;
  w.Frames(6);
  EXPECT_NEAR(body->velocity().z, settled, 1e-4f);
}

TEST_F(Melee, KnockBackOfAPersonRemovedMidSequenceEndsQuietly) {
  engine::GameObject* thug = Thug({0, 0, 0.7f});
  Event("Superpunch_Right");
  // The target disappears while the sequence is still waiting, yet the flag must clear and time
  // must return to normal. The full second of game time takes about 1 + 0.9 = 1.9 real seconds, so
  // 2.5 is enough.
  w.Destroy(thug);
  w.Seconds(2.5f);
  EXPECT_FALSE(c_->fighting_fantasy);
  EXPECT_FLOAT_EQ(w.time.timeScale, 1.0f);
}

TEST_F(Melee, SlowMotionFirstSequenceToFinishRestoresNormalTime) {
  // The coroutine runs up to its first wait as soon as it is started, so the slow time scale is
  // visible without stepping a frame.
  c_->StartCoroutine(c_->slow_mo_effect());
  EXPECT_FLOAT_EQ(w.time.timeScale, 0.1f);
  w.Seconds(0.5f);
  c_->StartCoroutine(c_->slow_mo_effect());
  EXPECT_FLOAT_EQ(w.time.timeScale, 0.1f);
  // The first one's 0.1 s of game time ends after about a real second.
  w.Seconds(0.55f);
  // At 0.5 + 0.55 = 1.05 real seconds the first sequence is done while the second has only used
  // about half of its 0.1 s. Normal time returns anyway, and the second one ending later leaves it
  // there.
  EXPECT_FLOAT_EQ(w.time.timeScale, 1.0f);
  EXPECT_FLOAT_EQ(w.time.fixedDeltaTime, 0.02f);
  w.Seconds(1.0f);
  EXPECT_FLOAT_EQ(w.time.timeScale, 1.0f);
  EXPECT_EQ(Plays("slow_motion"), 2);
}

// ----- whoosh lunges -----

struct LungeCase {
  float distance;
  float moved;  // in frames of 1/60 s: 50 x frame time at most, never past the person
};

class MeleeLunge : public Melee, public ::testing::WithParamInterface<LungeCase> {};

TEST_P(MeleeLunge, WhooshLungesOnlyBeyondReach) {
  const LungeCase& k = GetParam();
  engine::GameObject* thug = Thug({0, 0, k.distance});
  auto* agent = thug->AddComponent<engine::NavMeshAgent>();
  // The agent is switched off so navigation cannot move the person. Its speed can still be read to
  // see whether the lunge stopped it.
  agent->set_enabled(false);
  agent->speed = 3.5f;
  // The lock is a static member, set through the class and not through this player.
  C::nearest_enemy_target_melee = &thug->transform();
  const engine::Vector3 before = go_->transform().position();
  Event("Left_Punch_Sound_Effect");
  // The position is read with no frame in between, so the lunge has to move the player within the
  // event call.
  EXPECT_NEAR((go_->transform().position() - before).magnitude(), k.moved, 1e-3f);
  EXPECT_FLOAT_EQ(agent->speed, k.moved > 0 ? 0.0f : 3.5f);
  EXPECT_EQ(Plays("whoosh_punch_left"), 1);
}

// The lunge begins somewhere between 1.05 and 1.2 m. One frame's cap is 50 / 60 = 0.833 m, so a
// person at 1.2 m is left about 0.37 m away and one at 3 m gets the same step.
INSTANTIATE_TEST_SUITE_P(Table, MeleeLunge,
                         ::testing::Values(LungeCase{0.6f, 0.0f}, LungeCase{1.05f, 0.0f},
                                           LungeCase{1.2f, 50.0f / 60.0f},
                                           LungeCase{3.0f, 50.0f / 60.0f}));

TEST_F(Melee, WhooshWithoutLockOnlySounds) {
  Event("Left_Punch_Sound_Effect");
  EXPECT_NEAR(go_->transform().position().magnitude(), 0.0f, 1e-4f);
  EXPECT_EQ(Plays("whoosh_punch_left"), 1);
}

// ----- the combo market and the quick-select panel -----

TEST_F(Melee, BuyingComboTwoWithExactlyItsPricePaysAndOwnsIt) {
  c_->price_combo_2 = 1000;
  // A gun is in hand first, so a refused purchase can be seen keeping it and a successful one
  // putting it away.
  c_->Equipped("Pistol");
  ASSERT_EQ(c_->gun_name_selected, "Pistol");

  // One short of the price: balance, saved key, gun and button must all stay as they were.
  progress_keys::score.Set(999);
  c_->fight_combo2_Buy();
  EXPECT_EQ(progress_keys::score.Get(), 999);
  EXPECT_EQ(progress_keys::Combo2.Get(), "");
  EXPECT_EQ(c_->gun_name_selected, "Pistol");
  EXPECT_TRUE(c_->buy_combo2_btn->activeSelf());

  // The exact price is accepted and leaves a balance of 0.
  progress_keys::score.Set(1000);
  c_->fight_combo2_Buy();
  EXPECT_EQ(progress_keys::score.Get(), 0);
  EXPECT_EQ(progress_keys::Combo2.Get(), "Combo2");
  EXPECT_TRUE(c_->melee_attack);
  EXPECT_EQ(c_->melee_combo_selected, Melee_Combos_Selection::melee_combo2);
  EXPECT_EQ(c_->gun_name_selected, "");
  EXPECT_FALSE(c_->guns[0].Gun->activeSelf());
  EXPECT_FALSE(c_->buy_combo2_btn->activeSelf());
  EXPECT_TRUE(c_->Equipped_combo2_btn->activeSelf());
}

TEST_F(Melee, NegativePriceCannotWrapTheBalance) {
  // Subtracting this price from 5 would give 5 + 2147483648 = 2147483653, above the 32-bit maximum
  // of 2147483647. The balance has to stop at that maximum.
  c_->price_combo_2 = std::numeric_limits<int32_t>::min();
  progress_keys::score.Set(5);
  c_->fight_combo2_Buy();
  EXPECT_EQ(progress_keys::score.Get(), std::numeric_limits<int32_t>::max());
}

TEST_F(Melee, EquipDropsTheGunShowsTheIconAndClosesThePanel) {
  c_->Equipped("Pistol");
  // Opening the panel slows time, so the equip call below has something to undo when it closes the
  // panel.
  c_->Instant_action();
  EXPECT_FLOAT_EQ(w.time.timeScale, 0.1f);
  // The pistol icon is switched on by hand so that finding it off later proves the equip call
  // cleared it.
  c_->instant_selection_icons[0]->SetActive(true);

  c_->fight_combo1_Equipped(c_->instant_selection_icons[1]);
  EXPECT_EQ(c_->gun_name_selected, "");
  EXPECT_FALSE(c_->guns[0].Gun->activeSelf());
  EXPECT_TRUE(c_->melee_attack);
  EXPECT_FALSE(c_->shootLevel);
  EXPECT_TRUE(c_->MeleeLevel);
  EXPECT_FALSE(c_->instant_selection_icons[0]->activeSelf());
  EXPECT_TRUE(c_->instant_selection_icons[1]->activeSelf());
  EXPECT_FALSE(c_->instant_selection_icons[2]->activeSelf());
  EXPECT_FALSE(c_->bullets_counter_object->activeSelf());
  EXPECT_FALSE(c_->instant_action_gun_combo_panel->activeSelf());
  EXPECT_FLOAT_EQ(w.time.timeScale, 1.0f);
  EXPECT_EQ(progress_keys::Combo2.Get(), "");

  c_->fight_combo2_Equipped(c_->instant_selection_icons[2]);
  EXPECT_EQ(c_->melee_combo_selected, Melee_Combos_Selection::melee_combo2);
  // Equipping the second combo writes its key without a purchase, whereas equipping the first one
  // left that key empty.
  EXPECT_EQ(progress_keys::Combo2.Get(), "Combo2");
  EXPECT_TRUE(c_->instant_selection_icons[2]->activeSelf());
  EXPECT_FALSE(c_->instant_selection_icons[1]->activeSelf());

  // A button bound without an icon still selects the combo.
  c_->fight_combo3_Equipped({});
  EXPECT_EQ(c_->melee_combo_selected, Melee_Combos_Selection::melee_combo3);
  EXPECT_EQ(progress_keys::Combo3.Get(), "Combo3");
}

// ----- the super kick -----

class MeleeKick : public Melee {
 protected:
  // A car body whose side is next to the right foot, or `far` metres down the street.
  engine::GameObject* Car(float z) {
    engine::GameObject* car = Make("Car");
    car->SetActive(false);
    car->set_tag("AI_Cars");
    car->transform().set_position({0, 0.5f, z});
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->mass = 1000;
    // The box is 1 m deep, so a car at z 1 has its near side at 0.5, level with the foot, while
    // one at z 4 starts at 3.5, far out of reach.
    car->AddComponent<engine::BoxCollider>()->size = {2, 1, 1};
    car->AddComponent<main_car_ai_script>()->set_enabled(false);  // a car that stands where put
    car->SetActive(true);
    w.Frames(1);
    return car;
  }
};

TEST_F(MeleeKick, KickLaunchesTheCarNextToTheFoot) {
  engine::GameObject* car = Car(1.0f);
  // The trigger is called directly, which offers the button and remembers the car's body without
  // waiting for physics to report contact.
  c_->OnTriggerEnter(*car->GetComponent<engine::Collider>());
  EXPECT_TRUE(c_->kick_btn->activeSelf());
  EXPECT_EQ(c_->cache_rigidbody_trigger_kick_car_object.get(),
            car->GetComponent<engine::Rigidbody>());

  // The player is turned away first so that the kick has to turn it back. The forward vector must
  // stay level although the car's centre is 0.5 m up.
  go_->transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));
  c_->super_kick();
  EXPECT_NEAR(go_->transform().forward().z, 1.0f, 1e-4f) << "turned to the car, level";

  // The turn and the blow are separate calls: super_kick faces the car, and this event, meant for
  // the moment of impact, launches it.
  c_->Super_Kick_Event();
  w.Frames(1);
  const engine::Vector3 v = car->GetComponent<engine::Rigidbody>()->velocity();
  // The direction from the player to the car, (0, 0.447, 0.894), gains 0.1 upwards and is scaled
  // by 60, giving about (0, 32.8, 53.7). The car's mass of 1000 plays no part in the expected
  // velocity.
  const engine::Vector3 want =
      (engine::Vector3(0, 0.5f, 1.0f).normalized() + 0.1f * engine::Vector3::up()) * 60.0f;
  EXPECT_NEAR((v - want).magnitude(), 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(car->GetComponent<main_car_ai_script>()->Car_health, 10.0f);
  EXPECT_EQ(Plays("hit_kick_right"), 1);
  EXPECT_FALSE(c_->kick_btn->activeSelf());
}

TEST_F(MeleeKick, KickWithNoCarAtTheFootOnlyHidesTheButton) {
  engine::GameObject* car = Car(4.0f);
  // Calling the trigger by hand shows the button for a car 4 m off, so the kick has a remembered
  // car but finds nothing at the foot. The button still goes away, and the car keeps its speed and
  // its health of 100.
  c_->OnTriggerEnter(*car->GetComponent<engine::Collider>());
  c_->Super_Kick_Event();
  w.Frames(1);
  EXPECT_FALSE(c_->kick_btn->activeSelf());
  EXPECT_NEAR(car->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(car->GetComponent<main_car_ai_script>()->Car_health, 100.0f);
  EXPECT_EQ(Plays("hit_kick_right"), 0);
}

}  // namespace
