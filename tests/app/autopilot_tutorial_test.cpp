// On a fresh install the autopilot plays the city's tutorial to its end through its buttons and
// hints, and the tally counts the steps; in the training level it takes the judge's verdict and
// goes back to the city.
#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "app/tutorial_tally.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/missions/tutorial_ingame.h"
#include "game/progress/save_playerpref.h"
#include "support/city_session.h"

namespace {

TEST(AutopilotTutorial, FinishesTheTutorialOnAFreshInstall) {
  support::CitySession city;
  city.fresh_install = true;
  ASSERT_TRUE(city.Start(2).ok());
  engine::World& world = city.world();
  app::Autopilot pilot(2);
  app::TutorialTally tally;
  int frames = 0;
  for (; frames < 60 * 180 && !tally.figures().finished; ++frames) {
    city.session->Frame(pilot.Next(world));
    tally.AfterFrame(world);
  }
  EXPECT_TRUE(tally.figures().finished) << "after " << frames / 60 << " s";
  EXPECT_EQ(tally.figures().steps, tally.figures().steps_total);
  EXPECT_GT(tally.figures().steps_total, 5);
  EXPECT_FALSE(Tutorial_ingame::tutorial_mode);
  EXPECT_EQ(Save_Playerpref::Get_Save_string("Tutorial_ingame"), "1");
}

// Bare-handed in the shooting level (no gun owned), the autopilot runs up to the target and is
// warned; it taps the warning away and leaves for the city.
TEST(AutopilotTutorial, VisitsTheTrainingLevelToItsVerdictAndGoesBack) {
  support::CitySession city;
  city.scene = "third";
  ASSERT_TRUE(city.Start(1).ok());
  engine::World& world = city.world();
  app::Autopilot pilot(1);
  app::TutorialTally tally;
  for (int i = 0; i < 60 * 90 && world.scenes().GetActiveScene().name != "GamePlay"; ++i) {
    city.session->Frame(pilot.Next(world));
    tally.AfterFrame(world);
  }
  city.session->Frame({});
  tally.AfterFrame(world);
  EXPECT_EQ(world.scenes().GetActiveScene().name, "GamePlay");
  const app::TutorialFigures& f = tally.figures();
  EXPECT_EQ(f.visits, 1);
  EXPECT_EQ(f.instructions, 1);
  EXPECT_EQ(f.reached, 1);
  EXPECT_EQ(f.warned, 1);
  EXPECT_EQ(f.passed, 0);
  EXPECT_EQ(f.last, "warned");
}

// The summary's tutorial keys join the story object another tally may have begun.
TEST(TutorialSummary, AddsItsKeysToTheStoryObject) {
  app::TutorialFigures f;
  f.steps = 3;
  f.steps_total = 9;
  f.visits = 1;
  f.passed = 1;
  f.last = "passed";
  nlohmann::json j;
  app::AddTutorialSummary(f, j["story"]);
  EXPECT_EQ(j["story"]["tutorial_steps"], 3);
  EXPECT_EQ(j["story"]["training"]["last"], "passed");
  nlohmann::json k = {{"story", {{"marks", 2}}}};
  app::AddTutorialSummary(f, k["story"]);
  EXPECT_EQ(k["story"]["marks"], 2);
  EXPECT_EQ(k["story"]["tutorial_steps"], 3);
}

}  // namespace
