// The autopilot at the wheel in the city: it walks up to a parked car, boards it through the drive
// button, drives it across several blocks on the road to a parking place and gets out, and the
// driving tally counts the car, the metres and the exit; the routes it plans through the street
// grid; and with no car standing near it stops one of the traffic by standing in its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/autopilot.h"
#include "app/autopilot_driving_route.h"
#include "app/driving_tally.h"
#include "app/run.h"
#include "app/session.h"
#include "app/traffic_tally.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "game/player/player_tps_controller.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/traffic/path_maker.h"
#include "platform/platform_service.h"
#include "platform/temp_folder.h"
#include "support/city_session.h"
#include "support/run_summary.h"

namespace {

TEST(AutopilotDriving, TakesTheTaxiDrivesAcrossBlocksAndParks) {
  support::CitySession city;
  const engine::Status started = city.Start(1);
  ASSERT_TRUE(started.ok()) << started.message;
  app::Session& session = *city.session;
  engine::World& world = session.world();
  city.Settle();
  // A few steps from the taxi parked on the square.
  engine::GameObject* player = city.MovePlayer({108, 0.2f, -146});
  ASSERT_NE(player, nullptr);

  app::Autopilot pilot(1);
  pilot.keep_to = app::Autopilot::Move::Drive;
  app::DrivingTally tally;
  const app::RoadGrid grid = app::RoadGrid::FromWorld(world);
  ASSERT_FALSE(grid.empty());
  auto off_road = [&grid](const engine::Vector3& p) {  // metres from the nearest centre line
    float best = 1e9f;
    for (float x : grid.north_south) best = std::min(best, std::fabs(p.x - x));
    for (float z : grid.east_west) best = std::min(best, std::fabs(p.z - z));
    return best;
  };
  float farthest = 0;  // the farthest the seated player's car strayed from a road's centre line
  std::set<std::pair<int, int>> crossings;  // those the car drove through
  const main_car_ai_script* driven = nullptr;
  bool on_road = false;  // the car has reached a road from the square it was parked in
  for (int f = 0; f < 60 * 180 && tally.figures().exits == 0; ++f) {
    session.Frame(pilot.Next(world));
    tally.AfterFrame(world);
    const Player_Tps_Controller* c = Player_Tps_Controller::tps_controller.get();
    const main_car_ai_script* car = c ? c->car_ai_get_components.get() : nullptr;
    if (f % 10 || !car || !car->check_player) continue;
    driven = car;
    const engine::Vector3 p = car->transform().position();
    on_road = on_road || off_road(p) < 4.0f;
    if (on_road) farthest = std::max(farthest, off_road(p));
    for (size_t i = 0; i < grid.north_south.size(); ++i)
      for (size_t j = 0; j < grid.east_west.size(); ++j)
        if (std::hypot(p.x - grid.north_south[i], p.z - grid.east_west[j]) < 8.0f)
          crossings.insert({static_cast<int>(i), static_cast<int>(j)});
  }
  const app::DrivingFigures& d = tally.figures();
  EXPECT_EQ(d.cars_taken, 1);
  EXPECT_EQ(d.exits, 1);
  EXPECT_GT(d.metres, 150.0) << "a few blocks";
  EXPECT_GE(crossings.size(), 3u) << "across blocks, not round one";
  EXPECT_LT(farthest, 6.0f) << "on the road once it has reached one";
  EXPECT_EQ(d.explosions, 0);
  ASSERT_NE(driven, nullptr);
  float to_spot = 1e9f;
  for (const engine::Vector3& spot : pilot.driving().parking(world))
    to_spot = std::min(to_spot, (driven->transform().position() - spot).magnitude());
  EXPECT_LT(to_spot, 6.0f) << "left at a parking place, off the lanes";
  const Player_Tps_Controller* c = Player_Tps_Controller::tps_controller.get();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->Drive);
  EXPECT_EQ(player->transform().parent(), nullptr) << "on foot again";
}

