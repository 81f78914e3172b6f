// Flight and the robot ball: what ends a flight, the ball's colours, and the ball's push on a
// small test ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "game/player/player_tps_controller.h"
#include "game/player/third_person_character.h"
#include "game/player/third_person_robot_ball.h"
#include "game/progress/progress_keys.h"
#include "game/ui/pause_functionality.h"
#include "platform/temp_folder.h"
#include "support/opening_seen.h"
#include "support/world_options.h"

namespace {

using C = Player_Tps_Controller;
using engine::Vector3;

class CityForms : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    support::OpeningSeen(world);
    const engine::Status s = world.scenes().LoadScene("GamePlay");
    ASSERT_TRUE(s.ok()) << s.message;
    c = C::tps_controller.get();
    ASSERT_NE(c, nullptr);
    Seconds(0.5f);
  }
  void TearDown() override { engine::Log::Reset(); }
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(std::lround(s * 60.0f)); i < n; ++i)
      world.Step(1.0f / 60.0f);
  }

  platform_test::TempFolder progress;
  engine::World world{game_test::InFolder(progress.path())};
  C* c = nullptr;
};

// Flight ends by the Land button, the ball button, leaving for the menu, and the end of a climb
// (which clears only the flag).
TEST_F(CityForms, FlightEndsOnEachOfItsCauses) {
  struct Case {
    const char* name;
    void (*end)(C&);
    bool whole;  // gravity, animation and buttons are restored too
  } cases[] = {
      {"Land button", [](C& p) { p.flyoff_btn->GetComponent<engine::Button>()->Click(); }, true},
      {"ball button", [](C& p) { p.transform_on_btn->GetComponent<engine::Button>()->Click(); },
       true},
      {"menu", [](C& p) { p.menu(); }, true},
      {"climb ends", [](C& p) { p.tp_character->backForce(); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c->flyon_btn->GetComponent<engine::Button>()->Click();
    Seconds(0.3f);
    ASSERT_TRUE(C::isflying);
    ASSERT_FALSE(c->rb->useGravity);
    ASSERT_TRUE(c->m_Animator->GetBool("Fly"));
    k.end(*c);
    EXPECT_FALSE(C::isflying);
    if (k.whole) {
      EXPECT_TRUE(c->rb->useGravity);
      EXPECT_FALSE(c->m_Animator->GetBool("Fly"));
      EXPECT_TRUE(c->flyon_btn->activeSelf());
      EXPECT_FALSE(c->flyoff_btn->activeSelf());
    }
    Seconds(1.2f);
    if (C::robot_ball) c->Transform_back_to_player();
    c->fly_off();
    c->Loading->SetActive(false);
    Seconds(1.0f);
  }
}

// The ball takes the colours of the outfit worn; an outfit without a ball texture leaves it.
TEST_F(CityForms, TheBallWearsTheOutfitsColours) {
  struct Case {
    const char* worn;
    const char* ball;
  } cases[] = {{"shirt_blue", "ball_shirt_blue"},
               {"shirt_black", "ball_shirt_black"},
               {"no_such_shirt", "ball_shirt_black"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.worn);
    progress_keys::Clothes_save.Set(k.worn);
    c->Transform_to_football();
    Seconds(1.1f);
    ASSERT_TRUE(c->robot_football->activeSelf());
    EXPECT_EQ(c->Player_football_render->material().mainTextureName(), k.ball);
    c->Transform_back_to_player();
    Seconds(0.2f);
  }
}

// The robot ball on a flat test ground, pushed by a scripted move joystick.
class BallPush : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* ground = world.CreateGameObject("Ground");
    ground->transform().set_position({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {1000, 1, 1000};
    cam = world.CreateGameObject("Cam");
    ball_go = world.CreateGameObject("Ball");
    ball_go->transform().set_position({0, 0.6f, 0});
    body = ball_go->AddComponent<engine::Rigidbody>();
    body->mass = 20.0f;
    ball_go->AddComponent<engine::SphereCollider>()->radius = 0.6f;
    ball = ball_go->AddComponent<third_person_robot_ball>();
    ball->Cam = &cam->transform();
    ball->speed = 1000.0f;
    ball->layer = ~0;
    ball->car_collision_audiosource = ball_go->AddComponent<engine::AudioSource>();
    input = &engine::InputOf(world).AddSource<engine::ScriptedInput>();
    Seconds(0.2f);
  }
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(std::lround(s * 60.0f)); i < n; ++i)
      world.Step(1.0f / 60.0f);
  }
  static Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

  engine::World world;
  engine::GameObject* cam = nullptr;
  engine::GameObject* ball_go = nullptr;
  engine::Rigidbody* body = nullptr;
  third_person_robot_ball* ball = nullptr;
  engine::ScriptedInput* input = nullptr;
};

