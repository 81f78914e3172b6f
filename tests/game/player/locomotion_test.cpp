// Walking, running, jumping and climbing: the input reader and the character motor in the
// shipped city, and the motor's rules on small purpose-built objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/camera/free_look_cam.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/player_tps_controller.h"
#include "game/player/third_person_character.h"
#include "game/player/third_person_user_control.h"
#include "game/ui/pause_functionality.h"
#include "platform/temp_folder.h"
#include "support/complete_player.h"
#include "support/past_tutorial.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace {

using C = Player_Tps_Controller;
using engine::Vector3;

// Drops the vertical part, so speeds and directions are compared along the ground only.
Vector3 Flat(Vector3 v) {
  return {v.x, 0.0f, v.z};
}

// The city as shipped, with a scripted hand on the controls.
class CityWalk : public ::testing::Test {
 protected:
  // The tutorial is marked as passed before the scene loads, so the city starts up from that
  // state. The scripted source then becomes the hand on the controls, and the pointers kept here
  // are valid only for this loaded scene.
  void SetUp() override {
    engine::Log::SetCapture(true);
    support::PastTheTutorial(world);
    const engine::Status s = world.scenes().LoadScene("GamePlay");
    ASSERT_TRUE(s.ok()) << s.message;
    input = &engine::InputOf(world).AddSource<engine::ScriptedInput>();
    player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    motor = player->GetComponent<ThirdPersonCharacter>();
    body = player->GetComponent<engine::Rigidbody>();
    cam = engine::Camera::main(world);
    ASSERT_TRUE(motor && body && cam);
    world.Seconds(1.0f);  // settle on the sidewalk
  }
  // Ends the log capture that SetUp switched on, so it does not carry over into other tests.
  void TearDown() override { engine::Log::Reset(); }

  Vector3 Position() const { return player->transform().position(); }
  // Puts the player (and its rig) somewhere else, facing `yaw`.
  void Teleport(const Vector3& at, float yaw = 0.0f) {
    player->transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    // Without this a fall or walk from the old place would go on at the new one.
    body->set_velocity(Vector3());
    // The camera rig moves along because the joystick is read relative to the camera.
    if (FreeLookCam::cam_script) FreeLookCam::cam_script->transform().set_position(at);
    // Physics has to know the new pose before the next step, or it would work with the old one.
    engine::Physics::SyncTransforms(world);
  }
  // Returns the first tagged building whose box is low enough, or null if there is none. It
  // compares the collider's own size, without the object's scale, and expects each tagged building
  // to have a BoxCollider.
  engine::GameObject* LowBuilding(float max_height) {
    for (engine::GameObject* b : world.FindGameObjectsWithTag("Buildings"))
      if (b->GetComponent<engine::BoxCollider>()->size.get().y <= max_height) return b;
    return nullptr;
  }

  platform_test::TempFolder progress;
  // Built after the progress folder it uses and destroyed before it, so the order of these two
  // members matters.
  support::SteppedWorld world{game_test::InFolder(progress.path())};
  engine::ScriptedInput* input = nullptr;
  engine::GameObject* player = nullptr;
  ThirdPersonCharacter* motor = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Camera* cam = nullptr;
};

