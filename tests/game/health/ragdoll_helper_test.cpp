// The ragdoll: bones handed to physics and back, the get-up blend, and the collision judging.
#include <cmath>
#include <string>

#include "engine/physics/character_joint.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/save_playerpref.h"
#include "health_fixture.h"
#include "platform/platform_service.h"
#include "support/complete_player.h"
#include "support/stepped_world.h"

namespace health_test {
namespace {

using engine::GameObject;
using engine::Vector3;

class RagdollTest : public Street {
 protected:
  void SetUp() override {
    Street::SetUp();
    Load("");
    person = Person("Walker", {2, 0, 3});
    w.Frames(1);
  }

  // Knocks the person over with a push on the upper body and lets it settle.
  void FallWithPush(Vector3 push) {
    Rag(person).set_ragdolled(true);
    w.Frames(1);
    for (const char* bone : {"Skeleton/Hips/Spine/Chest", "Skeleton/Hips/Spine/Chest/Neck/Head"})
      person->transform().Find(bone)->gameObject().GetComponent<engine::Rigidbody>()->AddForce(
          push, engine::ForceMode::VelocityChange);
    w.Seconds(3);
  }

  GameObject* person = nullptr;
};

TEST_F(RagdollTest, SwitchingOnHandsTheBonesToPhysicsAndTheBodyFalls) {
  RagdollHelper& r = Rag(person);
  // These two sizes are asserted because the loops below would pass without checking anything if
  // the lists were empty.
  ASSERT_EQ(r.components.size(), 12u);
  ASSERT_EQ(r.colliders.size(), 12u);
  EXPECT_EQ(r.bodyParts.size(), 23u);  // the root, the skeleton object and 21 bones
  for (auto& rb : r.components) EXPECT_TRUE(rb->isKinematic);
  for (auto& c : r.colliders) EXPECT_FALSE(c->enabled());
  // The root body and the bones have opposite roles. While animated the root is dynamic and the
  // bones are kinematic with their colliders off; set_ragdolled(true) swaps this, so the root does
  // not fight the bones.
  EXPECT_FALSE(r.m_rigidbody->isKinematic);

  r.set_ragdolled(true);
  EXPECT_TRUE(r.ragdolled());
  EXPECT_EQ(r.state, RagdollState::ragdolled);
  for (auto& rb : r.components) EXPECT_FALSE(rb->isKinematic);
  for (auto& c : r.colliders) EXPECT_TRUE(c->enabled());
  EXPECT_TRUE(r.m_rigidbody->isKinematic);
  EXPECT_FALSE(r.enemy_collider->enabled());
  EXPECT_FALSE(r.anim->enabled());
  EXPECT_FALSE(r.enemy_script->enabled());
  EXPECT_EQ(person->layer(), engine::LayerMask::NameToLayer("RagdollLayer"));
  EXPECT_FLOAT_EQ(r.anim->GetLayerWeight(1), 0.0f);
  EXPECT_FLOAT_EQ(r.anim->GetLayerWeight(2), 0.0f);
  EXPECT_FLOAT_EQ(r.agent->speed, 0.0f);

  w.Seconds(3);
  // Lying on the ground, still in one piece.
  EXPECT_LT(Hips(person).position().y, 0.45f);
  EXPECT_GT(Hips(person).position().y, 0.0f);
  engine::Transform* head = person->transform().Find("Skeleton/Hips/Spine/Chest/Neck/Head");
  EXPECT_LT(head->position().y, 0.5f);
  EXPECT_LT(Vector3::Distance(head->position(), Hips(person).position()), 0.8f);
  for (auto* j : person->GetComponentsInChildren<engine::CharacterJoint>()) {
    ASSERT_TRUE(j->connectedBody);
    Vector3 anchor = j->transform().TransformPoint(j->anchor);
    EXPECT_LT(Vector3::Distance(anchor, j->transform().position()), 0.1f) << j->gameObject().name();
  }
}

TEST_F(RagdollTest, GettingUpMovesTheRootUnderTheBodyAndBlendsTheHipsBack) {
  RagdollHelper& r = Rag(person);
  // Read before the fall, in local space, as the standing pose that the end of the blend has to
  // restore wherever the root ends up.
  const Vector3 rest_hips = Hips(person).localPosition();
  FallWithPush({0, 0, 2});
  const Vector3 fallen_hips = Hips(person).position();
  ASSERT_LT(fallen_hips.y, 0.45f);

  r.set_ragdolled(false);
  EXPECT_EQ(r.state, RagdollState::blendToAnim);
  EXPECT_TRUE(r.ragdolled());  // still down while getting up
  EXPECT_NEAR(r.ragdollingEndTime, w.time.time, 1e-4);
  // The call lifts the root to the search height, and the next frame lowers it onto the ground.
  // The root's height is therefore not meaningful between the two.
  EXPECT_FLOAT_EQ(person->transform().position().y, RagdollHelper::kGroundSearchHeight);
  EXPECT_TRUE(r.enemy_collider->enabled());
  for (auto& rb : r.components) EXPECT_TRUE(rb->isKinematic);
  EXPECT_TRUE(r.anim->enabled());
  EXPECT_EQ(Vector3::Distance(r.ragdolledHipPosition, fallen_hips), 0.0f);

  // Writing false again, or true, during the blend changes nothing.
  const float end = r.ragdollingEndTime;
  w.Frames(1);
  r.set_ragdolled(false);
  r.set_ragdolled(true);
  EXPECT_EQ(r.state, RagdollState::blendToAnim);
  EXPECT_FLOAT_EQ(r.ragdollingEndTime, end);
  EXPECT_LT(person->transform().position().y, 1.0f);

  // The root stands on the ground under the fallen hips; the hips start where they lay.
  EXPECT_NEAR(person->transform().position().y, 0.0f, 1e-3);
  EXPECT_NEAR(person->transform().position().x, fallen_hips.x, 1e-3);
  EXPECT_NEAR(person->transform().position().z, fallen_hips.z, 1e-3);
  // The root has jumped under the body by now, yet the hips are within a millimetre of where they
  // lay, so the move of the root is not visible on the body.
  EXPECT_LT(Vector3::Distance(Hips(person).position(), fallen_hips), 1e-3);

  w.Seconds(0.3f);  // half way: between lying and standing
  EXPECT_EQ(r.state, RagdollState::blendToAnim);
  EXPECT_GT(Hips(person).position().y, fallen_hips.y + 0.05f);
  // The 5 cm margins on both sides tell a real blend from a pose that has stayed down or has
  // snapped straight to standing.
  EXPECT_LT(Hips(person).position().y, rest_hips.y - 0.05f);

  w.Seconds(0.3f);
  EXPECT_EQ(r.state, RagdollState::animated);
  EXPECT_FALSE(r.ragdolled());
  // The local position is compared, as the root now stands at a different place than before the
  // fall.
  EXPECT_LT(Vector3::Distance(Hips(person).localPosition(), rest_hips), 1e-4);
  EXPECT_EQ(person->layer(), engine::LayerMask::NameToLayer("Enemy"));
  EXPECT_TRUE(r.enemy_script->enabled());
  EXPECT_FALSE(r.m_rigidbody->isKinematic);
  EXPECT_FALSE(r.anim->GetBool("GetUpFromBack"));
  EXPECT_FALSE(r.anim->GetBool("GetUpFromBelly"));
  // The upper layers come back 2.1 s after standing.
  EXPECT_FLOAT_EQ(r.anim->GetLayerWeight(1), 0.0f);
  // The arm and upper layers were set to weight 0 when the ragdoll went on, and they stay there
  // through the blend, so this wait is counted from the standing state and not from the get-up.
  w.Seconds(2.2f);
  EXPECT_FLOAT_EQ(r.anim->GetLayerWeight(1), 1.0f);
  EXPECT_FLOAT_EQ(r.anim->GetLayerWeight(2), 1.0f);
}

TEST_F(RagdollTest, TheGetUpIsChosenFromTheWayTheHipsFace) {
  struct Case {
    const char* name;
    // The person is placed without rotation and faces +z, so a push along +z lands it on its face
    // and one along -z on its back.
    Vector3 push;
    const char* get_up;
    const char* other;
  };
  for (const Case& c :
       {Case{"pushed forward, face down", {0, 0, 3}, "GetUpFromBelly", "GetUpFromBack"},
        Case{"pushed back, face up", {0, 0, -3}, "GetUpFromBack", "GetUpFromBelly"}}) {
    SCOPED_TRACE(c.name);
    GameObject* p = Person(c.name, {-4, 0, -4});
    w.Frames(1);
    // FallWithPush acts on the member, so the new person takes its place for the call. The second
    // swap puts the first person back and leaves p pointing at the fallen one.
    std::swap(person, p);
    FallWithPush(c.push);
    std::swap(person, p);
    RagdollHelper& r = Rag(p);
    r.set_ragdolled(false);
    EXPECT_TRUE(r.anim->GetBool(c.get_up));
    EXPECT_FALSE(r.anim->GetBool(c.other));
    // The bool is set at once, but the animator's state follows when it updates, so the state can
    // be checked only after stepping.
    w.Frames(2);
    // The animator takes the get-up state at its next update.
    EXPECT_EQ(r.anim->currentState(),
              std::string(c.get_up) == "GetUpFromBack" ? "StandUpFromBack" : "StandUpFromBelly");
    p->SetActive(false);
  }
}

// Each case lies at its own spot of one street: a wall at x = 30, a trigger zone at x = 45.
class GroundSearch : public Street {};

TEST_F(GroundSearch, TheRootGoesOntoTheHighestSolidHitBelowTheBody) {
  Load(R"({"name": "Wall", "position": [30, 2, 0],
           "components": [{"type": "BoxCollider", "size": [1, 4, 1]}]},
          {"name": "Zone", "position": [45, 1, 0],
           "components": [{"type": "BoxCollider", "size": [3, 2, 3], "isTrigger": true}]})");
  struct Case {
    const char* name;
    // The wall's top is at 2 + 4 / 2 = 4, and hips at 0.3 inside it still send the root up there,
    // so the search comes from above and not from the hips. The zone's top at 2 is passed over
    // because it is a trigger.
    Vector3 hips;  // where the fallen hips lie
    // The ground slab reaches 100 m out from the origin, so the case at 500 finds nothing to stand
    // on and the root falls back to a height of 0.
    float root_y;
  };
  const Case cases[] = {
      {"on the ground", {0, 0.15f, 0}, 0.0f},   {"sunk under the ground", {15, -1.5f, 0}, 0.0f},
      {"inside a wall", {30, 0.3f, 0}, 4.0f},   {"under a trigger zone", {45, 0.15f, 0}, 0.0f},
      {"off the map", {500, 0.15f, 500}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The root starts 0.5 and 0.7 m beside the hips, so the x check fails if the root is not moved
    // under them.
    GameObject* p = Person(c.name, {c.hips.x - 0.5f, 0, c.hips.z + 0.7f});
    w.Frames(1);
    RagdollHelper& r = Rag(p);
    r.set_ragdolled(true);
    // Placed by hand between the two calls with no frame in between, so physics has no chance to
    // shift the hips and each case searches from exactly the listed spot.
    Hips(p).set_position(c.hips);
    r.set_ragdolled(false);
    w.Frames(1);
    EXPECT_NEAR(p->transform().position().y, c.root_y, 1e-3);
    EXPECT_NEAR(p->transform().position().x, c.hips.x, 1e-3);
    p->SetActive(false);
  }
}

// A car (its body collider two levels under the root, as on the city's cars) or the robot ball
// driven at a person standing at the origin.
class Impact : public Street {
 protected:
  // Builds a car 5 m behind the person and sends it along z. Gravity is off and its own driving
  // script is disabled, so the set velocity is all that moves it. With a box 4 m long the front
  // starts 3 m away, which takes about 0.3 s at speed 10. The x also goes into the name, so
  // several cars can be told apart.
  void Drive(const char* tag, float speed, bool ball = false, float x = 0) {
    const std::string at = std::to_string(static_cast<int>(x));
    // Only the first call lays the ground.
    const bool ground = !w.Find("Ground");
    std::string shape = ball ? R"({"type": "SphereCollider", "radius": 0.5})"
                             : R"({"type": "BoxCollider", "size": [2, 1.2, 4]})";
    Load(std::string(R"({"name": "Car)") + at + R"(", "tag": ")" + tag + R"(", "position": [)" +
             at + R"(, 0.9, -5], "components": [
              {"type": "Rigidbody", "mass": 1500, "useGravity": false},
              {"type": "main_car_ai_script", "enabled": false}],
            "children": [{"name": "Body", "children": [{"name": "Collider", "tag": ")" +
             tag + R"(", "components": [)" + shape + "]}]}]}",
         ground);
    // Replaces the member, so an earlier person is no longer reachable through it; a test that
    // calls Drive in a loop switches the old one off first.
    person = Person("Walker", {x, 0, 0});
    w.Frames(1);
    car = w.Find("Car" + at)->GetComponent<engine::Rigidbody>();
    // Set after the frame, so a test can still change the person before the car has moved.
    car->set_velocity({0, 0, speed});
  }
  // Steps until the person is knocked over; the game time of the hit, or -1.
  double UntilKnockedOver(float limit = 2.0f) {
    // Counts frames at 60 a second, so the default limit of 2 s allows 120 steps.
    for (int i = 0; i < limit * 60; ++i) {
      w.Frames(1);
      if (Rag(person).ragdolled()) return w.time.time;
    }
    // Negative because game time never is, so callers test for a hit with "> 0" and for a miss
    // with "< 0".
    return -1.0;
  }

