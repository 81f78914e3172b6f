// The orbit rig, the chase camera, the shake and the minimap clamp on small purpose-built scenes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/camera/camera_shake_effect_action.h"
#include "game/camera/car_cam.h"
#include "game/camera/clamped_inside_minimap.h"
#include "game/camera/free_look_cam.h"
#include "game/missions/tutorial_ingame.h"
#include "game/player/player_tps_controller.h"
#include "support/stepped_world.h"

namespace {

using engine::Vector3;

// Local angles are read on purpose: the rig's root has no parent, so its yaw is also its world
// heading, while the pivot's angles leave out the turn of the root above it.
float Yaw(const engine::Transform& t) {
  return t.localEulerAngles().y;
}
// Pitch in -180..180.
float Pitch(const engine::Transform& t) {
  // Euler angles come back as 0..360, so a tilt of 45 degrees upwards reads as 315 here and turns
  // into -45, which can be compared with m_TiltAngle directly.
  float x = t.localEulerAngles().x;
  return x > 180.0f ? x - 360.0f : x;
}

// A rig (root / Pivot / Main Camera) and a player to follow.
class Rig : public ::testing::Test {
 protected:
  // Builds the whole hierarchy but leaves it asleep. The player stands 10 m ahead on z, so the
  // progress of a follow shows as a z between 0 and 10.
  void SetUp() override {
    input = &engine::InputOf(world).AddSource<engine::ScriptedInput>();
    player = world.CreateGameObject("Player");
    player->set_tag("Player");
    player->transform().set_position({0, 0, 10});
    engine::GameObject* root = world.CreateGameObject("Rig");
    // Switched off before FreeLookCam is added, so that the component does not wake yet and a test
    // can still change its fields. The test calls Wake() once they are set.
    root->SetActive(false);
    pivot = world.CreateGameObject("Pivot", &root->transform());
    pivot->transform().set_localPosition({0, 1.6f, 0});
    engine::GameObject* cam = world.CreateGameObject("Main Camera", &pivot->transform());
    cam->set_tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    rig = root->AddComponent<FreeLookCam>();
  }
  void Wake() { rig->gameObject().SetActive(true); }

