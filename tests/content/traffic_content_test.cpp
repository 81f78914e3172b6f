// The city's cars as the game ships them: every prefab carries the parts the car, the wheels,
// the boarding and the damage reach for.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/front_sensor_trigger.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/traffic/path_maker.h"
#include "game/traffic/wheel_script.h"
#include "platform/temp_folder.h"
#include "support/world_options.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Each test gets a fresh world with the GamePlay scene loaded, its progress kept in a temporary
// folder of its own. A failed assertion in SetUp makes gtest skip the test body, while TearDown
// still runs and resets the log.
class CityCars : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Status s = world.scenes().LoadScene("GamePlay");
    ASSERT_TRUE(s.ok()) << s.message;
  }
  void TearDown() override { engine::Log::Reset(); }

  // Declared before the world on purpose: members are built in this order and destroyed in
  // reverse, so the folder exists when its path is passed to the world and is still there while
  // the world is torn down.
  platform_test::TempFolder progress;
  engine::World world{game_test::InFolder(progress.path())};
};

// One row of the table below: the prefab's name, the tag expected on its root and on its body
// collider, and the kind, which decides the expected flags and drivers.
struct Model {
  const char* prefab;
  const char* tag;
  enum Kind { Traffic, Job, Police } kind;
};

// Takes every listed prefab from the loaded scene manager and follows the references held by its
// car script. ASSERT guards the pointers that later lines dereference, so a missing part ends the
// whole test at that model; EXPECT lets the remaining checks go on.
TEST_F(CityCars, EveryCarPrefabCarriesThePartsItsCodeReachesFor) {
  const Model models[] = {
      {"Car_Sedan", "AI_Cars", Model::Traffic},        {"Car_Hatchback", "AI_Cars", Model::Traffic},
      {"Car_Van", "AI_Cars", Model::Traffic},          {"Car_Pickup", "AI_Cars", Model::Traffic},
      {"Car_Ambulance", "AI_Cars", Model::Job},        {"Car_Police", "AI_Cars", Model::Job},
      {"Car_FireTruck", "AI_Cars", Model::Job},        {"Car_Taxi", "AI_Cars", Model::Job},
      {"Car_PoliceChase", "Five_Star", Model::Police},
  };
  for (const Model& m : models) {
    SCOPED_TRACE(m.prefab);
    std::string error;
    GameObject* car = world.scenes().Prefab(m.prefab, error);
    ASSERT_NE(car, nullptr) << error;
    EXPECT_EQ(car->tag(), m.tag);
    auto* body = car->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->mass, 0.0f);
    auto* c = car->GetComponent<main_car_ai_script>();
    ASSERT_NE(c, nullptr);
    // Both flags are compared with the kind, so a Traffic car must have both of them false, and no
    // car may be a job car and a police car at once.
    EXPECT_EQ(c->mission_car, m.kind == Model::Job);
    EXPECT_EQ(c->police_car, m.kind == Model::Police);
    EXPECT_GT(c->horsepower, 0.0f);
    EXPECT_GT(c->player_horse_power, 0.0f);

    // What others hit: tagged like the car, its grandparent the root.
    ASSERT_TRUE(c->main_body_collider);
    EXPECT_EQ(c->main_body_collider->tag(), m.tag);
    EXPECT_NE(c->main_body_collider->GetComponent<engine::BoxCollider>(), nullptr);
    engine::Transform* up = c->main_body_collider->transform().parent();
    // A collider without a parent yields null here, which cannot equal the car's transform, so the
    // check fails instead of crashing. The collider must sit exactly two levels below the root:
    // one level or three fail as well.
    EXPECT_EQ(up ? up->parent() : nullptr, &car->transform());

    ASSERT_TRUE(c->center_of_mass);
    EXPECT_EQ(c->center_of_mass->transform().parent(), &car->transform());
    ASSERT_TRUE(c->Sensor_collider);
    EXPECT_EQ(c->Sensor_collider->transform().parent(), &car->transform())
        << "the sensor finds the car as its parent";
    EXPECT_NE(c->Sensor_collider->GetComponent<front_sensor_trigger>(), nullptr);
    auto* sensor = c->Sensor_collider->GetComponent<engine::BoxCollider>();
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->isTrigger);
    ASSERT_TRUE(c->car_Trigger);
    auto* seat_sphere = c->car_Trigger->GetComponent<engine::SphereCollider>();
    ASSERT_NE(seat_sphere, nullptr);
    EXPECT_TRUE(seat_sphere->isTrigger);
    // Child indices start at 0, so reaching child 1 takes at least two children.
    EXPECT_GT(c->car_Trigger->transform().childCount(), 1) << "child 1 is the door point";
    ASSERT_TRUE(c->car_sit_transform);
    ASSERT_TRUE(c->car_door);
    EXPECT_EQ(c->car_door->transform().localRotation(), engine::Quaternion::identity()) << "closed";

    ASSERT_TRUE(c->car_audio_source);
    EXPECT_TRUE(c->car_audio_source->clip);
    EXPECT_TRUE(c->car_audio_source->loop);
    EXPECT_TRUE(c->car_collision_audiosource);
    EXPECT_TRUE(c->car_horn);
    EXPECT_TRUE(c->car_collide_sound);
    EXPECT_TRUE(c->human_collide_sound);
    EXPECT_TRUE(c->Body && c->Wheel_Meshes && c->Exploded_objects_parent && c->collision_particle);
    EXPECT_FALSE(c->Exploded_objects_parent->activeSelf());

    ASSERT_TRUE(c->Wheel_Colliders);
    engine::Transform& wheels = c->Wheel_Colliders->transform();
    // The loop below indexes children 0 to 3, so the count has to be settled first.
    ASSERT_EQ(wheels.childCount(), 4);
    int steering = 0;
    for (int i = 0; i < 4; ++i) {
      GameObject& w = wheels.GetChild(i)->gameObject();
      auto* sphere = w.GetComponent<engine::SphereCollider>();
      auto* wheel = w.GetComponent<wheel_script>();
      ASSERT_TRUE(sphere && wheel) << w.name();
      // Each wheel must point back at the root of its own car; a reference to another prefab's
      // root would fail here.
      EXPECT_EQ(wheel->body_and_wheel_meshes.get(), car) << w.name();
      EXPECT_TRUE(wheel->wheelObj) << w.name();
      // Adds one for each wheel that has a turnObj; the sum over the four wheels must come to 2.
      steering += wheel->turnObj ? 1 : 0;
      // The root is at road level: every tyre rests on the road.
      EXPECT_NEAR(w.transform().localPosition().y, sphere->radius, 1e-4f) << w.name();
    }
    EXPECT_EQ(steering, 2) << "the front wheels steer";

    // Job cars leave the loop here, so the driver checks below apply to the Traffic and Police
    // kinds, which must have at least one driver.
    if (m.kind == Model::Job) {
      EXPECT_TRUE(c->Drivers.empty()) << "a job car waits empty";
      continue;
    }
    ASSERT_FALSE(c->Drivers.empty());
    for (const auto& d : c->Drivers) {
      ASSERT_TRUE(d);
      auto* person = d->GetComponent<EnemySubscribe>();
      ASSERT_NE(person, nullptr) << d->name();
      EXPECT_EQ(person->types_of_ai, AI_Types::Sit_in_car) << d->name();
      // Police drivers must also carry their own tag; the tag of a Traffic driver is left open.
      if (m.kind == Model::Police) {
        EXPECT_EQ(d->tag(), "Enemy_Police");
      }
    }
  }
}

}  // namespace
