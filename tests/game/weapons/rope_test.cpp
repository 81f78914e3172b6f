// The rope on a small test range: a camera looking north at a wall 30 m away, the crosshair on
// it, a player beside the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "game/health/ragdoll_helper.h"
#include "game/weapons/raycast_line_rend.h"
#include "game/weapons/rope.h"
#include "game/weapons/rope_functionality.h"

namespace {

using engine::Vector3;

class RopeRange : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    cam = world.CreateGameObject("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cross = world.CreateGameObject("Crosshair");
    cross->transform().set_position({0, 0, 70});
    engine::GameObject* wall = world.CreateGameObject("Wall");
    wall->transform().set_position({0, 0, 30});
    wall->AddComponent<engine::BoxCollider>()->size = {60, 20, 1};
    player = world.CreateGameObject("Player");
    player->transform().set_position({1, -1, 0});
    body = player->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    player->AddComponent<engine::Animator>();
    // The hand starts far ahead of the character: arrival is the character's.
    hand = world.CreateGameObject("Hand");
    hand->transform().set_position({0, 0, 29});
    engine::GameObject* rope_go = world.CreateGameObject("Rope", &player->transform());
    rope = rope_go->AddComponent<ropeFunctionality>();
    rope->player = &player->transform();
    rope->playerAnimation = player->GetComponent<engine::Animator>();
    rope->playerRigidbody = body;
    rope->tp_character = player;
    rope->playerHand = &hand->transform();
    rope->crossHair = &cross->transform();
    rope->lineRenderer = rope_go->AddComponent<engine::LineRenderer>();
    rope->layerMask = ~0;
    rope->playerJump = 250.0f;
    Seconds(0.1f);
  }
  void TearDown() override { engine::Log::Reset(); }
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(std::lround(s * 60.0f)); i < n; ++i)
      world.Step(1.0f / 60.0f);
  }
  Vector3 At() const { return player->transform().position(); }

  engine::World world;
  engine::GameObject* cam = nullptr;
  engine::GameObject* cross = nullptr;
  engine::GameObject* player = nullptr;
  engine::GameObject* hand = nullptr;
  engine::Rigidbody* body = nullptr;
  ropeFunctionality* rope = nullptr;
};

TEST_F(RopeRange, StartsHiddenAndOnlyTheFirstRopeIsTheInstance) {
  EXPECT_EQ(ropeFunctionality::instance.get(), rope);
  EXPECT_FALSE(rope->lineRenderer->enabled());
  EXPECT_FALSE(rope->isRendering);
  auto* second = world.CreateGameObject("Second")->AddComponent<ropeFunctionality>();
  EXPECT_NE(ropeFunctionality::instance.get(), second);
}

// The pull waits 0.7 s from the first hold, follows the latest point under the crosshair, and
// ends when the character (not the hand) is within 1.5 units of it.
TEST_F(RopeRange, PullWaitsThenFollowsTheCrosshairToTheWall) {
  rope->startRope();
  Seconds(1.0f / 60.0f);
  ASSERT_TRUE(rope->isRendering);
  EXPECT_NEAR(rope->hit_point.z, 29.5f, 1e-3f);
  EXPECT_TRUE(rope->lineRenderer->enabled());
  EXPECT_TRUE(rope->lineRenderer->GetPosition(0) == hand->transform().position());
  EXPECT_GT(rope->distance, 1.5f) << "the hand is at the wall, the character is not";
  Seconds(0.6f);
  EXPECT_TRUE(At() == Vector3(1, -1, 0)) << "no pull before 0.7 s";
  Seconds(0.2f);
  EXPECT_GT(At().z, 1.0f);
  // The crosshair moves right: the rope holds on where it now points.
  cross->transform().set_position({14, 0, 70});
  Seconds(1.0f / 60.0f);
  EXPECT_NEAR(rope->hit_point.x, 6.0f, 0.1f);
  const Vector3 before = At();
  Seconds(1.0f / 60.0f);
  const Vector3 step = At() - before;
  const Vector3 toward = (rope->hit_point - before).normalized();
  EXPECT_GT(Vector3::Dot(step.normalized(), toward), 0.999f);
  EXPECT_NEAR(step.magnitude(), 1.0f, 0.01f) << "60 units a second";
  Seconds(1.0f);
  EXPECT_FALSE(rope->isRendering);
  EXPECT_FLOAT_EQ(rope->speed, 0.0f);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(rope->lineRenderer->enabled());
  EXPECT_LE((rope->hit_point - At()).magnitude(), 1.5f);
  EXPECT_GT(Vector3::Dot(player->transform().forward(), Vector3(0, 0, 1)), 0.999f)
      << "facing the wall";
}

