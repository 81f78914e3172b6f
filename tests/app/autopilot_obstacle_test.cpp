// The autopilot meets a car standing across its way: it steps round it and walks on the way it
// was going, rather than pushing against it or turning back.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/autopilot.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "support/city_session.h"

namespace {

TEST(AutopilotObstacle, StepsRoundAStoppedCarAndWalksOn) {
  support::CitySession city;
  const engine::Status started = city.Start(3);
  ASSERT_TRUE(started.ok()) << started.message;
  engine::World& world = city.world();
  // Nothing else on the street to meet or to seek: only the car.
  for (const char* root : {"Pickups", "People", "Traffic"})
    world.DestroyImmediate(world.Find(root));
  engine::GameObject* player = world.FindWithTag("Player");
  engine::GameObject* car = world.Find("JobCars/Taxi");
  ASSERT_TRUE(player && car);
  // The autopilot starts walking north; the car stands side-on across the sidewalk 4 m ahead.
  const engine::Vector3 start = player->transform().position();
  car->transform().set_position(start + engine::Vector3(0, 0, 4.0f));
  car->transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));
  city.session->Frame({});
  float beyond = -1e9f;  // the car's far side
  for (engine::Collider* c : car->GetComponentsInChildren<engine::Collider>())
    if (!c->isTrigger) beyond = std::max(beyond, c->bounds().max().z);

  app::Autopilot pilot(3);
  pilot.keep_to = app::Autopilot::Move::Walk;
  float passed_at = -1.0f, still = 0.0f, longest_still = 0.0f;
  engine::Vector3 last = start;
  for (int i = 0; i < 60 * 10 && passed_at < 0.0f; ++i) {
    city.session->Frame(pilot.Next(world));
    const engine::Vector3 p = player->transform().position();
    still = (p - last).magnitude() < 0.5f / 60 ? still + 1.0f / 60 : 0.0f;
    longest_still = std::max(longest_still, still);
    last = p;
    if (p.z > beyond + 1.0f) passed_at = i / 60.0f;
  }
  EXPECT_GT(passed_at, 0.0f) << "never got past the car; at " << last.x << ", " << last.z;
  EXPECT_LT(longest_still, 1.0f) << "stood behind the car";
  EXPECT_EQ(pilot.heading(), 0.0f) << "turned away from its way";
  EXPECT_LT(std::abs(last.x - start.x), 6.0f) << "strayed from its line";
}

}  // namespace
