// The wheels: ground contact from the ray under each wheel, the hanging mesh, steering and spin.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/traffic/wheel_script.h"
#include "support/stepped_world.h"

namespace wheels_test {

namespace {

using engine::GameObject;
using engine::Vector3;

// A parked car without a body: it keeps its object on and applies no forces, so only the wheels
// move its flags.
main_car_ai_script* AddCar(GameObject* go) {
  auto* car = go->AddComponent<main_car_ai_script>();
  car->mission_car = true;
  return car;
}

bool All(const main_car_ai_script& car, bool v) {
  return car.touchLB == v && car.touchLF == v && car.touchRB == v && car.touchRF == v;
}

constexpr float kRadius = 0.75f;  // suspension range 0.25 with the default hang distance

class Wheels : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* ground = w.CreateGameObject("Ground");
    ground->AddComponent<engine::BoxCollider>()->size = {50, 1, 50};
    ground->transform().set_position({0, -0.5f, 0});
    car_object = w.CreateGameObject("Car");
    car = AddCar(car_object);
  }

  // A wheel whose centre is `height` above the road; `front` gives it a steering pivot.
  wheel_script* Wheel(const char* name, float x, float height, bool front = false) {
    GameObject* obj = w.CreateGameObject(name, &car_object->transform());
    obj->transform().set_position({x, height, 0});
    obj->AddComponent<engine::SphereCollider>()->radius = kRadius;
    GameObject* pivot = w.CreateGameObject("Pivot", &obj->transform());
    GameObject* mesh = w.CreateGameObject("Mesh", &pivot->transform());
    mesh->transform().set_localPosition({0, 0.5f, 0});
    auto* wheel = obj->AddComponent<wheel_script>();
    wheel->body_and_wheel_meshes = car_object;
    wheel->wheelObj = mesh;
    if (front) wheel->turnObj = pivot;
    return wheel;
  }

  support::SteppedWorld w;
  GameObject* car_object = nullptr;
  main_car_ai_script* car = nullptr;
};

TEST_F(Wheels, StartUpTakesTheRadiusAndTheMeshPosition) {
  wheel_script* wheel = Wheel("W", 0, 5);
  wheel->wheelHangDistance = 2.0f;
  w.Step(0);
  EXPECT_FLOAT_EQ(wheel->radius, kRadius);
  EXPECT_FLOAT_EQ(wheel->suspensionRange, kRadius / 3 * 2);
  EXPECT_EQ(wheel->WheelstartPos, Vector3(0, 0.5f, 0));
}

TEST_F(Wheels, ContactDependsOnTheGapBelowTheTyre) {
  struct Case {
    const char* name;
    float height;  // of the wheel's centre above the road
    bool touch;
    float hang;  // how far the mesh settles below its start position
  } cases[] = {
      {"resting on the road", kRadius, true, 0.0f},
      {"inside the range", kRadius + 0.1f, true, 0.1f},
      {"above the range", kRadius + 1.0f, false, 0.25f},
      {"sunk into the road", kRadius - 0.2f, true, 0.0f},
  };
  // One car per case, side by side on the same road.
  std::vector<std::pair<main_car_ai_script*, wheel_script*>> wheels;
  float x = 0;
  for (const Case& c : cases) {
    car_object = w.CreateGameObject(c.name);
    car = AddCar(car_object);
    wheels.emplace_back(car, Wheel("W", x += 3, c.height));
  }
  w.Frames(240);
  for (size_t i = 0; i < wheels.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    auto [owner, wheel] = wheels[i];
    EXPECT_EQ(wheel->touchGround, c.touch);
    EXPECT_TRUE(All(*owner, c.touch));
    EXPECT_NEAR(wheel->wheelObj->transform().localPosition().y, 0.5f - c.hang, 1e-3f);
  }
}

TEST_F(Wheels, AGapOfExactlyTheRangeStillTouches) {
  wheel_script* wheel = Wheel("W", 0, kRadius + 0.25f);
  w.Step(0);
  auto hit = engine::Physics::Raycast(w, wheel->transform().position(), Vector3::down());
  ASSERT_TRUE(hit);
  const float gap = hit->distance - wheel->radius;
  wheel->suspensionRange = gap;
  w.Frames(1);
  EXPECT_TRUE(wheel->touchGround);
  wheel->suspensionRange = std::nextafter(gap, 0.0f);
  w.Frames(1);
  EXPECT_FALSE(wheel->touchGround);
}

TEST_F(Wheels, AWheelWithNothingBelowHangsFullyAndReportsNoContact) {
  w.DestroyImmediate(w.Find("Ground"));
  wheel_script* wheel = Wheel("W", 0, 1);
  car->touchLB = car->touchLF = car->touchRB = car->touchRF = true;
  w.Frames(1);
  EXPECT_FALSE(wheel->touchGround);
  EXPECT_EQ(wheel->goalPos, Vector3(0, 0.25f, 0));
  w.Frames(240);
  EXPECT_NEAR(wheel->wheelObj->transform().localPosition().y, 0.25f, 1e-3f);
}

TEST_F(Wheels, TheLastWheelToChangeDecidesAllFourFlags) {
  wheel_script* left = Wheel("Left", -1, kRadius);
  wheel_script* right = Wheel("Right", 1, kRadius);
  w.Frames(1);
  EXPECT_TRUE(All(*car, true));
  right->transform().set_position({1, 5, 0});
  w.Frames(1);
  EXPECT_TRUE(left->touchGround);
  EXPECT_FALSE(right->touchGround);
  EXPECT_TRUE(All(*car, false));
  // An unchanged wheel writes nothing, so the flags stay down until a wheel changes again.
  w.Frames(5);
  EXPECT_TRUE(All(*car, false));
  right->transform().set_position({1, kRadius, 0});
  w.Frames(1);
  EXPECT_TRUE(All(*car, true));
}

TEST_F(Wheels, FrontWheelsSteerAndEveryWheelSpinsWithTheSpeed) {
  wheel_script* front = Wheel("Front", -1, kRadius, true);
  wheel_script* back = Wheel("Back", 1, kRadius);
  w.Frames(1);
  car->inputX = 0.5f;
  car->zVel = 6.0f;  // 10 degrees of spin per frame
  w.Frames(1);
  EXPECT_NEAR(front->turnObj->transform().localEulerAngles().y, 16.5f, 0.1f);
  EXPECT_FALSE(back->turnObj);
  for (wheel_script* wheel : {front, back}) {
    const Vector3 spun = wheel->wheelObj->transform().localRotation() * Vector3::forward();
    EXPECT_NEAR(std::atan2(-spun.y, spun.z) * engine::Mathf::Rad2Deg, 10.0f, 0.1f);
  }
}

TEST_F(Wheels, MissingPartsAreTolerated) {
  // A wheel whose car object has no car component, one with no car and one without a sphere.
  GameObject* bare = w.CreateGameObject("BareCar");
  wheel_script* on_bare = Wheel("OnBare", 0, kRadius);
  on_bare->body_and_wheel_meshes = bare;
  wheel_script* loose = Wheel("Loose", 2, kRadius);
  loose->body_and_wheel_meshes = nullptr;
  loose->wheelObj = nullptr;
  engine::Log::SetCapture(true);
  GameObject* plain = w.CreateGameObject("NoSphere");
  plain->AddComponent<wheel_script>();
  w.Frames(3);
  EXPECT_TRUE(on_bare->touchGround);
  EXPECT_TRUE(loose->touchGround);
  EXPECT_TRUE(engine::Log::CapturedContains("NoSphere"));
  engine::Log::SetCapture(false);
}

}  // namespace
}  // namespace wheels_test