  support::SteppedWorld world;
  engine::ScriptedInput* input = nullptr;
  engine::GameObject* player = nullptr;
  engine::GameObject* pivot = nullptr;
  FreeLookCam* rig = nullptr;
};

TEST_F(Rig, FindsItsCameraAndPivotAndTheSharedReference) {
  Wake();
  EXPECT_EQ(rig->m_Pivot.get(), &pivot->transform());
  EXPECT_EQ(rig->m_Cam->gameObject().name(), "Main Camera");
  EXPECT_EQ(FreeLookCam::cam_script.get(), rig);
  EXPECT_FLOAT_EQ(rig->m_TurnSpeed, 1.5f);
  EXPECT_FLOAT_EQ(rig->m_TiltMax, 75.0f);
  EXPECT_FLOAT_EQ(rig->m_TiltMin, 45.0f);
  EXPECT_FLOAT_EQ(rig->distance, 5.0f);
}

// The angles grow by turn speed times axis in each frame: 1.5 * 1.0 * 10 frames gives a yaw of 15,
// and 1.5 * 0.5 * 10 gives a tilt of 7.5. A negative "Mouse Y" raises the tilt angle, so the sign
// flips on the way.
TEST_F(Rig, WithoutSmoothingTheRotationFollowsTheJoystickAtOnce) {
  rig->m_TurnSmoothing = 0.0f;
  Wake();
  input->HoldAxis("Mouse X", 1.0f);
  input->HoldAxis("Mouse Y", -0.5f);
  world.Frames(10);
  EXPECT_NEAR(rig->m_LookAngle, 15.0f, 1e-3f);
  EXPECT_NEAR(Yaw(rig->transform()), 15.0f, 1e-3f);
  EXPECT_NEAR(Pitch(pivot->transform()), 7.5f, 1e-3f);
}

// The same input aims at 15 degrees as in the test without smoothing. The bounds ask that the
// transform has begun to turn but has not caught up after ten frames.
TEST_F(Rig, SmoothingLagsBehindTheTarget) {
  rig->m_TurnSmoothing = 6.0f;
  Wake();
  input->HoldAxis("Mouse X", 1.0f);
  world.Frames(10);
  EXPECT_GT(Yaw(rig->transform()), 0.5f);
  EXPECT_LT(Yaw(rig->transform()), 14.0f);
}

// m_TiltMin is stored as a positive 45 but limits the angle at -45, so the allowed range is
// -45..75.
TEST_F(Rig, TiltAccumulatesButStaysWithinItsLimits) {
  rig->m_TurnSmoothing = 0.0f;
  Wake();
  struct Case {
    float y, tilt;
  } cases[] = {{1.0f, -45.0f}, {-1.0f, 75.0f}};
  for (const Case& c : cases) {
    input->ReleaseAll();
    input->HoldAxis("Mouse Y", c.y);
    // At 1.5 degrees a frame, 200 frames would cover 300 degrees. The second case starts from the
    // first one's -45 and needs 120 degrees, or 80 frames, to reach the other stop.
    world.Frames(200);
    EXPECT_FLOAT_EQ(rig->m_TiltAngle, c.tilt) << c.y;
    EXPECT_NEAR(Pitch(pivot->transform()), c.tilt, 1e-2f);
  }
}

TEST_F(Rig, VerticalAutoReturnTiltsByTheStickPosition) {
  rig->m_TurnSmoothing = 0.0f;
  rig->m_VerticalAutoReturn = true;
  Wake();
  struct Case {
    float y, tilt;
  } cases[] = {{0.5f, -22.5f}, {-0.5f, 37.5f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    input->ReleaseAll();
    input->HoldAxis("Mouse Y", c.y);
    world.Frames(3);
    EXPECT_FLOAT_EQ(rig->m_TiltAngle, c.tilt) << c.y;
  }
}

TEST_F(Rig, StandsStillAtTimeScaleZero) {
  rig->m_TurnSmoothing = 0.0f;
  Wake();
  // Set after Wake(), so the rig is fully running and it is the stopped clock alone that keeps the
  // held stick from turning it.
  world.time.timeScale = 0.0f;
  input->HoldAxis("Mouse X", 1.0f);
  world.Frames(5);
  EXPECT_FLOAT_EQ(rig->m_LookAngle, 0.0f);
}

// The rows with ManualUpdate form a pair: six frames alone must leave the rig at the origin, and
// one explicit call must move it. The mode is switched on a live rig, so it has to be looked up at
// each step and not once at the start.
TEST_F(Rig, FollowsInTheStepItsUpdateModeNames) {
  struct Case {
    UpdateType mode;
    bool manual_call;
    bool moves;
  } cases[] = {{UpdateType::FixedUpdate, false, true},
               {UpdateType::LateUpdate, false, true},
               {UpdateType::ManualUpdate, false, false},
               {UpdateType::ManualUpdate, true, true}};
  Wake();
  for (const Case& c : cases) {
    // One rig serves all the cases, so it goes back to the origin first. Otherwise the distance
    // covered by an earlier mode would pass for movement in this one.
    rig->transform().set_position(Vector3());
    rig->m_UpdateType = c.mode;
    world.Frames(6);
    if (c.manual_call) rig->ManualUpdate();
    const float z = rig->transform().position().z;
    EXPECT_EQ(z > 0.0f, c.moves) << static_cast<int>(c.mode);
    EXPECT_LT(z, 10.0f);  // a fraction of the way per step, never past the target
  }
}

TEST_F(Rig, AClearedTargetIsTheTaggedPlayerAgainAtTheNextFollowStep) {
  Wake();
  world.Frames(1);
  EXPECT_EQ(rig->m_Target.get(), &player->transform());
  // SetTarget does not look for the player itself. The reference is really empty after the call,
  // and the search by tag happens during the frames that follow.
  rig->SetTarget(nullptr);
  EXPECT_FALSE(rig->m_Target);
  world.Frames(3);
  EXPECT_EQ(rig->m_Target.get(), &player->transform());

  // Without auto-targeting an empty target stays empty and the rig stays put.
  rig->m_AutoTargetPlayer = false;
  rig->SetTarget(nullptr);
  // Taken after the target is cleared and compared exactly below, so even a tiny drift towards the
  // old target would fail.
  const Vector3 at = rig->transform().position();
  world.Frames(3);
  EXPECT_FALSE(rig->m_Target);
  EXPECT_EQ(rig->transform().position(), at);
}

// Here the rig itself, and not its pivot, carries the pitch of 20 degrees. It hangs behind an eye
// point 1 m above the player, at the full distance of 5 or closer when something on
// lineOfSightMask blocks the line.
TEST_F(Rig, CarFollowTrailsTheTargetAndIsPulledInByAWall) {
  rig->smooth = 0.0f;
  // With ManualUpdate the ordinary follow stays quiet during frames, so the position measured
  // below comes from the car follow that the static flag switches on.
  rig->m_UpdateType = UpdateType::ManualUpdate;
  rig->lineOfSightMask = engine::LayerMask::GetMask({"Default"});
  Wake();
  Player_Tps_Controller::switch_camera_towards_car = true;
  struct Case {
    const char* name;
    bool wall;
    float reach;
  } cases[] = {{"open road", false, 5.0f}, {"wall behind", true, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* wall = nullptr;
    if (c.wall) {
      wall = world.CreateGameObject("Wall");
      wall->AddComponent<engine::BoxCollider>()->size = {10, 10, 0.2f};
      // With the pitch of 20 degrees the line back from the eye meets it 2 m out.
      const float back = 2.0f * std::cos(20.0f * engine::Mathf::Deg2Rad);
      // The wall is 0.2 thick, hence the extra 0.1 to its centre. 2 * cos(20) is 1.879, so the
      // face towards the player lies at z = 8.121, and the slanted line reaches it after 1.879 /
      // cos(20) = 2 m.
      wall->transform().set_position({0, 5, 10 - back - 0.1f});
      // The wall was moved after its collider was added, so the physics side has to take over the
      // new place before a line of sight can hit it there.
      engine::Physics::SyncTransforms(world);
    }
    world.Frames(3);
    const Vector3 eye = player->transform().position() + Vector3(0, 1, 0);
    const Vector3 back = rig->transform().rotation() * Vector3::back();
    EXPECT_NEAR(Pitch(rig->transform()), 20.0f, 0.1f);
    const float reach = (rig->transform().position() - eye).magnitude();
    EXPECT_NEAR(reach, c.reach, c.wall ? 0.1f : 1e-3f);
    // Distance alone would also accept a camera at the wrong side. A dot product above 0.999 keeps
    // the offset within about 2.6 degrees of the rig's own backward direction.
    EXPECT_GT(Vector3::Dot((rig->transform().position() - eye).normalized(), back), 0.999f);
    if (wall) world.DestroyImmediate(wall);
  }
}

TEST_F(Rig, TurningTheCameraMovesTheTutorialOn) {
  engine::GameObject* tutorial = world.CreateGameObject("Tutorial");
  auto* t = tutorial->AddComponent<Tutorial_ingame>();
  Tutorial_ingame::tutorial_mode = true;
  rig->rotate_cam_guide = world.CreateGameObject("Guide");
  Wake();
  world.Frames(1);
  t->next_tutorial_requests = 0;  // its own start asks for the first step
  EXPECT_TRUE(rig->rotate_cam_guide->activeSelf());
  input->HoldAxis("Mouse X", 0.5f);
  // The stick stays held for two frames while the count below must be exactly 1, so the request is
  // made once for the turn and not once per frame.
  world.Frames(2);
  EXPECT_FALSE(rig->rotate_cam_guide->activeSelf());
  EXPECT_EQ(t->next_tutorial_requests, 1);
  EXPECT_FLOAT_EQ(t->last_next_tutorial_delay, 4.0f);
}

// ----- the chase camera -----

TEST(CarCamera, TrailsItsCarUnlessSwitchedOff) {
  support::SteppedWorld world;
  engine::GameObject* car = world.CreateGameObject("Car");
  car->transform().SetPositionAndRotation({0, 0, 0}, engine::Quaternion::Euler(0, 90, 0));
  engine::GameObject* cam = world.CreateGameObject("CarCam");
  auto* cc = cam->AddComponent<CarCam>();
  cc->target = &car->transform();
  cc->smooth = 0.0f;
  // The value 1 turns the following off and 0 turns it on. The exact comparisons below show that
  // in the off state neither the position nor the rotation is written.
  cc->Switch = 1;
  cam->transform().set_position({3, 3, 3});
  world.Frames(10);
  EXPECT_EQ(cam->transform().position(), Vector3(3, 3, 3));
  EXPECT_EQ(cam->transform().eulerAngles(), Vector3());

  cc->Switch = 0;
  world.Frames(3);
  EXPECT_NEAR(cam->transform().eulerAngles().y, 90.0f, 0.1f);
  const Vector3 eye(0, 1, 0);
  EXPECT_NEAR((cam->transform().position() - eye).magnitude(), 5.0f, 1e-3f);
  EXPECT_LT(cam->transform().position().x, -4.0f);  // behind a car facing east

  // Something in the way pulls it in.
  cc->lineOfSightMask = engine::LayerMask::GetMask({"Default"});
  engine::GameObject* wall = world.CreateGameObject("Wall");
  wall->AddComponent<engine::BoxCollider>()->size = {0.2f, 10, 10};
  // The face towards the car is at x = -1.9. A level line would meet it after 1.9 m and a tilted
  // one somewhat later, which is why the check accepts a range and not one value.
  wall->transform().set_position({-2, 0, 0});
  engine::Physics::SyncTransforms(world);
  const Vector3 back = cam->transform().rotation() * Vector3::back();
  // Called directly with no frame in between, so the camera is still at its full distance and the
  // result is purely the shortened reach for this eye and direction.
  const float reach = cc->AdjustLineOfSight(eye, back);
  EXPECT_GT(reach, 1.5f);
  EXPECT_LT(reach, 3.0f);
}

// ----- the shake -----

class Shake : public ::testing::Test {
 protected:
  void SetUp() override {
    cam = world.CreateGameObject("Camera");
    // A home away from the origin makes the difference visible between returning to the remembered
    // spot and resetting to zero.
    cam->transform().set_localPosition({0.6f, 0, -3.2f});
    shaker = cam->AddComponent<camera_shake_effect_action>();
  }
  support::SteppedWorld world;
  engine::GameObject* cam = nullptr;
  camera_shake_effect_action* shaker = nullptr;
};

TEST_F(Shake, ZeroDurationLeavesTheCameraInPlace) {
  const Vector3 home = cam->transform().localPosition();
  shaker->StartCoroutine(shaker->shake(0.0f));
  EXPECT_EQ(cam->transform().localPosition(), home);
  world.Frames(1);
  EXPECT_EQ(cam->transform().localPosition(), home);
}

TEST_F(Shake, JumpsRightAndUpWithinItsRangeThenComesHome) {
  EXPECT_EQ(camera_shake_effect_action::shakeitcam.get(), shaker);
  const Vector3 home = cam->transform().localPosition();
  struct Case {
    bool melee;
    // Bounds of the offset from home. Both axes have a positive lower bound, so a shake never
    // passes through home while it runs, and the melee ranges lie wholly above the ordinary ones.
    float x0, x1, y0, y1;
  } cases[] = {{false, 0.01f, 0.02f, 0.008f, 0.015f}, {true, 0.03f, 0.038f, 0.03f, 0.06f}};
  for (const Case& c : cases) {
    shaker->StartCoroutine(c.melee ? shaker->shake_melee(0.1f) : shaker->shake(0.1f));
    // The first jump happens inside StartCoroutine, so the offset is checked before the first
    // step. Five checks span four frames, about 0.07 s at 60 frames a second, which is still
    // inside the 0.1 s shake.
    for (int i = 0; i < 5; ++i) {
      const Vector3 off = cam->transform().localPosition() - home;
      EXPECT_GE(off.x, c.x0 - 1e-6f);
      EXPECT_LE(off.x, c.x1 + 1e-6f);
      EXPECT_GE(off.y, c.y0 - 1e-6f);
      EXPECT_LE(off.y, c.y1 + 1e-6f);
      EXPECT_FLOAT_EQ(off.z, 0.0f);
      world.Frames(1);
    }
    world.Frames(5);
    // Exact equality holds because the remembered position is written back, not worked out by
    // subtracting the jumps. The next case relies on it, since home is read once for both.
    EXPECT_EQ(cam->transform().localPosition(), home);
  }
}

TEST_F(Shake, OverlappingShakesRestoreWhatEachRemembered) {
  const Vector3 home = cam->transform().localPosition();
  shaker->StartCoroutine(shaker->shake(0.1f));
  world.Frames(1);
  const Vector3 jittered = cam->transform().localPosition();
  shaker->StartCoroutine(shaker->shake(0.2f));  // remembers a jittered spot
  // Half a second outlasts both shakes. The first ends earlier and writes home, but the longer one
  // is still running and has the last word with the jittered spot it started from.
  world.Frames(30);
  EXPECT_EQ(cam->transform().localPosition(), jittered);
  EXPECT_NE(cam->transform().localPosition(), home);
}

// ----- the minimap clamp -----

TEST(Minimap, MarkersNearStayAndFarOnesSitOnTheRim) {
  struct Case {
    const char* name;
    // The player stands at (5, 5) on the ground plane. The near place is about 7 m away and the
    // far one about 359 m, on either side of the size of 40.
    Vector3 place;
    bool clamped;
  } cases[] = {{"near", {10, 0, 10}, false}, {"far", {300, 0, -200}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::SteppedWorld world;
    engine::GameObject* player = world.CreateGameObject("Player");
    player->transform().set_position({5, 0, 5});
    engine::GameObject* thing = world.CreateGameObject("Thing");
    thing->transform().set_position(c.place);
    engine::GameObject* marker = world.CreateGameObject("Marker", &thing->transform());
    // The marker starts 7 m off its parent on both axes, so the near case also shows that it is
    // pulled back over the thing while its own height is kept.
    marker->transform().set_position(c.place + Vector3(7, -20, 7));  // the minimap's height
    auto* clamp = marker->AddComponent<Clamped_inside_minimap>();
    clamp->player = &player->transform();
    clamp->MinimapSize = 40.0f;
    world.Frames(1);
    // The player's x and z at the marker's height: the radius is measured flat, and the 20 m of
    // height difference takes no part in it.
    const Vector3 centre(5, -20, 5);
    const Vector3 p = marker->transform().position();
    if (c.clamped) {
      EXPECT_NEAR((p - centre).magnitude(), 40.0f, 1e-3f);
      const Vector3 fixed(c.place.x, -20, c.place.z);
      EXPECT_GT(Vector3::Dot((p - centre).normalized(), (fixed - centre).normalized()), 0.9999f);
    } else {
      EXPECT_NEAR((p - Vector3(c.place.x, -20, c.place.z)).magnitude(), 0.0f, 1e-4f);
    }
    // This frame starts from a marker that was already moved, so a clamp that built on its own
    // last result would creep away here.
    world.Frames(1);  // and it stays so
    EXPECT_NEAR((marker->transform().position() - p).magnitude(), 0.0f, 1e-3f);
  }
}

}  // namespace