  GameObject* person = nullptr;
  engine::Rigidbody* car = nullptr;
};

TEST_F(Impact, ACarKnocksAPersonOverAndTheDamageByItsSpeedComesLater) {
  struct Case {
    // Below the deadly range the damage is 1.5 times the speed: 10 gives 15 and 20 gives 30. At 35
    // the rule would give 52.5, but the hit takes the full 100 and waits 5 s instead of 3.
    float speed;
    int32_t damage;
    float delay;
  };
  float x = 0;
  for (const Case& c : {Case{10, 15, 3}, Case{20, 30, 3}, Case{35, 100, 5}}) {
    SCOPED_TRACE("speed " + std::to_string(c.speed));
    // Each case gets its own lane at x = 20, 40 and 60, clear of what the earlier ones left in the
    // street.
    Drive("AI_Cars", c.speed, false, x += 20);
    const double hit = UntilKnockedOver();
    ASSERT_GT(hit, 0.0);
    EXPECT_FALSE(person->GetComponent<EnemySubscribe>()->enabled());
    EXPECT_TRUE(w.Service<engine::AudioService>().PlayedClip("human_collide_car"));
    // Stops 0.2 s short of the delay, where the health must be untouched, and the 0.4 s below ends
    // 0.2 s past it. The damage has to fall inside that window.
    w.Seconds(static_cast<float>(c.delay - 0.2f));
    EXPECT_EQ(Health(person).health, 100);
    EXPECT_EQ(Rag(person).state, RagdollState::ragdolled);
    w.Seconds(0.4f);
    EXPECT_EQ(Health(person).health, 100 - c.damage);
    if (c.damage < 100) {
      EXPECT_EQ(Rag(person).state, RagdollState::blendToAnim);  // a survivor gets up
      w.Seconds(1);
      EXPECT_EQ(Rag(person).state, RagdollState::animated);
      EXPECT_TRUE(person->activeSelf());
    } else {
      EXPECT_EQ(Rag(person).state, RagdollState::ragdolled);  // the dead stay down
      // The dead are switched off 2 s after the damage arrives, not after the collision.
      w.Seconds(2.1f);
      EXPECT_FALSE(person->activeSelf());
    }
    w.Find("Car" + std::to_string(static_cast<int>(x)))->SetActive(false);
    person->SetActive(false);
  }
}

