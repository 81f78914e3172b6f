// The run summary's traffic figures, counted in the shipped city from what its cars do.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/event_log.h"
#include "app/session.h"
#include "app/traffic_tally.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "game/population/ai_manager.h"
#include "game/traffic/main_car_ai_script.h"
#include "platform/temp_folder.h"
#include "support/past_tutorial.h"

namespace {

class CityTraffic : public ::testing::Test {
 protected:
  void SetUp() override {
    app::SessionConfig config;
    config.seed = 11;
    config.data_dir = folder.path();
    config.scene = "GamePlay";
    session = std::make_unique<app::Session>(config, &log);
    const engine::Status started = session->Start(support::PastTheTutorial);
    ASSERT_TRUE(started.ok()) << started.message;
    // The manager places nothing; the test puts one pooled car of each model on a lane.
    AI_Manager* manager = AI_Manager::ai_manager_singleton.get();
    ASSERT_NE(manager, nullptr);
    manager->mask_for_forward_path = manager->mask_for_backward_path = 0;
    manager->mask_for_humanai_path = 0;
    session->Frame(app::InputState{});  // the pools are made in the first frame
    for (auto [car, lane, node] : {std::tuple{"Car_Sedan_0", "Drive_3_3_Forward", 1},
                                   {"Car_Hatchback_1", "Drive_3_3_Backward", 9},
                                   {"Car_Van_2", "Drive_4_3_Forward", 13},
                                   {"Car_Pickup_3", "Drive_4_3_Backward", 5}}) {
      engine::Transform* path =
          world().Find("Paths")->transform().Find(std::string("Lanes/") + lane);
      ASSERT_NE(path, nullptr) << lane;
      engine::GameObject& c = Car(car);
      c.transform().set_position(path->GetChild(node)->position());
      auto* script = c.GetComponent<main_car_ai_script>();
      script->path_ref = path;
      script->currentnode = node;
      c.SetActive(true);
    }
    tally = app::TrafficTally();
  }
  engine::World& world() { return session->world(); }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) {
      session->Frame(app::InputState{});
      tally.AfterFrame(world());
    }
  }
  engine::GameObject& Car(const char* name) { return *world().FindAnyNamed(name); }

  platform_test::TempFolder folder;
  app::EventLog log;
  std::unique_ptr<app::Session> session;
  app::TrafficTally tally;
};

TEST_F(CityTraffic, CountsCarsOutMetresBrakesHonksAndCarsThatSankOnce) {
  Seconds(10);
  app::TrafficFigures f = tally.figures();
  EXPECT_EQ(f.cars_active_max, 4);
  EXPECT_GT(f.cars_active_mean, 3.9);
  EXPECT_GT(f.metres_driven, 4 * 50.0) << "four cars at city pace for ten seconds";
  EXPECT_LT(f.metres_driven, 4 * 110.0);
  EXPECT_LT(f.farthest_from_lane, 1.5);
  EXPECT_EQ(f.below_ground, 0);

  // The player steps in front of the sedan on its lane and waits there: one brake, horns at 1 and
  // 6 seconds.
  const int64_t brakes = f.brakes, honks = f.honks;
  engine::GameObject& sedan = Car("Car_Sedan_0");
  const engine::Vector3 ahead = sedan.transform().position() + sedan.transform().forward() * 14.0f;
  world().FindWithTag("Player")->transform().set_position(ahead + engine::Vector3(0, 0.05f, 0));
  Seconds(9);
  f = tally.figures();
  EXPECT_EQ(f.brakes - brakes, 1);
  EXPECT_EQ(f.honks - honks, 2);

  // A car dropped under the road counts once however long it stays there; a car placed again
  // far from where it left the road has not driven there.
  Car("Car_Van_2").transform().set_position({0, -5, 0});
  Car("Car_Van_2").GetComponent<engine::Rigidbody>()->isKinematic = true;
  Car("Car_Pickup_3").SetActive(false);
  Seconds(2);
  f = tally.figures();
  EXPECT_EQ(f.below_ground, 1);
  const double metres = f.metres_driven;
  Car("Car_Pickup_3").transform().set_position({500, 0, 500});
  Car("Car_Pickup_3").SetActive(true);
  Seconds(1);
  EXPECT_EQ(tally.figures().below_ground, 1);
  EXPECT_LT(tally.figures().metres_driven - metres, 3 * 12.0) << "no jump for the car placed again";
}

}  // namespace