TEST_F(RopeRange, AtNothingTheRopeEndsOnItsFirstFrame) {
  cross->transform().set_position({0, 70, 10});  // the sky, above the wall
  rope->startRope();
  Seconds(1.0f / 60.0f);
  EXPECT_FALSE(rope->isRendering);
  EXPECT_FALSE(rope->lineRenderer->enabled());
  Seconds(1.0f);
  EXPECT_TRUE(At() == Vector3(1, -1, 0));
}

// A ragdolled character has its standing collider off; a throw that lands then would make its
// body dynamic and drop it through the ground.
TEST_F(RopeRange, AThrowThatLandsWhileRagdolledComesToNothing) {
  auto* ragdoll = player->AddComponent<RagdollHelper>();
  Seconds(1.0f / 60.0f);  // its start-up
  ragdoll->state = RagdollState::ragdolled;
  body->isKinematic = true;
  rope->startRope();
  Seconds(1.0f);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(rope->isRendering);
  EXPECT_FALSE(rope->lineRenderer->enabled());
  EXPECT_TRUE(At() == Vector3(1, -1, 0));
}

TEST_F(RopeRange, JumpFromWallPushesBackAlongTheRopesBackward) {
  rope->startRope();
  Seconds(2.0f);
  ASSERT_TRUE(body->isKinematic);
  rope->jumpFromWall();
  Seconds(0.1f);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_NEAR(body->velocity().z, -5.0f, 0.1f) << "250 over one step of 0.02 s";
  EXPECT_FALSE(rope->isRendering);
}

// The aiming hand: toward the wall at 0.1 units a frame while a hit holds it; with nothing
// under the crosshair out to its fallback point, then back home to rest.
TEST_F(RopeRange, AimingHandGoesOutAndComesBack) {
  engine::GameObject* aim = world.CreateGameObject("AimHand");
  engine::GameObject* rest = world.CreateGameObject("Rest");
  engine::GameObject* away = world.CreateGameObject("Away");
  away->transform().set_position({0, 0, 3});
  auto* h = aim->AddComponent<RaycastLineRend>();
  h->handAim = &aim->transform();
  h->crossHair = &cross->transform();
  h->returnHand = &rest->transform();
  h->moveWoStick = &away->transform();
  h->layerMask = ~0;
  Seconds(1.0f / 60.0f);
  h->isRendering = true;
  Seconds(10.0f / 60.0f);
  EXPECT_TRUE(h->goStick);
  EXPECT_NEAR(aim->transform().position().z, 1.0f, 1e-3f);

  h->chk2();
  aim->transform().set_position(Vector3());
  cross->transform().set_position({0, 70, 10});  // the sky
  h->isRendering = true;
  Seconds(0.15f);
  EXPECT_TRUE(h->FwdWOstick);
  EXPECT_GT(aim->transform().position().z, 0.5f);
  Seconds(1.0f);
  EXPECT_FALSE(h->FwdWOstick || h->moveBack || h->goStick || h->isRendering);
  EXPECT_LT(aim->transform().position().magnitude(), 0.5f) << "back near its rest";
}

// The coil line joins its anchor and the player, wherever they go.
TEST(RopeLine, JoinsTheAnchorAndThePlayer) {
  engine::World world;
  engine::GameObject* player = world.CreateGameObject("Player");
  engine::GameObject* anchor = world.CreateGameObject("Anchor");
  anchor->transform().set_position({0, 2, 0});
  // Built switched off: the line reads its two ends when it wakes.
  auto* line_go = world.CreateGameObject("Line");
  line_go->SetActive(false);
  auto* line = line_go->AddComponent<engine::LineRenderer>();
  auto* rope = line_go->AddComponent<Rope>();
  rope->player = &player->transform();
  rope->end = &anchor->transform();
  rope->rope = line;
  line_go->SetActive(true);
  ASSERT_EQ(rope->ropePositions.size(), 2u);
  player->transform().set_position({5, 0, 5});
  anchor->transform().set_position({1, 3, 1});
  world.Step(1.0f / 60.0f);
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_TRUE(line->GetPosition(0) == Vector3(1, 3, 1));
  EXPECT_TRUE(line->GetPosition(1) == Vector3(5, 0, 5));
}

}  // namespace