TEST_F(Impact, TheRobotBallKillsAtOnce) {
  Drive("player_football", 8, /*ball=*/true);
  ASSERT_GT(UntilKnockedOver(), 0.0);
  // Read with no wait after the knock-over, unlike the car's damage, which takes seconds to
  // arrive.
  EXPECT_LE(Health(person).health, 0);
  EXPECT_TRUE(w.Service<engine::AudioService>().PlayedClip("human_collide_car"));
  w.Seconds(2.1f);
  EXPECT_FALSE(person->activeSelf());
}

TEST_F(Impact, ASlowCarDoesNotKnockAPersonOver) {
  Drive("AI_Cars", 5);
  // In 1.5 s the car covers 7.5 m, well past the person 3 m ahead of its front. A miss therefore
  // means that contact was made and judged too slow, not that the car fell short.
  EXPECT_LT(UntilKnockedOver(1.5f), 0.0);
  EXPECT_EQ(Health(person).health, 100);
}

TEST_F(Impact, APersonWithoutBehaviourIgnoresAFastCar) {
  Drive("AI_Cars", 20);
  // Removed after Drive and before the next step, so the person was set up normally and loses its
  // behaviour just ahead of the impact. At speed 20 the car is known to knock down a person who
  // still has it.
  w.DestroyImmediate(person->GetComponent<EnemySubscribe>());
  EXPECT_LT(UntilKnockedOver(1.0f), 0.0);
  EXPECT_EQ(Health(person).health, 100);
}

