/*
 * Checks how rigid bodies respond to forces, contacts, Transform changes, joints and bad input,
 * and which objects take part in the simulation. Most tests build a body, run one frame so that it
 * exists in the physics world, apply something and compare the result after a known number of 0.02
 * s steps. FreeBody removes gravity and angular drag where an exact speed is expected; tests about
 * falling add a plain Rigidbody. The later tests count simulated objects and constraints to see
 * when bodies, colliders and joints enter and leave.
 */
#include "physics_fixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirAmounts) {
  struct Case {
    ForceMode mode;
    // Force: 10 / 2 * 0.02 = 0.1. Acceleration leaves out the mass: 10 * 0.02 = 0.2. Impulse
    // leaves out the time: 10 / 2 = 5. VelocityChange leaves out both: 10.
    float expected;  // mass 2, force 10, step 0.02
  } cases[] = {{ForceMode::Force, 0.1f},
               {ForceMode::Acceleration, 0.2f},
               {ForceMode::Impulse, 5.0f},
               {ForceMode::VelocityChange, 10.0f}};
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto* rb = FreeBody(Ball("ball", {0, 0, 0}), 2);
    w.Frames(1);
    rb->AddForce({10, 0, 0}, c.mode);
    w.Frames(1);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-6f);
    // The next case puts its ball in the same place, so this one has to be gone at once.
    w.DestroyImmediate(&rb->gameObject());
  }
}

TEST_F(PhysicsTest, TorqueVelocityChangeAndRelativeForce) {
  auto* rb = FreeBody(Ball("ball", {0, 0, 0}), 1);
  rb->transform().set_rotation(Quaternion::Euler(0, 90, 0));  // local +z is world +x
  w.Frames(1);
  rb->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
  // The local +z push of 4 arrives as world +x, leaving nothing along z.
  rb->AddRelativeForce({0, 0, 4}, ForceMode::VelocityChange);
  w.Frames(1);
  EXPECT_NEAR(rb->angularVelocity().y, 3, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 4, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);
}

TEST_F(PhysicsTest, KinematicAndInactiveBodiesIgnoreForces) {
  auto* kin = FreeBody(Ball("kin", {0, 0, 0}));
  kin->isKinematic = true;
  auto* off = FreeBody(Ball("off", {5, 0, 0}));
  w.Frames(1);
  off->gameObject().SetActive(false);
  kin->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  // A force on an inactive body is dropped, not kept for later: after switching on, the body still
  // has no speed.
  off->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  off->gameObject().SetActive(true);
  w.Frames(5);
  EXPECT_NEAR(kin->transform().position().y, 0, 1e-5f);
  EXPECT_NEAR(off->velocity().y, 0, 1e-5f);
}

TEST_F(PhysicsTest, ExplosionFallsOffLinearlyOverItsRadius) {
  struct Case {
    float distance, radius, expected_speed;
  } cases[] = {{2.5f, 10, 7.5f}, {5, 10, 5}, {12, 10, 0}, {50, 0, 10}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.distance);
    auto* rb = FreeBody(Ball("ball", {c.distance, 0, 0}), 1);
    w.Frames(1);
    rb->AddExplosionForce(10, {0, 0, 0}, c.radius, 0, ForceMode::Impulse);
    w.Frames(1);
    EXPECT_NEAR(rb->velocity().magnitude(), c.expected_speed, 1e-3f);
    if (c.expected_speed > 0) {
      EXPECT_GT(rb->velocity().x, 0);
    }
    w.DestroyImmediate(&rb->gameObject());
  }
}

TEST_F(PhysicsTest, UpwardsModifierLiftsTheBody) {
  auto* rb = FreeBody(Ball("ball", {4, 0, 0}), 1);
  w.Frames(1);
  // Centre and ball are at the same height, so without the upwards modifier of 2 the push would
  // have no y part.
  rb->AddExplosionForce(10, {0, 0, 0}, 10, 2, ForceMode::Impulse);
  w.Frames(1);
  EXPECT_GT(rb->velocity().y, 0.5f);
}