TEST_F(CityWalk, WalkAndRunSpeedsFollowTheCamera) {
  struct Case {
    const char* name;
    bool run;
    float vertical;
    float speed, tolerance;
  } cases[] = {
      {"walk", false, 1.0f, 1.5f, 0.25f},
      // Running ignores the joystick's forward input: a centred stick still runs ahead.
      {"run, stick centred", true, 0.0f, 5.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a standstill, because speed left over from the case before would blur
    // the result.
    input->ReleaseAll();
    world.Seconds(1.0f);
    if (c.vertical != 0.0f) input->HoldMoveJoystick({0.0f, c.vertical});
    if (c.run) input->HoldButton("Run");
    // Two seconds bring the player up to a steady speed. The next one is measured, so the distance
    // in metres equals the speed in metres per second.
    world.Seconds(2.0f);
    const Vector3 from = Position();
    world.Seconds(1.0f);
    const Vector3 moved = Flat(Position() - from);
    EXPECT_NEAR(moved.magnitude(), c.speed, c.tolerance);
    const Vector3 ahead = Flat(cam->transform().forward()).normalized();
    // A dot product above 0.95 between unit vectors keeps the path within about 18 degrees of the
    // camera's heading.
    EXPECT_GT(Vector3::Dot(moved.normalized(), ahead), 0.95f);
    EXPECT_EQ(C::run_player, c.run);
  }
}

TEST_F(CityWalk, JumpRisesAboutAMetreAndLandsAgain) {
  const float ground = Position().y;
  ASSERT_TRUE(motor->m_IsGrounded);
  input->PressButton("Jump");
  float top = ground;
  bool left_ground = false;
  // Samples the height and the grounded flag 60 times a second for 2 s, since a look at the end
  // alone would miss both the peak and the moment in the air.
  for (int i = 0; i < 120; ++i) {
    world.Seconds(1.0f / 60.0f);
    top = std::max(top, Position().y);
    left_ground = left_ground || !motor->m_IsGrounded;
  }
  EXPECT_TRUE(left_ground);
  EXPECT_NEAR(top - ground, 1.0f, 0.25f);
  EXPECT_TRUE(motor->m_IsGrounded);
  EXPECT_NEAR(Position().y, ground, 0.05f);
}

TEST_F(CityWalk, NoJumpOutsideTheGroundedStates) {
  auto* anim = player->GetComponent<engine::Animator>();
  // Forces the state directly, so no car is needed to put the animator outside its grounded
  // states.
  anim->Play("Sit_In_Car");
  world.Seconds(0.1f);
  const float ground = Position().y;
  input->PressButton("Jump");
  world.Seconds(0.5f);
  EXPECT_NEAR(Position().y, ground, 0.05f);
}

TEST_F(CityWalk, KerbsAreWalkedOnto) {
  // From the road just east of the spawn's sidewalk, walk west onto it.
  const Vector3 spawn = Position();
  Teleport({spawn.x + 4.0f, 0.05f, spawn.z});
  world.Seconds(0.5f);
  // Makes sure the walk starts down on the road. If it began on the sidewalk, the height check at
  // the end would prove nothing.
  ASSERT_LT(Position().y, 0.1f);
  input->HoldMoveJoystick({-1.0f, 0.0f});
  // At the walking speed of about 1.5 m/s this covers some 6 m, enough to cross the 4 m back to
  // the spawn's x.
  world.Seconds(4.0f);
  EXPECT_LT(Position().x, spawn.x);
  EXPECT_NEAR(Position().y, 0.15f, 0.05f);
}

TEST_F(CityWalk, StandingOnASlopeDoesNotSlide) {
  engine::GameObject* ramp = world.CreateGameObject("Ramp");
  ramp->set_layer(engine::LayerMask::NameToLayer("Ground"));
  const Vector3 at = Position() + Vector3(6.0f, 0.0f, 0.0f);
  // The slab is 0.2 thick and tilted by 20 degrees, with its centre 1 m up. Starting at 1.3 m puts
  // the player about 0.2 m above its surface, so it lands with a short drop.
  ramp->transform().SetPositionAndRotation(at + Vector3(0.0f, 1.0f, 0.0f),
                                           engine::Quaternion::Euler(-20.0f, 0.0f, 0.0f));
  ramp->AddComponent<engine::BoxCollider>()->size = {4.0f, 0.2f, 10.0f};
  Teleport(at + Vector3(0.0f, 1.3f, 0.0f));
  world.Seconds(1.0f);
  ASSERT_TRUE(motor->m_IsGrounded);
  // Taken after the landing, so only sliding counts: less than 3 cm in 3 s.
  const Vector3 settled = Position();
  world.Seconds(3.0f);
  EXPECT_LT((Position() - settled).magnitude(), 0.03f);
}

TEST_F(CityWalk, ClimbsALowBuildingOntoItsRoof) {
  engine::GameObject* building = LowBuilding(4.2f);
  ASSERT_NE(building, nullptr);
  const engine::Bounds box = building->GetComponent<engine::BoxCollider>()->bounds();
  // At the middle of its south face, facing it: the rope's hand-over to the climb.
  Teleport({box.center.x, box.min().y + 0.01f, box.min().z - 0.31f}, 0.0f);
  world.Seconds(0.3f);
  // These three settings together form the climbing state: physics no longer moves the body, the
  // motor climbs, and the animator plays along. The end of the climb has to undo all three.
  body->isKinematic = true;
  motor->isClimbed = true;
  player->GetComponent<engine::Animator>()->SetBool("isClimbing", true);
  input->HoldMoveJoystick({0.0f, 1.0f});
  // Allows one second per metre of height and 3 s more to get over the edge, so a 4.2 m building
  // gets 7.2 s.
  world.Seconds(box.size().y + 3.0f);
  EXPECT_FALSE(motor->isClimbed);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_FALSE(player->GetComponent<engine::Animator>()->GetBool("isClimbing"));
  EXPECT_NEAR(Position().y, box.max().y, 0.1f);
  // The player must stand in from the south edge and short of the north one, so neither hanging at
  // the ledge nor overshooting the roof passes.
  EXPECT_GT(Position().z, box.min().z + 0.2f);
  EXPECT_LT(Position().z, box.max().z);
}

TEST_F(CityWalk, AimingWalksTowardTheCrosshairOnTheGround) {
  C::shoot_pressed = true;
  const Vector3 from = Position();
  input->HoldMoveJoystick({0.0f, 1.0f});
  world.Seconds(1.0f);
  const Vector3 moved = Position() - from;
  // Aiming moves the player about 6 m in a second, about four times the walking speed, so this
  // also shows that the aiming path was taken.
  EXPECT_NEAR(Flat(moved).magnitude(), 6.0f, 1.0f);
  // The crosshair may be above or below the player, but heading for it must not lift or sink the
  // body.
  EXPECT_NEAR(moved.y, 0.0f, 0.05f);
}

// ----- the motor and reader on bare objects -----

class Motor : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    // Clears earlier messages, so a warning found later comes from this test.
    engine::Log::ClearCaptured();
    input = &engine::InputOf(world).AddSource<engine::ScriptedInput>();
  }
  void TearDown() override { engine::Log::Reset(); }

  // A character on no ground (gravity off) with an animator holding the motor's parameters.
  void Build(bool with_camera) {
    if (with_camera) {
      engine::GameObject* cam = world.CreateGameObject("Main Camera");
      cam->set_tag("MainCamera");
      cam->AddComponent<engine::Camera>();
      // Yaw 90 makes the camera look along +x, and the 30 degree tilt lets the tests check that
      // pitch does not shorten the move.
      cam->transform().set_rotation(engine::Quaternion::Euler(30.0f, 90.0f, 0.0f));
    }
    go = world.CreateGameObject("Walker");
    go->SetActive(false);
    rb = go->AddComponent<engine::Rigidbody>();
    rb->useGravity = false;
    auto* anim = go->AddComponent<engine::Animator>();
    engine::Status status;
    // IsClimbing and isClimbing are two separate parameters that differ only in case, so both need
    // to be declared.
    controller = engine::AnimatorController::FromJson(engine::Value::parse(R"({"parameters": [
          {"name": "Forward", "type": "float"}, {"name": "Turn", "type": "float"},
          {"name": "Jump", "type": "float"}, {"name": "JumpLeg", "type": "float"},
          {"name": "floatClimb", "type": "float"}, {"name": "Crouch", "type": "bool"},
          {"name": "OnGround", "type": "bool"}, {"name": "IsClimbing", "type": "bool"},
          {"name": "isClimbing", "type": "bool"}, {"name": "isChatpar", "type": "bool"}],
          "layers": [{"name": "Base", "default": "Grounded", "states": [{"name": "Grounded"}]}]})"),
                                                      "Walker", "test", status);
    ASSERT_TRUE(status.ok()) << status.message;
    anim->set_controller(controller.get());
    motor = go->AddComponent<ThirdPersonCharacter>();
    reader = go->AddComponent<ThirdPersonUserControl>();
    ragdoll = go->AddComponent<RagdollHelper>();
    go->SetActive(true);
  }
  engine::Animator& anim() { return *go->GetComponent<engine::Animator>(); }

  support::SteppedWorld world;
  engine::ScriptedInput* input = nullptr;
  engine::GameObject* go = nullptr;
  engine::Rigidbody* rb = nullptr;
  ThirdPersonCharacter* motor = nullptr;
  ThirdPersonUserControl* reader = nullptr;
  RagdollHelper* ragdoll = nullptr;
  std::unique_ptr<engine::AnimatorController> controller;
};