// Far from any parked car, the autopilot stops one of the traffic by standing in its lane, presses
// drive as the car waits, and the car holds still while the player walks round to its door (the
// player leaving its front sensor does not release it): the driver is pulled out and the player
// drives the car off and leaves it parked.
TEST(AutopilotDriving, HailsATrafficCarPullsTheDriverOutAndDrivesIt) {
  support::CitySession city;
  const engine::Status started = city.Start(1);
  ASSERT_TRUE(started.ok()) << started.message;
  app::Session& session = *city.session;
  engine::World& world = session.world();
  city.Settle(600);  // the traffic is out on the roads near the start

  app::Autopilot pilot(1);
  pilot.keep_to = app::Autopilot::Move::Drive;
  pilot.driving().reach = 30.0f;  // the parked cars are all farther: a car must be hailed
  pilot.driving().shoot_first_from = pilot.driving().shoot_first_to = 1 << 30;
  app::DrivingTally tally;
  main_car_ai_script* hailed = nullptr;
  engine::Ref<engine::GameObject> driver;
  for (int f = 0; f < 60 * 240 && tally.figures().exits == 0; ++f) {
    session.Frame(pilot.Next(world));
    tally.AfterFrame(world);
    const Player_Tps_Controller* c = Player_Tps_Controller::tps_controller.get();
    ASSERT_NE(c, nullptr);
    if (!hailed && c->Drive && c->car_ai_get_components) {
      hailed = c->car_ai_get_components.get();
      driver = hailed->Driver;
      EXPECT_FALSE(hailed->mission_car) << "one of the traffic, not a parked car";
      EXPECT_NE(hailed->path.get(), nullptr);
      ASSERT_NE(driver.get(), nullptr);
      EXPECT_EQ(driver->transform().parent(), &hailed->car_sit_transform->transform())
          << "its driver at the wheel";
    }
    if (hailed && c->go_towards_car_door) {
      const engine::Rigidbody* body = hailed->GetComponent<engine::Rigidbody>();
      EXPECT_LT(body->velocity().magnitude(), 1.0f) << "held for the walk to the door, frame " << f;
    }
  }
  ASSERT_NE(hailed, nullptr) << "no traffic car was hailed";
  const app::DrivingFigures& d = tally.figures();
  EXPECT_EQ(d.cars_taken, 1);
  EXPECT_EQ(d.exits, 1);
  EXPECT_GT(d.metres, 150.0);
  ASSERT_NE(driver.get(), nullptr);
  EXPECT_NE(driver->transform().parent(), &hailed->car_sit_transform->transform())
      << "the driver was pulled out";
  EXPECT_TRUE(hailed->mission_car) << "left parked";
}

// Now and then the autopilot shoots a car instead of taking one: a car of the traffic in sight,
// beyond the reach of its blast (one waits in its lane 23 m ahead), is aimed at and shot with
// the pistol bought at the start until it blows up; the tally counts the explosion, the player
// is unhurt, and the wreck goes back to the pool after its clean-up.
TEST(AutopilotDriving, ShootsACarOfTheTrafficUntilItExplodes) {
  support::CitySession city;
  const engine::Status started = city.Start(1, [](engine::World& w) {
    w.Service<platform::PlatformService>().store().SetInt("score", 1000);  // the pistol's money
  });
  ASSERT_TRUE(started.ok()) << started.message;
  app::Session& session = *city.session;
  engine::World& world = session.world();
  city.Settle(600);  // the traffic is out on the roads near the start
  main_car_ai_script* waiting = nullptr;
  for (main_car_ai_script* c : world.FindObjectsOfType<main_car_ai_script>(false))
    if (!c->mission_car && c->path &&
        (!waiting ||
         c->transform().position().magnitude() < waiting->transform().position().magnitude()))
      waiting = c;
  ASSERT_NE(waiting, nullptr) << "no car of the traffic out";
  waiting->isbrake = true;
  const engine::Transform& t = waiting->transform();
  ASSERT_NE(city.MovePlayer(t.position() - t.forward() * 23.0f + engine::Vector3::up() * 0.2f),
            nullptr);

  app::Autopilot pilot(1);
  pilot.keep_to = app::Autopilot::Move::Shop;  // the pistol first, and the camera catches up
  for (int f = 0; f < 60 * 25; ++f) session.Frame(pilot.Next(world));
  ASSERT_EQ(Player_Tps_Controller::tps_controller->gun_name_selected, "Pistol");
  pilot.keep_to = app::Autopilot::Move::Drive;
  pilot.driving().shoot_first_from = pilot.driving().shoot_first_to = 0;
  app::DrivingTally tally;
  bool shot_at = false;  // a visit to shoot a car began
  std::vector<main_car_ai_script*> cars = world.FindObjectsOfType<main_car_ai_script>(true);
  main_car_ai_script* wreck = nullptr;
  for (int f = 0; f < 60 * 40 && !wreck; ++f) {
    session.Frame(pilot.Next(world));
    tally.AfterFrame(world);
    shot_at = shot_at || pilot.driving().shooting();
    for (main_car_ai_script* c : cars)
      if (!c->explode_once) wreck = c;
  }
  EXPECT_TRUE(shot_at);
  ASSERT_NE(wreck, nullptr) << "no car blew up";
  EXPECT_FALSE(wreck->mission_car) << "one of the traffic, not a parked car";
  for (int f = 0; f < 60 * 6; ++f) {
    session.Frame(pilot.Next(world));
    tally.AfterFrame(world);
  }
  EXPECT_EQ(tally.figures().explosions, 1);
  EXPECT_EQ(tally.figures().cars_taken, 0);
  EXPECT_FALSE(wreck->gameObject().activeSelf()) << "back in the pool after its clean-up";
  const Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  ASSERT_NE(player, nullptr);
  EXPECT_GT(player->player_health, 0.0f) << "shot from outside the blast";
}

