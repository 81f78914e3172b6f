// The run summary's wanted and player-health figures, read from the game's state frame by frame.
#include <gtest/gtest.h>

#include "app/wanted_tally.h"
#include "engine/core/engine.h"
#include "game/player/player_tps_controller.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "support/complete_player.h"
#include "support/stepped_world.h"

namespace {

// Puts together a small world with one pooled police officer, one pooled soldier and a player,
// then changes their state by hand between frames. The tally gets no events: it looks at the world
// after each frame and works from what differs since the last look, so every change below needs at
// least one frame after it to be seen.
class Tally : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* manager = w.CreateGameObject("Manager");
    m = manager->AddComponent<AI_Manager>();
    for (const char* tag : {"Enemy_Police", "Enemy_Army"}) {
      engine::GameObject* officer = w.CreateGameObject(std::string("Pooled") + tag);
      officer->set_tag(tag);
      officer->SetActive(false);
      m->all_ai_police_characters_spawned.emplace_back(officer);
    }
    engine::GameObject* player = w.CreateGameObject("Player");
    // The player stays inactive until its parts and health are in place, so that it first wakes up
    // complete.
    player->SetActive(false);
    c = support::AddCompletePlayer(*player);
    c->set_enabled(false);
    c->player_health = 100.0f;
    player->SetActive(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      w.Frames(1);
      tally.AfterFrame(w);
    }
  }
  support::SteppedWorld w;
  AI_Manager* m = nullptr;
  Player_Tps_Controller* c = nullptr;
  app::WantedTally tally;
};

TEST_F(Tally, CountsTimeAtEachLevelThePeakAndThePlacements) {
  Frames(60);
  AI_Manager::police_star = five_star_police::third_star;
  m->all_ai_police_characters_spawned[0]->SetActive(true);
  Frames(120);
  m->all_ai_police_characters_spawned[0]->SetActive(false);
  AI_Manager::police_star = five_star_police::fifth_star;
  m->all_ai_police_characters_spawned[1]->SetActive(true);
  Frames(30);
  AI_Manager::police_star = five_star_police::zero_star;
  Frames(30);
  const app::WantedFigures& f = tally.wanted();
  EXPECT_EQ(f.peak_level, 5);
  // The 60 frames at the start and the 30 at the end add up: 90 / 60 = 1.5 s.
  EXPECT_NEAR(f.seconds_at_level[0], 1.5, 1e-3);
  EXPECT_NEAR(f.seconds_at_level[3], 2.0, 1e-3);
  EXPECT_NEAR(f.seconds_at_level[5], 0.5, 1e-3);
  EXPECT_EQ(f.officers_placed, 1);
  EXPECT_EQ(f.soldiers_placed, 1);
  const nlohmann::json j = app::WantedSummary(tally);
  EXPECT_EQ(j["peak_level"], 5);
  EXPECT_EQ(j["seconds_at_level"].size(), 6u);
}

TEST_F(Tally, CountsDamageDeathsAndRevives) {
  // This first frame gives the tally the 100 health that later losses are measured from.
  Frames(1);
  c->player_health = 60.0f;
  Frames(1);
  c->player_health = -5.0f;  // dies
  Frames(1);
  c->player_health = 100.0f;  // revived
  Frames(1);
  c->player_health = 0.0f;
  Frames(1);
  const app::PlayerHarm& h = tally.harm();
  // The losses are 100 to 60, 60 to -5 and 100 to 0; the rise from -5 to 100 is a revive and takes
  // nothing off the sum.
  EXPECT_DOUBLE_EQ(h.damage_taken, 40.0 + 65.0 + 100.0);
  EXPECT_EQ(h.deaths, 2);
  EXPECT_EQ(h.revives, 1);
  EXPECT_NE(app::WantedLines(tally).find("2 deaths, 1 revives"), std::string::npos);
}

}  // namespace