// The player, with the controller's health, knocked over by a fast body that is not a person.
class PlayerImpact : public Impact {
 protected:
  // Turns the person from Drive into the player, so it has to be called after Drive. The frame it
  // runs moves a car of speed 20 by 0.33 m, which leaves most of the 3 m gap.
  void MakePlayer(float health) {
    w.Service<platform::PlatformService>();
    person->set_tag("Player");
    auto* c = support::AddCompletePlayer(*person);
    c->player_health = health;
    w.Frames(1);
  }
};

TEST_F(PlayerImpact, APlayerHitByAFastCarLosesFiveHealthAndStandsUpThreeSecondsLater) {
  Drive("AI_Cars", 20);
  MakePlayer(100);
  auto* c = person->GetComponent<Player_Tps_Controller>();
  const double hit = UntilKnockedOver();
  ASSERT_GT(hit, 0.0);
  // The player's loss is taken at the moment of the hit and is a flat 5, where another person
  // would lose 30 at this speed after 3 s. The same value at the end shows that no delayed damage
  // follows.
  EXPECT_FLOAT_EQ(c->player_health, 95.0f);
  w.Seconds(2.8f);
  EXPECT_EQ(Rag(person).state, RagdollState::ragdolled);
  w.Seconds(0.4f);
  // Asks just that the ragdoll state has ended, since the player may be anywhere in the get-up
  // blend at this point.
  EXPECT_NE(Rag(person).state, RagdollState::ragdolled);
  w.Seconds(1);
  EXPECT_EQ(Rag(person).state, RagdollState::animated);
  EXPECT_EQ(person->layer(), engine::LayerMask::NameToLayer("Player"));
  EXPECT_FLOAT_EQ(c->player_health, 95.0f);
}

TEST_F(PlayerImpact, APlayerKilledByTheHitStaysDown) {
  Drive("AI_Cars", 20);
  MakePlayer(4);
  ASSERT_GT(UntilKnockedOver(), 0.0);
  EXPECT_FLOAT_EQ(w.time.timeScale, 0.0f);  // the revive offer is up
  // The hit stopped the game clock, and the wait below needs it running. Four seconds go past the
  // 3 s after which a surviving player would stand up.
  w.time.timeScale = 1.0f;
  w.Seconds(4);
  EXPECT_EQ(Rag(person).state, RagdollState::ragdolled);
}

TEST_F(PlayerImpact, APersonRunningIntoThePlayerDoesNotKnockItOver) {
  // The same body at the same speed as in the tests above, with a person's tag in place of the
  // car's, so the tag decides that the player stays up.
  Drive("Enemy_Civilian", 20);
  MakePlayer(100);
  EXPECT_LT(UntilKnockedOver(1.0f), 0.0);
}

}  // namespace
}  // namespace health_test
