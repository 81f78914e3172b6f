// The arcade car on a flat test ground: engine force, the standstill rule for grip and turn, the
// top speed, steering (reversed when reversing), the sideways grip, and the visual wheels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/traffic/car_controller.h"

namespace {

using engine::Vector3;

class ArcadeCar : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    engine::GameObject* ground = world.CreateGameObject("Ground");
    ground->transform().set_position({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {2000, 1, 2000};
    car = world.CreateGameObject("Car");
    car->transform().set_position({0, 0.45f, 0});
    body = car->AddComponent<engine::Rigidbody>();
    body->mass = 1000.0f;
    body->drag = 0.2f;
    body->angularDrag = 4.0f;
    // Four wheel spheres under a body box, as the city's arcade car stands.
    for (float x : {-0.8f, 0.8f})
      for (float z : {-1.3f, 1.3f}) {
        engine::GameObject* w = world.CreateGameObject("Wheel", &car->transform());
        w->transform().set_localPosition({x, 0, z});
        w->AddComponent<engine::SphereCollider>()->radius = 0.45f;
      }
    input = &engine::InputOf(world).AddSource<engine::ScriptedInput>();
  }
  void TearDown() override { engine::Log::Reset(); }

  CarController* AddController(bool wheels) {
    if (wheels) {
      for (const char* n : {"FL", "RL", "FR", "RR", "LPivot", "RPivot"})
        parts.push_back(world.CreateGameObject(n, &car->transform()));
    }
    auto* c = car->AddComponent<CarController>();
    if (wheels) {
      c->frontleftwheel = &parts[0]->transform();
      c->rearleftwheel = &parts[1]->transform();
      c->frontrightwheel = &parts[2]->transform();
      c->rearRightwheel = &parts[3]->transform();
      c->LFWheelTransform = &parts[4]->transform();
      c->RFWheelTransform = &parts[5]->transform();
    }
    return c;
  }
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(std::lround(s * 60.0f)); i < n; ++i)
      world.Step(1.0f / 60.0f);
  }
  float FlatSpeed() const {
    const Vector3 v = body->velocity();
    return Vector3(v.x, 0, v.z).magnitude();
  }

  engine::World world;
  engine::GameObject* car = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::ScriptedInput* input = nullptr;
  std::vector<engine::GameObject*> parts;
};

TEST_F(ArcadeCar, StartUpCachesTheBodyAndOrdersTheWheels) {
  CarController* c = AddController(true);
  world.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(c->carMass, 1000.0f);
  EXPECT_TRUE(body->centerOfMass() == Vector3(0, -0.75f, 0.35f));
  ASSERT_EQ(c->wheelTransform.size(), 4u);
  EXPECT_EQ(c->wheelTransform[0].get(), c->frontleftwheel.get());
  EXPECT_EQ(c->wheelTransform[1].get(), c->rearleftwheel.get());
  EXPECT_EQ(c->wheelTransform[2].get(), c->frontrightwheel.get());
  EXPECT_EQ(c->wheelTransform[3].get(), c->rearRightwheel.get());
  EXPECT_FALSE(engine::Log::CapturedContains("wheel transforms never assigned"));
}

TEST_F(ArcadeCar, WithAWheelMissingItSaysSoAndStillDrives) {
  CarController* c = AddController(false);
  input->HoldMoveJoystick({0.0f, 1.0f});
  Seconds(1.0f);
  EXPECT_TRUE(engine::Log::CapturedContains("wheel transforms never assigned"));
  EXPECT_TRUE(c->wheelTransform.empty());
  EXPECT_GT(body->velocity().z, 5.0f);
}