// Forward on the stick rolls the ball where the camera looks, whatever the camera's pitch.
TEST_F(BallPush, RollsTheWayTheCameraLooks) {
  struct Case {
    float yaw, pitch;
  } cases[] = {{0, 0}, {90, 30}, {225, -20}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.yaw);
    ball_go->transform().set_position({0, 0.6f, 0});
    body->set_velocity(Vector3());
    body->set_angularVelocity(Vector3());
    cam->transform().set_rotation(engine::Quaternion::Euler(k.pitch, k.yaw, 0));
    input->HoldMoveJoystick({0.0f, 1.0f});
    Seconds(1.0f);
    input->ReleaseAll();
    const Vector3 v = Flat(body->velocity());
    const Vector3 ahead = Flat(cam->transform().forward()).normalized();
    EXPECT_GT(v.magnitude(), 3.0f);
    EXPECT_GT(Vector3::Dot(v.normalized(), ahead), 0.99f);
    EXPECT_TRUE(ball->camf == ahead);
  }
}

// At 13 units a second or more the stick no longer speeds the ball up; it only steers it.
TEST_F(BallPush, AtThirteenTheStickOnlySteers) {
  cam->transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));  // forward +x, right -z
  body->set_velocity({14, 0, 0});
  input->HoldMoveJoystick({0.0f, 1.0f});
  Seconds(0.1f);
  EXPECT_LE(body->velocity().magnitude(), 14.0f);
  EXPECT_NEAR(body->velocity().z, 0.0f, 0.01f);
  input->HoldMoveJoystick({1.0f, 1.0f});
  Seconds(0.1f);
  // 70 N sideways on 20 kg for five steps of 0.02 s.
  EXPECT_NEAR(body->velocity().z, -0.35f, 0.1f);
}

TEST_F(BallPush, ThePauseHoldsTheBallStill) {
  body->set_velocity({5, 0, 0});
  input->HoldMoveJoystick({0.0f, 1.0f});
  Pause_functionality::pause = true;
  Seconds(0.2f);
  EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 1e-3f);
  Pause_functionality::pause = false;
}

// A prop the ball runs into is knocked out of its holder and falls free.
TEST_F(BallPush, KnocksPropsLoose) {
  engine::GameObject* holder = world.CreateGameObject("Holder");
  engine::GameObject* prop = world.CreateGameObject("Crate", &holder->transform());
  prop->set_tag("props");
  prop->transform().set_position({3, 0.4f, 0});
  prop->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
  prop->AddComponent<engine::Rigidbody>()->isKinematic = true;
  engine::GameObject* sign = world.CreateGameObject("Sign", &holder->transform());
  sign->transform().set_position({0, 0.4f, 3});
  sign->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
  sign->AddComponent<engine::Rigidbody>()->isKinematic = true;
  body->set_velocity({6, 0, 0});
  Seconds(1.0f);
  EXPECT_EQ(prop->transform().parent(), nullptr);
  EXPECT_FALSE(prop->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_EQ(sign->transform().parent(), &holder->transform()) << "not tagged props";
  EXPECT_TRUE(sign->GetComponent<engine::Rigidbody>()->isKinematic);
}

}  // namespace
