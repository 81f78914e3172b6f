// The autopilot at the city's tic-tac-toe screen: it opens it from the HUD, plays games in its
// modes through the fields, closes it again, and the run's tally counts every game it played.
#include <gtest/gtest.h>

#include <set>

#include "app/autopilot.h"
#include "app/event_log.h"
#include "app/run_tally.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "game/minigames/tictactoe/tictactoe_controller.h"
#include "game/minigames/tictactoe/tictactoe_settings.h"
#include "support/city_session.h"

namespace {

TEST(AutopilotTicTacToe, PlaysGamesOnTheScreenAndTheTallyCountsEach) {
  support::CitySession city;
  const engine::Status started = city.Start(9);
  app::Session& session = *city.session;

  ASSERT_TRUE(started.ok()) << started.message;
  engine::World& world = session.world();
  app::Autopilot pilot(9);
  pilot.keep_to = app::Autopilot::Move::TicTacToe;
  app::RunTally tally;

  // The screen may be closed at this point, so inactive objects are searched too.
  auto* settings = world.FindObjectOfType<TicTacToeSettings>(true);
  ASSERT_NE(settings, nullptr);
  TicTacToeController& board = *settings->ticTacToeController;
  engine::GameObject& screen = settings->gameObject();

  // What the board itself reported, to hold the tally against.
  int games = 0, p1 = 0, p2 = 0, draws = 0;
  bool wrapped = false;
  // Holds each pairing of the two AI flags seen during a running game. Repeats collapse in the
  // set, so at most four entries are possible.
  std::set<std::pair<bool, bool>> players;
  int opened = 0, closed = 0;
  bool was_open = false;
  for (int i = 0; i < 60 * 120; ++i) {
    session.Frame(pilot.Next(world));
    tally.AfterFrame(world);
    // The delegate is wrapped once, at the first frame that finds it set. Without the flag, each
    // frame would wrap the wrapper again and one game would be counted many times.
    if (!wrapped && board.onGameOverDelegate) {
      // The capture copies the existing delegate before the assignment replaces it. The wrapper
      // counts the result, 0 for the first player, 1 for the second and anything else a draw, then
      // passes it on so that the game still reacts as before.
      board.onGameOverDelegate = [panel = board.onGameOverDelegate, &games, &p1, &p2,
                                  &draws](int32_t r) {
        ++games;
        (r == 0 ? p1 : r == 1 ? p2 : draws) += 1;
        panel(r);
      };
      wrapped = true;
    }
    const bool open = screen.activeSelf();
    // Only changes between frames count: open states of no, yes, yes, no add one opening and one
    // closing.
    opened += open && !was_open;
    closed += !open && was_open;
    was_open = open;
    if (open && !board.isGameOver) {
      players.insert({board.p1Ai, board.p2Ai});
    }
  }
  const app::TicTacToeTally& t = tally.tally().tictactoe;
  EXPECT_GE(games, 5);
  // The tally's wins are the first player's and its losses the second's, whichever of them the AI
  // plays.
  EXPECT_EQ(t.games, games);
  EXPECT_EQ(t.wins, p1);
  EXPECT_EQ(t.losses, p2);
  EXPECT_EQ(t.draws, draws);
  EXPECT_EQ(settings->p1Score, p1);
  EXPECT_EQ(settings->p2Score, p2);
  EXPECT_GE(opened, 2) << "several visits";
  // The last visit may still be open when the frames run out, so one closing may be lacking.
  EXPECT_GE(closed, opened - 1);
  EXPECT_GE(players.size(), 2u) << "more than one way of playing";
  EXPECT_GT(pilot.frames_in()[static_cast<int>(app::Autopilot::Move::TicTacToe)], 0);
  EXPECT_EQ(city.log.counts().count("log.error"), 0u) << "no errors";
}

}  // namespace