TEST_F(Motor, DefaultsAndSharedInstances) {
  Build(true);
  EXPECT_FLOAT_EQ(motor->m_MovingTurnSpeed, 360.0f);
  EXPECT_FLOAT_EQ(motor->m_StationaryTurnSpeed, 180.0f);
  EXPECT_FLOAT_EQ(motor->m_JumpPower, 12.0f);
  EXPECT_FLOAT_EQ(motor->m_GravityMultiplier, 2.0f);
  EXPECT_FLOAT_EQ(motor->m_RunCycleLegOffset, 0.2f);
  EXPECT_FLOAT_EQ(motor->m_GroundCheckDistance, 0.3f);
  EXPECT_FLOAT_EQ(motor->distance, 3.0f);
  EXPECT_EQ(ThirdPersonCharacter::tp_character.get(), motor);
  EXPECT_EQ(ThirdPersonCharacter::instance.get(), motor);
  EXPECT_EQ(ThirdPersonUserControl::tp_usercontrol.get(), reader);
  // A second character does not take the shared fields.
  engine::GameObject* other = world.CreateGameObject("Other");
  other->AddComponent<ThirdPersonCharacter>();
  other->AddComponent<ThirdPersonUserControl>();
  EXPECT_EQ(ThirdPersonCharacter::tp_character.get(), motor);
  EXPECT_EQ(ThirdPersonUserControl::tp_usercontrol.get(), reader);
}