// Routes on a grid of three roads each way, 60 m apart, keeping 3 m right of the centre line.
TEST(AutopilotDriving, RoutesKeepRightAndNeverTurnBackAtACrossing) {
  app::RoadGrid grid;
  grid.north_south = {-60, 0, 60};
  grid.east_west = {-60, 0, 60};
  using V = engine::Vector3;
  struct Case {
    const char* what;
    V from, forward, goal;
    std::vector<V> route;
  };
  const Case cases[] = {
      {"ahead and to the right: straight on, then a right turn cut on the near side",
       {0, 0, -30},
       {0, 0, 1},
       {60, 0, 60},
       {{3, 0, 0}, {3, 0, 57}, {60, 0, 57}, {60, 0, 60}}},
      {"behind: three right turns round a block, no turning on the spot",
       {0, 0, -30},
       {0, 0, 1},
       {0, 0, -60},
       {{3, 0, -3}, {57, 0, -3}, {57, 0, -57}, {0, 0, -57}, {0, 0, -60}}},
      {"facing out of the grid: the first crossing is the one behind",
       {0, 0, 70},
       {0, 0, 1},
       {0, 0, 0},
       {{-3, 0, 60}, {-3, 0, 0}, {0, 0, 0}}},
      {"a goal off the grid is driven to from its nearest crossing",
       {-30, 0, 0},
       {1, 0, 0},
       {73, 0, 0},
       {{0, 0, -3}, {60, 0, -3}, {73, 0, 0}}},
  };
  for (const Case& c : cases) {
    const std::vector<V> got = app::RoadRoute(grid, c.from, c.forward, c.goal);
    std::string seen;
    for (const V& p : got) seen += " (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
    ASSERT_EQ(got.size(), c.route.size()) << c.what << ":" << seen;
    for (size_t k = 0; k < got.size(); ++k)
      EXPECT_LT((got[k] - c.route[k]).magnitude(), 1e-3f) << c.what << ", point " << k;
  }
  EXPECT_TRUE(app::RoadRoute(app::RoadGrid{}, {0, 0, 0}, {0, 0, 1}, {60, 0, 60}).empty());
}

TEST(AutopilotDriving, TheRunSummaryReportsDrivingAndExplosions) {
  const nlohmann::json j = support::RunSummary(2, 5);
  for (const char* key : {"cars_taken", "exits", "police_chases"})
    EXPECT_TRUE(j["driving"][key].is_number_integer()) << key;
  EXPECT_TRUE(j["driving"]["metres"].is_number()) << j.dump();
  EXPECT_TRUE(j["explosions"].is_number_integer()) << j.dump();

  const std::string text = support::RunOutput(2, 5, false);
  EXPECT_NE(text.find("driving: 0 cars taken, 0 metres driven, 0 exits, 0 police chases\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("explosions: 0\n"), std::string::npos) << text;
}

}  // namespace