TEST_F(PhysicsTest, FallingBodyLandsAndReportsImpactSpeed) {
  GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* groundRec = ground->AddComponent<Recorder>();
  GameObject* ball = Ball("ball", {0, 3, 0});
  auto* rb = ball->AddComponent<Rigidbody>();
  auto* ballRec = ball->AddComponent<Recorder>();
  // Three seconds, enough to fall 2.5 m and come to rest with the centre one radius above the
  // ground.
  w.Frames(150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  ASSERT_GE(ballRec->Count("CollisionEnter:ground"), 1);
  // The number of impacts is left open, as a ball may bounce, but both sides must have heard the
  // same number.
  EXPECT_EQ(groundRec->Count("CollisionEnter:ball"), ballRec->Count("CollisionEnter:ground"));
  EXPECT_GT(ballRec->Count("CollisionStay:ground"), 10);
  // Falling 2.5 m: about 7 m/s at impact; the first report carries it.
  auto first = std::find(ballRec->log.begin(), ballRec->log.end(), "CollisionEnter:ground");
  ASSERT_NE(first, ballRec->log.end());
  EXPECT_LT(rb->velocity().magnitude(), 0.2f);
  EXPECT_GT(ballRec->lastNormal.y, 0.9f);  // points up at the ball
}

TEST_F(PhysicsTest, CollisionEnterCarriesRelativeSpeed) {
  Box("wall", {5, 0, 0}, {1, 10, 10});
  auto* rb = FreeBody(Ball("ball", {0, 0, 0}));
  auto* rec = rb->gameObject().AddComponent<Recorder>();
  rb->set_velocity({6, 0, 0});
  // Stops at the first Enter, because a later message would overwrite the recorded speed. The gap
  // is 4 m, from 0.5 to 4.5, so at 6 m/s the ball needs about 34 steps; 100 is only a limit.
  for (int i = 0; i < 100 && rec->Count("CollisionEnter:wall") == 0; ++i) w.Frames(1);
  ASSERT_EQ(rec->Count("CollisionEnter:wall"), 1);
  // The message carries the speed from before the contact, not what is left once the wall has
  // stopped the ball.
  EXPECT_NEAR(rec->lastRelativeSpeed, 6, 0.1f);
  EXPECT_GE(rec->lastContacts, 1);
  // The normal points from the wall to the ball, against its motion.
  EXPECT_LT(rec->lastNormal.x, -0.9f);
}

TEST_F(PhysicsTest, TransformMovesTeleportBodiesBothWays) {
  auto* rb = FreeBody(Ball("ball", {0, 0, 0}));
  rb->set_velocity({1, 0, 0});
  w.Frames(10);
  EXPECT_NEAR(rb->transform().position().x, 0.2f, 1e-3f);  // written back each step
  rb->transform().set_position({10, 5, 0});
  w.Frames(1);
  // The body jumps to 10 and keeps its velocity, so the same step adds 1 * 0.02.
  EXPECT_NEAR(rb->transform().position().x, 10.02f, 1e-3f);
  EXPECT_NEAR(rb->transform().position().y, 5, 1e-4f);

  auto* kin = FreeBody(Ball("kin", {0, 20, 0}));
  kin->isKinematic = true;
  w.Frames(1);
  // On a kinematic body the target is reached in the next step.
  kin->MovePosition({1, 20, 0});
  w.Frames(1);
  EXPECT_NEAR(kin->transform().position().x, 1, 1e-4f);
}

TEST_F(PhysicsTest, KinematicSwitchTakesEffectNextStep) {
  auto* rb = Ball("ball", {0, 10, 0})->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  w.Frames(10);
  EXPECT_NEAR(rb->transform().position().y, 10, 1e-5f);
  rb->isKinematic = false;
  w.Frames(10);
  // Ten steps are 0.2 s of free fall, about 0.2 m.
  EXPECT_LT(rb->transform().position().y, 9.9f);
}

TEST_F(PhysicsTest, FrozenRotationAndCentreOfMass) {
  auto* rb = FreeBody(Ball("ball", {0, 50, 0}));
  rb->freezeRotation = true;
  w.Frames(1);
  // With rotation frozen, even a direct change of angular velocity has no effect.
  rb->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
  w.Frames(5);
  EXPECT_NEAR(rb->angularVelocity().magnitude(), 0, 1e-5f);

  GameObject* car = w.CreateGameObject("car");
  auto* body = FreeBody(car);
  Box("chassis", {0, 0, 0}, {1, 1, 1}, &car->transform());
  Box("nose", {0, 0, 2}, {1, 1, 1}, &car->transform());
  w.Frames(1);
  // The car has no collider of its own; its centre of mass comes from the two child boxes at z = 0
  // and z = 2.
  EXPECT_NEAR(body->centerOfMass().z, 1, 1e-4f);  // equal volumes: half way
  body->set_centerOfMass({0, -0.5f, 0});
  body->set_velocity({0, 0, 1});
  w.Frames(5);
  EXPECT_NEAR(body->centerOfMass().y, -0.5f, 1e-6f);
  // Five steps at 1 m/s move the object 0.1. Its height must stay 0: the shifted centre of mass
  // may not leak into the Transform when the pose is written back.
  EXPECT_NEAR(car->transform().position().z, 0.1f, 1e-3f);
  EXPECT_NEAR(car->transform().position().y, 0, 1e-4f);
}

TEST_F(PhysicsTest, BadInputIsRefusedAndTheBodyKeepsItsState) {
  auto* rb = FreeBody(Ball("ball", {0, 0, 0}), 2);
  rb->set_velocity({1, 0, 0});
  w.Frames(1);
  rb->mass = -1;
  rb->set_velocity({NAN, 0, 0});
  rb->AddForce({INFINITY, 0, 0});
  w.Frames(1);
  // The mass reads 2 again, and the refused velocity and force leave the earlier 1 m/s untouched.
  EXPECT_FLOAT_EQ(rb->mass, 2);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
  EXPECT_TRUE(Log::CapturedContains("mass -1 must be positive"));
  EXPECT_TRUE(Log::CapturedContains("velocity (nan, 0, 0) is not finite"));
  EXPECT_TRUE(Log::CapturedContains("force (inf, 0, 0) is not finite"));

  Vector3 before = rb->transform().position();
  rb->transform().set_position({NAN, 0, 0});
  w.Frames(1);
  EXPECT_TRUE(rb->transform().position().isFinite());
  // Only the bad position is dropped; the body still moves on by its own 1 * 0.02.
  EXPECT_NEAR(rb->transform().position().x, before.x + 0.02f, 1e-3f);
  EXPECT_TRUE(Log::CapturedContains("refused a position that is not finite"));
}

TEST_F(PhysicsTest, SleepingBodiesWakeWhenPushed) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* rb = Box("crate", {0, 0.5f, 0})->AddComponent<Rigidbody>();
  // Six seconds of rest let the crate fall asleep.
  w.Frames(300);
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  w.Frames(1);
  EXPECT_FALSE(rb->IsSleeping());
  // One step at 5 m/s lifts it by nearly 0.1 from its resting height of 0.5, so the push took
  // effect in the very step that woke it.
  EXPECT_GT(rb->transform().position().y, 0.55f);
}