// A standing car with throttle gets the engine force, but turns and grips only once its flat
// speed passes 0.25.
TEST_F(ArcadeCar, AStandingCarTurnsOnlyOncePastTheTurnSpeed) {
  CarController* c = AddController(true);
  input->HoldMoveJoystick({1.0f, 1.0f});
  world.Step(1.0f / 60.0f);  // the input is read, the forces follow from the next frame
  world.Step(1.0f / 60.0f);
  EXPECT_GT(c->engineForce.z, 0.0f);
  EXPECT_LE(c->myspeed, c->maxSpeedToTurn);
  EXPECT_NEAR(body->angularVelocity().y, 0.0f, 1e-4f);
  Seconds(0.5f);
  EXPECT_GT(c->myspeed, c->maxSpeedToTurn);
  EXPECT_GT(body->angularVelocity().y, 0.05f) << "turning right, clockwise seen from above";
}

TEST_F(ArcadeCar, EngineForceStopsAtTheTopSpeed) {
  CarController* c = AddController(true);
  input->HoldMoveJoystick({0.0f, 1.0f});
  Seconds(1.0f);
  const float after_one = FlatSpeed();
  EXPECT_GT(after_one, 10.0f);
  float top = 0.0f;
  for (int i = 0; i < 8 * 60; ++i) {
    world.Step(1.0f / 60.0f);
    top = std::max(top, FlatSpeed());
  }
  EXPECT_GE(top, c->maxSpeed);
  EXPECT_LT(top, c->maxSpeed + 2.0f) << "no engine force at or above 50";
  EXPECT_NEAR(FlatSpeed(), c->maxSpeed, 2.0f);
}

// Reversing turns the car the other way for the same steering.
TEST_F(ArcadeCar, SteeringTurnsTheOtherWayInReverse) {
  struct Case {
    const char* name;
    float throttle;
    float yaw_sign;
  } cases[] = {{"forward", 1.0f, 1.0f}, {"reverse", -1.0f, -1.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    car->transform().SetPositionAndRotation({0, 0.45f, 0}, engine::Quaternion::identity());
    body->set_velocity(Vector3());
    body->set_angularVelocity(Vector3());
    if (!car->GetComponent<CarController>()) AddController(true);
    input->ReleaseAll();
    input->HoldMoveJoystick({0.0f, k.throttle});
    Seconds(1.0f);
    input->HoldMoveJoystick({1.0f, k.throttle});
    Seconds(0.5f);
    EXPECT_GT(body->angularVelocity().y * k.yaw_sign, 0.1f);
  }
}

// The grip pushes against sliding sideways: a car thrown sideways slides far less with the
// controller than the bare body does on its own.
TEST_F(ArcadeCar, GripCancelsASidewaysSlide) {
  float slide[2] = {0, 0};
  for (int with : {0, 1}) {
    SCOPED_TRACE(with ? "with grip" : "bare body");
    car->transform().SetPositionAndRotation({0, 0.45f, 0}, engine::Quaternion::identity());
    body->set_angularVelocity(Vector3());
    if (with) AddController(true);
    body->set_velocity({0, 0, 0});
    Seconds(0.2f);
    body->set_velocity({10, 0, 0});  // the car faces +z: this is all sideways
    Seconds(0.5f);
    slide[with] = std::fabs(body->velocity().x);
  }
  EXPECT_LT(slide[1], slide[0] * 0.7f);
  EXPECT_LT(slide[1], 6.0f);
}

TEST_F(ArcadeCar, VisualWheelsSteerWithTheInputAndSpinWithTheSpeed) {
  CarController* c = AddController(true);
  input->HoldMoveJoystick({0.5f, 1.0f});
  Seconds(0.5f);
  EXPECT_NEAR(c->LFWheelTransform->localEulerAngles().y, 15.0f, 0.01f);
  EXPECT_NEAR(c->RFWheelTransform->localEulerAngles().y, 15.0f, 0.01f);
  // Each wheel mesh rolls forward about its own x axis.
  const float spin = c->rearleftwheel->localEulerAngles().x;
  EXPECT_GT(std::fabs(engine::Mathf::DeltaAngle(0.0f, spin)), 1.0f);
}

}  // namespace
