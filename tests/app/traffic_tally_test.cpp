// The run summary's traffic figures, counted in the shipped city from what its cars do.
#include <gtest/gtest.h>

#include "app/event_log.h"
#include "app/session.h"
#include "app/traffic_tally.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "platform/temp_folder.h"

namespace {

class CityTraffic : public ::testing::Test {
 protected:
  void SetUp() override {
    app::SessionConfig config;
    config.seed = 11;
    config.data_dir = folder.path();
    config.scene = "GamePlay";
    session = std::make_unique<app::Session>(config, &log);
    const engine::Status started = session->Start();
    ASSERT_TRUE(started.ok()) << started.message;
  }
  engine::World& world() { return session->world(); }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) {
      session->Frame(app::InputState{});
      tally.AfterFrame(world());
    }
  }
  engine::GameObject& Car(const char* name) {
    return world().Find("Traffic")->transform().Find(name)->gameObject();
  }

  platform_test::TempFolder folder;
  app::EventLog log;
  std::unique_ptr<app::Session> session;
  app::TrafficTally tally;
};

TEST_F(CityTraffic, CountsCarsOutMetresBrakesHonksAndCarsThatSankOnce) {
  Seconds(10);
  app::TrafficFigures f = tally.figures();
  EXPECT_EQ(f.cars_active_max, 12);
  EXPECT_GT(f.cars_active_mean, 11.5);
  EXPECT_GT(f.metres_driven, 12 * 50.0) << "a dozen cars at city pace for ten seconds";
  EXPECT_LT(f.metres_driven, 12 * 110.0);
  EXPECT_LT(f.farthest_from_lane, 1.5);
  EXPECT_EQ(f.below_ground, 0);

  // The player steps in front of Sedan_0 on its lane and waits there: one brake, horns at 1 and
  // 6 seconds.
  const int64_t brakes = f.brakes, honks = f.honks;
  engine::GameObject& sedan = Car("Sedan_0");
  const engine::Vector3 ahead = sedan.transform().position() + sedan.transform().forward() * 14.0f;
  world().FindWithTag("Player")->transform().set_position(ahead + engine::Vector3(0, 0.05f, 0));
  Seconds(9);
  f = tally.figures();
  EXPECT_EQ(f.brakes - brakes, 1);
  EXPECT_EQ(f.honks - honks, 2);

  // A car dropped under the road counts once however long it stays there; a car placed again
  // far from where it left the road has not driven there.
  Car("Van_2").transform().set_position({0, -5, 0});
  Car("Van_2").GetComponent<engine::Rigidbody>()->isKinematic = true;
  Car("Pickup_3").SetActive(false);
  Seconds(2);
  f = tally.figures();
  EXPECT_EQ(f.below_ground, 1);
  const double metres = f.metres_driven;
  Car("Pickup_3").transform().set_position({500, 0, 500});
  Car("Pickup_3").SetActive(true);
  Seconds(1);
  EXPECT_EQ(tally.figures().below_ground, 1);
  EXPECT_LT(tally.figures().metres_driven - metres, 11 * 12.0)
      << "no jump for the car placed again";
}

}  // namespace