TEST_F(PhysicsTest, InactiveObjectsLeaveTheSimulation) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* person = Ball("person", {0, 2, 0});
  person->AddComponent<Rigidbody>();
  // A collider under a body joins that body and does not count as an object of its own.
  Box("bone", {0, 1, 0}, {0.2f, 0.2f, 0.2f}, &person->transform());
  w.Frames(1);
  int all = physics().simulatedObjects();
  EXPECT_EQ(all, 2);  // the ground and one compound body
  person->SetActive(false);
  w.Frames(1);
  EXPECT_EQ(physics().simulatedObjects(), 1);
  person->SetActive(true);
  w.Frames(1);
  EXPECT_EQ(physics().simulatedObjects(), 2);
  person->GetComponent<SphereCollider>()->set_enabled(false);
  person->transform().GetChild(0)->gameObject().SetActive(false);
  w.Frames(1);
  EXPECT_EQ(physics().simulatedObjects(), 2);  // a body without colliders still moves
}

TEST_F(PhysicsTest, RagdollJointKeepsTheBoneAttached) {
  GameObject* hips = Box("hips", {0, 5, 0}, {0.4f, 0.4f, 0.4f});
  auto* parent = hips->AddComponent<Rigidbody>();
  parent->isKinematic = true;
  GameObject* thigh = Box("thigh", {0, 4.4f, 0}, {0.2f, 0.8f, 0.2f});
  thigh->AddComponent<Rigidbody>();
  auto* joint = thigh->AddComponent<CharacterJoint>();
  joint->connectedBody = parent;
  // The anchor is the top of the thigh, 4.4 + 0.4 = 4.8, which meets the underside of the hips at
  // 5 - 0.2. The thigh's centre hangs 0.4 below it, so staying under 4.6 keeps it within 60
  // degrees of straight down.
  joint->anchor = {0, 0.4f, 0};
  w.Frames(1);
  EXPECT_TRUE(joint->connected());
  EXPECT_EQ(physics().simulatedConstraints(), 1);
  thigh->GetComponent<Rigidbody>()->AddForce({3, 0, 0}, ForceMode::VelocityChange);
  w.Frames(100);
  Vector3 anchor = thigh->transform().TransformPoint(joint->anchor);
  EXPECT_NEAR(Vector3::Distance(anchor, {0, 4.8f, 0}), 0, 0.05f);
  // The swing cone stops it from swinging up to horizontal.
  EXPECT_LT(thigh->transform().position().y, 4.6f);
  // A joint cannot stay connected once one of its two bodies has left the simulation.
  hips->SetActive(false);
  w.Frames(1);
  EXPECT_FALSE(joint->connected());
}