TEST_F(Motor, MoveLengthIsCutAtTheRunVector) {
  Build(true);
  // The limit is a length of 2: a move of 3 is cut to 2, while 1, 2 and -0.5 pass unchanged and
  // backward keeps its sign. The walker has not been turned, so world z is its forward.
  struct Case {
    Vector3 move;
    float forward;
  } cases[] = {{{0, 0, 1}, 1.0f}, {{0, 0, 2}, 2.0f}, {{0, 0, 3}, 2.0f}, {{0, 0, -0.5f}, -0.5f}};
  for (const Case& c : cases) {
    motor->Move(c.move, false, false);
    EXPECT_FLOAT_EQ(motor->m_ForwardAmount, c.forward) << c.move.z;
  }
}

TEST_F(Motor, ReaderMovesRelativeToTheCameraAndRunsAheadOfIt) {
  Build(true);  // the camera looks east, tilted down
  world.Frames(1);
  // With the camera facing east, stick forward becomes +x and stick right becomes -z. Running
  // fixes the forward part at 2 whatever the stick says and doubles the steering, so a stick at
  // {1, 0} gives {2, 0, -2}.
  struct Case {
    const char* name;
    bool run;
    engine::Vector2 stick;  // horizontal, vertical
    Vector3 move;
  } cases[] = {
      {"forward", false, {0, 1}, {1, 0, 0}},
      {"right", false, {1, 0}, {0, 0, -1}},
      {"run, centred", true, {0, 0}, {2, 0, 0}},
      {"run, forward ignored", true, {0, -1}, {2, 0, 0}},
      {"run, steering", true, {1, 0}, {2, 0, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input->ReleaseAll();
    input->HoldMoveJoystick(c.stick);
    C::run_player = c.run;
    // Four frames last about 0.067 s, which holds at least one physics step of 0.02 s, so the move
    // is read after the new input has been used.
    world.Frames(4);
    EXPECT_NEAR((reader->m_Move - c.move).magnitude(), 0.0f, 1e-4f);
  }
}

TEST_F(Motor, WithoutAMainCameraTheReaderWarnsAndUsesWorldAxes) {
  Build(false);
  input->HoldMoveJoystick({1.0f, 1.0f});
  world.Frames(1);
  world.Frames(1);
  EXPECT_TRUE(engine::Log::CapturedContains(
      "Warning: no main camera found. Third person character needs a Camera tagged "
      "\"MainCamera\", for camera-relative controls."));
  // With no camera to turn the input, stick x and y go straight to world x and z, and a diagonal
  // keeps its length of about 1.41.
  EXPECT_FALSE(reader->m_Cam);
  EXPECT_NEAR((reader->m_Move - Vector3(1, 0, 1)).magnitude(), 0.0f, 1e-5f);
}

TEST_F(Motor, RagdollOrPauseSendsNoMove) {
  Build(true);
  world.Frames(1);
  input->HoldMoveJoystick({0.0f, 1.0f});
  struct Case {
    const char* name;
    bool ragdolled, paused;
  } cases[] = {{"ragdolled", true, false}, {"paused", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset while the stick is held forward, so a reader that still worked would write a non-zero
    // move and fail the check.
    reader->m_Move = Vector3();
    ragdoll->state = c.ragdolled ? RagdollState::ragdolled : RagdollState::animated;
    Pause_functionality::pause = c.paused;
    world.Frames(1);
    world.Frames(1);
    EXPECT_EQ(reader->m_Move, Vector3());
  }
}

TEST_F(Motor, AJumpPressIsKeptUntilAPhysicsStepTakesIt) {
  Build(true);
  world.Frames(1);
  // Frames of 1/60 s against steps of 1/50 s: a press in a frame without a step still jumps.
  input->PressButton("Jump");
  // Two frames add up to about 0.03 s, far short of a 1 s step, so nothing can use up the press
  // before the check.
  world.time.fixedDeltaTime = 1.0f;  // no physics step for a while
  world.Frames(1);
  world.Frames(1);
  EXPECT_TRUE(reader->m_Jump);
}

TEST_F(Motor, BackForcePushesOntoTheRoofAndEndsTheClimb) {
  Build(true);
  motor->speed = 7000;
  // The climb, the flying flag and both animator bools are switched on first, so each check below
  // sees a real change made by backForce.
  motor->isClimbed = true;
  C::isflying = true;
  anim().SetBool("isChatpar", true);
  anim().SetBool("isClimbing", true);
  go->transform().set_rotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  motor->backForce();
  EXPECT_FALSE(motor->isClimbed);
  EXPECT_TRUE(motor->m_IsGrounded);
  EXPECT_FALSE(C::isflying);
  EXPECT_FALSE(anim().GetBool("isChatpar"));
  EXPECT_FALSE(anim().GetBool("isClimbing"));
  // A force shows in the velocity only after a physics step, and one step of 0.02 s turns 7000
  // into 140.
  world.Step(0.02f);
  // A force over one step of 0.02 s on 1 kg, along the character's forward (east).
  EXPECT_NEAR(rb->velocity().x, 7000 * 0.02f, 1.0f);
  EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-3f);
  // The second end of the same climb (the animation's event after the timer's) pushes no more.
  motor->backForce();
  world.Step(0.02f);
  // A second push would have brought the speed to about 280. It stays at 140, so calling backForce
  // again after the climb has ended does no harm.
  EXPECT_NEAR(rb->velocity().x, 7000 * 0.02f, 1.0f);
}

TEST_F(Motor, JummpTakesTheVerticalSpeed) {
  Build(true);
  // The sideways 1.0 is there to show that only the vertical part reaches the Jump parameter.
  rb->set_velocity({1.0f, 3.5f, 0.0f});
  motor->jummp();
  EXPECT_FLOAT_EQ(anim().GetFloat("Jump"), 3.5f);
}

TEST_F(Motor, FlyingHangsInTheAirAndHeadsForTheCrosshair) {
  Build(true);
  C::isflying = true;
  // Gravity is on and there is no ground below, so staying up must come from the flying mode.
  rb->useGravity = true;
  go->transform().set_position({0, 10, 0});
  input->HoldMoveJoystick({0.0f, 1.0f});
  world.Frames(1);
  world.Frames(30);
  EXPECT_TRUE(motor->m_IsGrounded);
  EXPECT_GT(anim().GetFloat("Forward"), 0.5f);
  EXPECT_TRUE(anim().GetBool("OnGround"));
  // No controller: the crosshair is a step ahead of the character, so it moves, not falls.
  EXPECT_GT(go->transform().position().y, 9.5f);
}

// ----- the footstep events -----

TEST(Footsteps, PlainStepsFallSilentWhileAimingAndTheAimingWalkAlwaysSounds) {
  support::SteppedWorld world;
  auto& audio = world.Service<engine::AudioService>();
  engine::GameObject* go = world.CreateGameObject("Player");
  go->SetActive(false);
  auto* source = go->AddComponent<engine::AudioSource>();
  // The looping steps have a source of their own, apart from the one for single step sounds, so
  // they can be started and stopped separately.
  engine::GameObject* steps = world.CreateGameObject("Footsteps");
  auto* footstep = steps->AddComponent<engine::AudioSource>();
  footstep->clip = audio.AddClip("footsteps_loop", 1.0f);
  footstep->loop = true;
  auto* c = support::AddCompletePlayer(*go);
  c->audio_source = source;
  c->footstep = footstep;
  c->walk_sound = audio.AddClip("step_a", 0.2f);
  c->walk_sound2 = audio.AddClip("step_b", 0.2f);
  c->jump_start_sound = audio.AddClip("jump", 0.3f);
  go->SetActive(true);

  // Each case calls one animation event through a member pointer. The plain steps give way while
  // aiming, whereas the gun walk sounds whether the player aims or not.
  struct Case {
    void (C::*event)();
    bool aiming;
    const char* clip;  // null: silent
  } cases[] = {
      {&C::walksound, false, "step_a"},         {&C::walksound, true, nullptr},
      {&C::walksound2, false, "step_b"},        {&C::walksound2, true, nullptr},
      {&C::walksound_withgun, false, "step_a"}, {&C::walksound_withgun, true, "step_a"},
      {&C::walksound_withgun2, true, "step_b"}, {&C::Jump_Start_Sound, false, "jump"},
  };
  for (const Case& k : cases) {
    // Cleared for each case, so a count of one means this event played exactly one sound.
    audio.ClearPlays();
    c->gun_active_check = k.aiming;
    (c->*k.event)();
    if (k.clip) {
      ASSERT_EQ(audio.plays().size(), 1u);
      EXPECT_EQ(audio.plays()[0].clip, k.clip);
    } else {
      EXPECT_TRUE(audio.plays().empty());
    }
  }
  // The loop is checked by its playing state, since it runs until it is switched off.
  c->walking_sound();
  EXPECT_TRUE(footstep->isPlaying());
  c->walking_soundOff();
  EXPECT_FALSE(footstep->isPlaying());
}

TEST(Stamina, GiveBackIsUncappedAndTheBarOverfills) {
  support::SteppedWorld world;
  engine::GameObject* go = world.CreateGameObject("Player");
  go->SetActive(false);
  auto* c = support::AddCompletePlayer(*go);
  c->player_stamina_bar = world.CreateGameObject("Bar")->AddComponent<engine::Image>();
  go->SetActive(true);
  // Set after activation, so start-up code cannot replace the values.
  c->default_saved_stamina = 100;
  c->player_stamina = 99.0f;
  // 99 is below the maximum of 100, so the whole 100 is added and the result is 199. The maximum
  // decides only whether stamina comes back, not how much.
  EXPECT_FLOAT_EQ(c->player_stamina_getback(100.0f), 199.0f);
  // The value asks for an overfull bar; the image shows it full.
  EXPECT_FLOAT_EQ(c->player_stamina_bar->fillAmount(), 1.0f);
  // At or above the maximum nothing comes back.
  EXPECT_FLOAT_EQ(c->player_stamina_getback(5.0f), 199.0f);
}

}  // namespace
