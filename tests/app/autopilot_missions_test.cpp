// The autopilot's story play in the shipped city, and the missions' tally of a run.
#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "app/missions_tally.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/missions/mission_generic_system.h"
#include "game/player/player_tps_controller.h"
#include "support/city_session.h"

namespace {

TEST(AutopilotMissions, ClearsTheFirstMissionOnFootAndTapsThroughItsPanels) {
  support::CitySession city;
  ASSERT_TRUE(city.Start(2).ok());
  engine::World& world = city.world();
  app::Autopilot pilot(2);
  pilot.play_missions = true;
  app::MissionsTally tally;
  for (int i = 0; i < 60 * 90 && tally.figures().cleared.empty(); ++i) {
    city.session->Frame(pilot.Next(world));
    tally.AfterFrame(world);
  }
  ASSERT_EQ(tally.figures().cleared.size(), 1u);
  EXPECT_EQ(tally.figures().cleared[0].name, "Word on the Street");
  EXPECT_GT(tally.figures().cleared[0].seconds, 10.0);
  EXPECT_EQ(tally.figures().open_at_end, 1);
  // The pass panel, then the next mission's guide, are tapped away and the game runs on.
  for (int i = 0; i < 60 * 8; ++i) city.session->Frame(pilot.Next(world));
  EXPECT_EQ(world.time.timeScale, 1.0f);
  EXPECT_GT(pilot.frames_in()[static_cast<int>(app::Autopilot::Move::Mission)], 60 * 10);
}

// Every errand due from the start, the story level's trip and the training level's among them:
// none begins while the first mission is played, the break after it goes to one, and the next
// mission is played once that one is over.
TEST(AutopilotMissions, NoErrandInterruptsAMissionAndTheBreakAfterItGoesToOne) {
  using Move = app::Autopilot::Move;
  using Slot = app::Autopilot::Slot;
  support::CitySession city;
  ASSERT_TRUE(city.Start(2).ok());
  engine::World& world = city.world();
  app::Autopilot pilot(2);
  pilot.play_missions = true;
  pilot.story().trip_seconds = 0.0;
  app::MissionsTally tally;
  auto errand = [&world, &pilot] {
    const Move m = pilot.current();
    return world.scenes().GetActiveScene().name != "GamePlay" || m == Move::Quiz ||
           m == Move::TicTacToe || m == Move::Gallery || m == Move::Wheel || m == Move::Job ||
           m == Move::Collect || m == Move::Drive || m == Move::Pause;
  };
  for (int i = 0; i < 60 * 120 && tally.figures().cleared.empty(); ++i) {
    city.session->Frame(pilot.Next(world));
    tally.AfterFrame(world);
    if (tally.figures().cleared.empty()) {
      ASSERT_FALSE(errand()) << app::Autopilot::Name(pilot.current()) << " at frame " << i;
    }
  }
  ASSERT_EQ(tally.figures().cleared.size(), 1u);
  int errands_begun = 0;
  bool was_errand = false, broke = false, back = false;
  for (int i = 0; i < 60 * 120 && !back; ++i) {
    city.session->Frame(pilot.Next(world));
    const bool now = errand();
    errands_begun += now && !was_errand;
    was_errand = now;
    broke = broke || pilot.slot() == Slot::Break;
    back = broke && pilot.slot() == Slot::Mission;
  }
  EXPECT_TRUE(back) << "the second mission is played after the break";
  EXPECT_EQ(errands_begun, 1);
  for (int i = 0; i < 60 * 20; ++i) {
    city.session->Frame(pilot.Next(world));
    tally.AfterFrame(world);
    if (tally.figures().cleared.size() > 1) break;
    ASSERT_FALSE(errand()) << app::Autopilot::Name(pilot.current()) << " in the second mission";
  }
}

TEST(AutopilotMissions, WithoutMissionPlayItStillTapsAPanelAway) {
  support::CitySession city;
  ASSERT_TRUE(city.Start(1).ok());
  engine::World& world = city.world();
  app::Autopilot pilot(1);
  city.session->Frame(pilot.Next(world));
  auto* chain = world.FindObjectOfType<Mission_Generic_System>();
  ASSERT_NE(chain, nullptr);
  chain->Mission_Complete();
  for (int i = 0; i < 60 * 3; ++i) city.session->Frame(pilot.Next(world));
  EXPECT_FALSE(chain->mission_pass_panel->activeSelf());
  EXPECT_EQ(world.time.timeScale, 1.0f);
}

TEST(MissionsTallyTest, CountsThisRunsClearsAndTheDeathsWhileAMissionIsOpen) {
  support::CitySession city;
  ASSERT_TRUE(city.Start(1).ok());
  engine::World& world = city.world();
  auto* chain = world.FindObjectOfType<Mission_Generic_System>();
  ASSERT_NE(chain, nullptr);
  chain->Mission_Complete();  // before the tally's first look: an earlier run's
  app::MissionsTally tally;
  tally.AfterFrame(world);
  city.session->Frame({});
  world.time.timeScale = 1.0f;                           // the pass panel's pause, lifted
  for (int i = 0; i < 30; ++i) city.session->Frame({});  // within the next brief's wait
  chain->Mission_Complete();
  tally.AfterFrame(world);
  Player_Tps_Controller& player = *Player_Tps_Controller::tps_controller;
  player.player_health = 0.0f;
  tally.AfterFrame(world);
  tally.AfterFrame(world);  // one death, however long it lasts
  player.player_health = 100.0f;
  tally.AfterFrame(world);
  const app::MissionFigures& f = tally.figures();
  ASSERT_EQ(f.cleared.size(), 1u);
  EXPECT_EQ(f.cleared[0].name, "Pick Up the Piece");
  EXPECT_NEAR(f.cleared[0].seconds, 0.5, 0.05);
  EXPECT_EQ(f.deaths, 1);
  const nlohmann::json j = app::MissionsSummary(f);
  EXPECT_EQ(j["cleared"], 1);
  EXPECT_EQ(j["names"][0], "Pick Up the Piece");
  EXPECT_EQ(j["deaths"], 1);
  EXPECT_EQ(app::MissionsLine(f),
            "missions: 1 cleared: \"Pick Up the Piece\" 0.5 s; 1 deaths during missions\n");
}

}  // namespace