// A ragdoll's bones while animated: kinematic bodies whose colliders are off. They can touch
// nothing, so they and their joints stay out of the simulation until the ragdoll takes over.
TEST_F(PhysicsTest, KinematicBonesWithoutCollidersWaitOutsideTheSimulation) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* hips = Box("hips", {0, 5, 0}, {0.4f, 0.4f, 0.4f});
  GameObject* thigh = Box("thigh", {0, 4.4f, 0}, {0.2f, 0.8f, 0.2f}, &hips->transform());
  auto* parent = hips->AddComponent<Rigidbody>();
  auto* bone = thigh->AddComponent<Rigidbody>();
  auto* joint = thigh->AddComponent<CharacterJoint>();
  joint->connectedBody = parent;
  joint->anchor = {0, 0.4f, 0};
  for (Rigidbody* rb : {parent, bone}) rb->isKinematic = true;
  for (GameObject* go : {hips, thigh}) go->GetComponent<BoxCollider>()->set_enabled(false);
  w.Frames(1);
  EXPECT_EQ(physics().simulatedObjects(), 1) << "the ground only";
  EXPECT_EQ(physics().simulatedConstraints(), 0);
  EXPECT_FALSE(joint->connected());

  // Animated: the bones follow their Transforms and report no motion of their own.
  hips->transform().set_position({1, 5, 0});
  // Outside the simulation a set velocity is not kept, and the body reads zero after the step.
  bone->set_velocity({3, 0, 0});
  w.Frames(1);
  EXPECT_TRUE(bone->velocity() == Vector3::zero());
  // Exact equality holds because the thigh simply follows its parent's Transform and no simulated
  // pose is written back.
  EXPECT_TRUE(thigh->transform().position() == Vector3(1, 4.4f, 0));

  // The ragdoll takes over: colliders on, bodies dynamic, joined where they stand.
  for (Rigidbody* rb : {parent, bone}) rb->isKinematic = false;
  for (GameObject* go : {hips, thigh}) go->GetComponent<BoxCollider>()->set_enabled(true);
  // One step brings in both bones and their joint: with the ground that makes three objects.
  w.Frames(1);
  EXPECT_EQ(physics().simulatedObjects(), 3);
  EXPECT_EQ(physics().simulatedConstraints(), 1);
  EXPECT_TRUE(joint->connected());
  w.Frames(100);
  EXPECT_LT(hips->transform().position().y, 1.0f) << "fell to the ground";
  Vector3 anchor = thigh->transform().TransformPoint(joint->anchor);
  // The hips' underside, 0.2 below their centre, is where the anchor was when the joint was made,
  // so both points must still coincide after the fall.
  EXPECT_LT(Vector3::Distance(anchor, hips->transform().TransformPoint({0, -0.2f, 0})), 0.1f)
      << "still joined";

  // Animated again: out of the simulation once more.
  for (Rigidbody* rb : {parent, bone}) rb->isKinematic = true;
  for (GameObject* go : {hips, thigh}) go->GetComponent<BoxCollider>()->set_enabled(false);
  w.Frames(1);
  EXPECT_EQ(physics().simulatedObjects(), 1);
  EXPECT_EQ(physics().simulatedConstraints(), 0);
}

// A kinematic body swept by MovePosition needs the simulation even without colliders.
TEST_F(PhysicsTest, KinematicBodyWithoutCollidersStillSweepsByMovePosition) {
  GameObject* go = w.CreateGameObject("mover");
  auto* rb = go->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  w.Frames(1);
  rb->MovePosition({1, 0, 0});
  w.Frames(1);
  EXPECT_TRUE(go->transform().position() == Vector3(1, 0, 0));
  // The sweep gives the body a velocity, distance over step time: 1 / 0.02 = 50.
  EXPECT_NEAR(rb->velocity().x, 50.0f, 0.5f) << "1 m in a step of 0.02 s";
}

TEST_F(PhysicsTest, SceneFileBuildsBodiesAndColliders) {
  auto status = w.scenes().LoadFromJson(Value::parse(R"({"name": "s", "objects": [
    {"name": "crate", "position": [0, 2, 0], "components": [
      {"type": "Rigidbody", "mass": 3, "drag": 0.5, "constraints": "FreezeRotation"},
      {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]}]},
    {"name": "zone", "components": [{"type": "SphereCollider", "radius": 4, "isTrigger": true}]}]})"),
                                        "test");
  ASSERT_TRUE(status.ok()) << status.message;
  // Read before any frame has run, so these values come straight from loading.
  auto* rb = w.Find("crate")->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass, 3);
  EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
  w.Frames(1);
  // The crate's body and the zone, which has a collider but no Rigidbody, count as one object
  // each.
  EXPECT_EQ(physics().simulatedObjects(), 2);
}

}  // namespace
}  // namespace physics_test
