// The autopilot at the city's quiz: it opens it from the HUD, picks categories, answers through
// the answer buttons and leaves, and the run's summary counts the rounds, the answers and the pay.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/event_log.h"
#include "app/run.h"
#include "app/run_tally.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "game/minigames/quiz/vnk_game_controller.h"
#include "platform/platform_service.h"
#include "support/city_session.h"
#include "support/run_summary.h"

namespace {

// Plays 60 * 120 frames, two minutes at 60 frames a second, with the autopilot held to the quiz.
// The tally only watches the world after each frame, so its figures are then held against the quiz
// controller's own counts and against the money in the store.
TEST(AutopilotQuiz, PlaysTheQuizThroughItsButtonsAndTheTallyCountsIt) {
  support::CitySession city;
  // The score is put in the store before play begins, so 5000 is the known base for the money
  // check at the end.
  ASSERT_TRUE(city.Start(11,
                         [](engine::World& w) {
                           w.Service<platform::PlatformService>().store().SetInt("score", 5000);
                         })
                  .ok());
  app::Session& session = *city.session;
  app::Autopilot pilot(11);
  pilot.keep_to = app::Autopilot::Move::Quiz;
  app::RunTally tally;
  bool opened = false, hud_hidden = false;
  for (int i = 0; i < 60 * 120; ++i) {
    session.Frame(pilot.Next(session.world()));
    tally.AfterFrame(session.world());
    engine::GameObject* quiz = session.world().FindAnyNamed("Quiz");
    engine::GameObject* gameplay = session.world().FindAnyNamed("Gameplay");
    if (quiz && quiz->activeInHierarchy()) {
      opened = true;
      // Both flags latch: one frame with the quiz open and the HUD's root switched off is enough,
      // whatever the screen shows when the loop ends.
      hud_hidden = hud_hidden || !gameplay->activeSelf();
    }
  }
  const app::Tally& t = tally.tally();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(hud_hidden) << "the HUD gives way to the quiz";
  EXPECT_GE(t.quiz_rounds, 2) << "it comes back for more";
  EXPECT_GT(t.quiz_right + t.quiz_wrong, 4);
  EXPECT_GT(t.quiz_right, 0) << "four answers to choose from: some land";
  EXPECT_GT(t.quiz_wrong, 0);
  // The argument true also finds inactive objects, so the controller is found even if the run ends
  // with the quiz closed.
  auto* q = session.world().FindObjectOfType<Vennick::VNKGameController>(true);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(t.quiz_right, q->answersRight());
  EXPECT_EQ(t.quiz_pay, q->paid());
  // With a quiz pay of 300 and one purchase, for example, the store must hold 5000 + 300 - 200 =
  // 5100.
  EXPECT_EQ(session.platform().store().GetInt("score"), 5000 + t.quiz_pay - 200 * t.purchases)
      << "nothing but the quiz and the pistol it shops for first changes the money";
  EXPECT_EQ(pilot.current(), app::Autopilot::Move::Quiz);
}

TEST(AutopilotQuiz, TheRunSummaryReportsTheQuiz) {
  const nlohmann::json j = support::RunSummary(3, 200);
  // This has to stop the test on failure: j is const, and a const json object must not be indexed
  // with a key it lacks.
  ASSERT_TRUE(j.contains("quiz")) << j.dump();
  for (const char* key : {"rounds", "right", "wrong", "pay"})
    EXPECT_TRUE(j["quiz"][key].is_number_integer()) << key;
  EXPECT_GE(j["quiz"]["rounds"].get<int>(), 1) << "a quiz within the first 150 s";
  EXPECT_GT(j["play"]["seconds"]["quiz"].get<double>(), 0.0);

  const std::string text = support::RunOutput(3, 5, false);  // the line is there, rounds or none
  EXPECT_NE(text.find("quiz: "), std::string::npos) << text;
}

}  // namespace
