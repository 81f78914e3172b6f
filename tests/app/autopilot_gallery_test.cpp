// The autopilot at the shooting gallery and the prize wheel: it plays a round to the end of its
// clock and leaves, spins the wheel when it can pay, and the run's summary counts both.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/gallery_tally.h"
#include "app/hud_lookup.h"
#include "app/run_tally.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "platform/platform_service.h"
#include "support/city_session.h"
#include "support/run_summary.h"

namespace {

// A HUD path that finds nothing counts as not shown, so a mistyped path reads the same as a hidden
// control. The check takes in the parents too: an active object under an inactive one is not
// shown.
bool Shown(engine::World& w, const char* hud_path) {
  engine::GameObject* go = app::HudObject(w, hud_path);
  return go && go->activeInHierarchy();
}

TEST(AutopilotGallery, PlaysARoundToTheEndOfItsClockAndLeaves) {
  support::CitySession city;
  ASSERT_TRUE(city.Start(5,
                         [](engine::World& w) {
                           w.Service<platform::PlatformService>().store().SetInt("score", 3000);
                         })
                  .ok());
  app::Session& session = *city.session;
  app::Autopilot pilot(5);
  pilot.keep_to = app::Autopilot::Move::Gallery;
  app::GalleryTally tally;
  bool clock_hid_the_joystick = false;
  int left_at = -1;
  // Runs for at most 9000 frames, 150 seconds at 60 a second. If the pilot never leaves, left_at
  // stays -1 and the assertion after the loop fails.
  for (int i = 0; i < 60 * 150 && left_at < 0; ++i) {
    session.Frame(pilot.Next(session.world()));
    tally.AfterFrame(session.world());
    engine::World& w = session.world();
    if (Shown(w, "Gameplay/LeaveGallery") && !Shown(w, "Gameplay/Move"))
      clock_hid_the_joystick = true;
    // The clock must have run out first, otherwise the Gallery control showing before the round
    // would be taken for the exit.
    if (tally.gallery().timeups > 0 && Shown(w, "Gameplay/Gallery")) left_at = i;
  }
  const app::GalleryFigures g = tally.gallery();
  EXPECT_TRUE(clock_hid_the_joystick);
  EXPECT_GE(g.rounds, 1);
  EXPECT_GE(g.timeups, 1) << "the round is played to the end of its clock";
  EXPECT_GT(g.targets_hit, 0);
  ASSERT_GE(left_at, 0) << "it leaves once the clock has run out";
  EXPECT_TRUE(Shown(session.world(), "Gameplay/Move"));
  // The pay is added up a second time from the targets' own records, so a hit the tally missed or
  // counted twice shows as a difference.
  int64_t paid = 0;
  for (GalleryTarget* t : session.world().FindObjectsOfType<GalleryTarget>(true)) paid += t->paid();
  EXPECT_EQ(g.pay, paid);
}

TEST(AutopilotGallery, SpinsTheWheelWhenItCanPayAndEachSpinIsChargedOnce) {
  support::CitySession city;
  ASSERT_TRUE(city.Start(7,
                         [](engine::World& w) {
                           // The money check at the end starts from this same 1000, so the two
                           // must change together.
                           w.Service<platform::PlatformService>().store().SetInt("score", 1000);
                         })
                  .ok());
  app::Session& session = *city.session;
  app::Autopilot pilot(7);
  pilot.keep_to = app::Autopilot::Move::Wheel;
  app::GalleryTally tally;
  app::RunTally run;
  for (int i = 0; i < 60 * 60; ++i) {
    session.Frame(pilot.Next(session.world()));
    tally.AfterFrame(session.world());
    run.AfterFrame(session.world());
  }
  // Hands off: a spin still turning pays out on its own.
  for (int i = 0; i < 60 * 6; ++i) {
    // Empty input presses nothing, so no new spin or purchase is begun here. The gallery tally
    // still has to see these frames to count a late prize, while the run tally, needed only for
    // purchases, can stop.
    session.Frame(app::InputState{});
    tally.AfterFrame(session.world());
  }
  const app::WheelFigures w = tally.wheel();
  EXPECT_GE(w.spins, 2);
  int64_t prizes = 0;
  for (const auto& [prize, n] : w.by_prize) prizes += n;
  EXPECT_EQ(prizes, w.spins) << "every spin paid one prize";
  EXPECT_GE(w.price_paid, 50 * w.spins);
  // With one purchase and two spins at 50 that win no money, for example, 1000 - 200 - 100 + 0
  // leaves 700.
  EXPECT_EQ(session.platform().store().GetInt("score"),
            1000 - 200 * run.tally().purchases - w.price_paid + w.money_won)
      << "nothing but the wheel and the pistol it shops for first changes the money";
}

TEST(AutopilotGallery, TheRunSummaryReportsTheGalleryAndTheWheel) {
  const nlohmann::json j = support::RunSummary(2, 30);
  // The summary is const, and indexing a const object by an absent key is undefined, so the
  // section's presence is asserted first.
  ASSERT_TRUE(j.contains("gallery")) << j.dump();
  for (const char* key : {"rounds", "targets_hit", "pay", "clocks_run_out", "rearms"})
    EXPECT_TRUE(j["gallery"][key].is_number_integer()) << key;
  ASSERT_TRUE(j.contains("wheel")) << j.dump();
  for (const char* key : {"spins", "price_paid", "money_won", "gems_won", "refused"})
    EXPECT_TRUE(j["wheel"][key].is_number_integer()) << key;
  EXPECT_TRUE(j["wheel"]["by_prize"].is_object());

  const std::string text = support::RunOutput(2, 5, false);
  // Only the labels are matched, which leaves the figures after them free to vary with the play.
  EXPECT_NE(text.find("gallery: "), std::string::npos) << text;
  EXPECT_NE(text.find("wheel: "), std::string::npos) << text;
}

}  // namespace
