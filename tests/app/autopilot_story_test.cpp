#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/run.h"
#include "app/story_tally.h"
#include "platform/temp_folder.h"
#include "support/run_summary.h"

namespace {

nlohmann::json RunScene(const std::string& scene, uint32_t seed, double seconds) {
  platform_test::TempFolder folder;
  app::RunOptions o;
  o.seed = seed;
  o.seconds = seconds;
  o.scene = scene;
  o.data_dir = folder.path();
  o.json = true;
  std::ostringstream out, err;
  EXPECT_EQ(app::RunGame(o, out, err), 0) << err.str();
  return out.str().empty() ? nlohmann::json::object() : nlohmann::json::parse(out.str());
}

// From the story level's menu to its end, the menu's free play and back to the city, where the
// autopilot skips the opening as soon as it may (seed 1).
TEST(AutopilotStory, PlaysTheStoryLevelThroughAndGoesBackToTheCity) {
  const nlohmann::json j = RunScene("first", 1, 220);
  const nlohmann::json& story = j["story"];
  EXPECT_EQ(story["marks"],
            nlohmann::json({"firstscene", "thirdscene", "fourthscene", "fifthscene"}));
  EXPECT_EQ(story["visits"], 2) << "the closing scene starts the level again";
  EXPECT_EQ(story["free_play"], 1);
  EXPECT_EQ(j["scenes"]["loaded"].back(), "GamePlay");
  EXPECT_EQ(story["cutscenes"]["skipped"], 1);
  EXPECT_EQ(story["cutscenes"]["seen"], 0);
  EXPECT_GT(j["play"]["seconds"]["story"].get<double>(), 100.0);
}

// Seed 2 watches the opening to its end; the city then starts again with its interface.
TEST(AutopilotStory, WatchesTheOpeningToItsEndOnSomeSeeds) {
  const nlohmann::json j = support::RunSummary(2, 100);
  EXPECT_EQ(j["story"]["cutscenes"]["seen"], 1);
  EXPECT_EQ(j["story"]["cutscenes"]["skipped"], 0);
  EXPECT_EQ(j["scenes"]["loaded"], nlohmann::json({"GamePlay", "GamePlay"}));
  EXPECT_TRUE(j["story"]["marks"].empty());
}

TEST(StoryLine, NamesTheMarksAndTheCutscenesAndKeepsWhatOtherPartsAdd) {
  app::StoryFigures f;
  nlohmann::json story = app::StorySummary(f);
  EXPECT_EQ(app::StoryLine(story),
            "story: marks none; opening cutscene seen 0, skipped 0; 0 visits to the story level, "
            "0 reached free play\n");
  f.marks = {"firstscene", "thirdscene"};
  f.cutscenes_skipped = 1;
  f.visits = 1;
  story = app::StorySummary(f);
  story["tutorial_steps"] = 4;
  EXPECT_EQ(app::StoryLine(story),
            "story: marks firstscene thirdscene; opening cutscene seen 0, skipped 1; 1 visits to "
            "the story level, 0 reached free play; tutorial_steps 4\n");
}

}  // namespace
