// The autopilot at the wheel in the city: it walks up to a parked car, boards it through the drive
// button, drives along a lane and gets out, and the driving tally counts the car, the metres and
// the exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/autopilot.h"
#include "app/driving_tally.h"
#include "app/run.h"
#include "app/session.h"
#include "app/traffic_tally.h"
#include "engine/core/engine.h"
#include "game/player/player_tps_controller.h"
#include "game/traffic/path_maker.h"
#include "platform/temp_folder.h"
#include "support/city_session.h"
#include "support/run_summary.h"

namespace {

TEST(AutopilotDriving, TakesTheTaxiDrivesAlongALaneAndGetsOut) {
  support::CitySession city;
  const engine::Status started = city.Start(1);
  ASSERT_TRUE(started.ok()) << started.message;
  app::Session& session = *city.session;
  engine::World& world = session.world();
  for (int i = 0; i < 30; ++i) session.Frame({});
  // A few steps from the taxi parked on the square.
  engine::GameObject* player = world.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  player->transform().set_position({108, 0.2f, -146});

  app::Autopilot pilot(1);
  pilot.keep_to = app::Autopilot::Move::Drive;
  app::DrivingTally tally;
  std::vector<Path_maker*> lanes;
  for (Path_maker* lane : world.FindObjectsOfType<Path_maker>(false))
    if (lane->gameObject().name().starts_with("Drive_")) lanes.push_back(lane);
  ASSERT_FALSE(lanes.empty());
  float off_lane = 0;  // the farthest the seated player's car strayed from every lane's line
  for (int f = 0; f < 60 * 150 && tally.figures().exits == 0; ++f) {
    session.Frame(pilot.Next(world));
    tally.AfterFrame(world);
    const Player_Tps_Controller* c = Player_Tps_Controller::tps_controller.get();
    const main_car_ai_script* car = c ? c->car_ai_get_components.get() : nullptr;
    if (f % 30 || !car || !car->check_player || tally.figures().metres < 40) continue;
    float nearest = 1e9f;
    for (Path_maker* lane : lanes)
      nearest = std::min(nearest, app::TrafficTally::DistanceToLoop(car->transform().position(),
                                                                    lane->optimized_list_of_nodes));
    off_lane = std::max(off_lane, nearest);
  }
  const app::DrivingFigures& d = tally.figures();
  EXPECT_EQ(d.cars_taken, 1);
  EXPECT_EQ(d.exits, 1);
  EXPECT_GT(d.metres, 120.0) << "a few blocks";
  EXPECT_LT(off_lane, 5.0f) << "on the road once it has reached a lane";
  EXPECT_EQ(d.explosions, 0);
  const Player_Tps_Controller* c = Player_Tps_Controller::tps_controller.get();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->Drive);
  EXPECT_EQ(player->transform().parent(), nullptr) << "on foot again";
}

TEST(AutopilotDriving, TheRunSummaryReportsDrivingAndExplosions) {
  const nlohmann::json j = support::RunSummary(2, 5);
  for (const char* key : {"cars_taken", "exits"})
    EXPECT_TRUE(j["driving"][key].is_number_integer()) << key;
  EXPECT_TRUE(j["driving"]["metres"].is_number()) << j.dump();
  EXPECT_TRUE(j["explosions"].is_number_integer()) << j.dump();

  const std::string text = support::RunOutput(2, 5, false);
  EXPECT_NE(text.find("driving: 0 cars taken, 0 metres driven, 0 exits\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("explosions: 0\n"), std::string::npos) << text;
}

}  // namespace
