// The tic-tac-toe board: moves and their results, the computer's search against plain reference
// searches over every reachable position, the shortcuts, computer against computer, and the
// visualised search's texts and waits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/minigames/tictactoe/reference_search.h"
#include "game/minigames/tictactoe/tictactoe_fixture.h"

namespace tictactoe_test {
namespace {

using Board = BoardFixture;

constexpr int kCornerOfDraw[4] = {0, 6, 2, 8};

// Three fields off `line` that make no line themselves, for the other side's harmless marks.
std::vector<int> Fillers(int line) {
  std::vector<int> off;
  for (int f = 0; f < 9; ++f)
    if (f != kTestLines[line][0] && f != kTestLines[line][1] && f != kTestLines[line][2])
      off.push_back(f);
  for (size_t a = 0; a < off.size(); ++a)
    for (size_t b = a + 1; b < off.size(); ++b)
      for (size_t c = b + 1; c < off.size(); ++c) {
        std::string s(9, '.');
        s[off[a]] = s[off[b]] = s[off[c]] = 'M';
        if (!HasLine(s, 'M')) return {off[a], off[b], off[c]};
      }
  return {};
}

// Every line, for either player, completed by taps: the game ends at once with that player's
// result, told once; the line turns green for player 1 and red for player 2, the rest stays
// white; no field takes a tap any more.
TEST_F(Board, EveryLineWinsForEitherPlayer) {
  c_->p1Ai = c_->p2Ai = false;
  for (int line = 0; line < 8; ++line)
    for (bool x : {true, false}) {
      SCOPED_TRACE("line " + std::to_string(line) + (x ? " by X" : " by O"));
      results_.clear();
      c_->turn =
          !x;  // the other side moves first, so the winner's third mark is the fifth or sixth
      c_->Reset();
      const std::vector<int> other = Fillers(line);
      ASSERT_EQ(other.size(), 3u);
      for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(Tap(other[k]));
        ASSERT_TRUE(Tap(kTestLines[line][k]));
      }
      EXPECT_TRUE(c_->isGameOver);
      EXPECT_EQ(results_, std::vector<int32_t>{x ? 0 : 1});
      EXPECT_TRUE(Interactable().empty());
      const engine::Color won = x ? engine::Color::green() : engine::Color::red();
      for (int f = 0; f < 9; ++f) {
        const bool on_line =
            f == kTestLines[line][0] || f == kTestLines[line][1] || f == kTestLines[line][2];
        EXPECT_EQ(MarkText(f).color, on_line ? won : engine::Color::white()) << "field " << f;
      }
    }
}

// Whole games by taps: a draw, and a ninth mark that completes a line (a win, not a draw).
TEST_F(Board, AFullBoardIsADrawUnlessTheNinthMarkWins) {
  struct Case {
    const char* name;
    std::vector<int> taps;  // "X" first
    int32_t result;
  } cases[] = {
      {"draw", {0, 1, 2, 4, 3, 5, 7, 6, 8}, -1},
      {"ninth mark wins", {0, 1, 2, 4, 3, 5, 7, 8, 6}, 0},
  };
  c_->p1Ai = c_->p2Ai = false;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    results_.clear();
    c_->turn = true;
    c_->Reset();
    for (int f : k.taps) ASSERT_TRUE(Tap(f));
    EXPECT_TRUE(c_->isGameOver);
    EXPECT_EQ(c_->fieldsLeft, 0);
    EXPECT_EQ(results_, std::vector<int32_t>{k.result});
  }
}

// A marked field takes no tap; after a game is over a tap only starts the next game.
TEST_F(Board, TapsOnMarkedFieldsAndAfterTheEndChangeNothing) {
  c_->p1Ai = c_->p2Ai = false;
  c_->turn = true;
  c_->Reset();
  ASSERT_TRUE(Tap(4));
  EXPECT_FALSE(Tap(4));
  EXPECT_EQ(Marks(), "....X....");
  EXPECT_EQ(c_->fieldsLeft, 8);
  for (int f : {0, 3, 1}) ASSERT_TRUE(Tap(f));
  ASSERT_TRUE(Tap(5));  // X: 3 4 5
  ASSERT_TRUE(c_->isGameOver);
  c_->isGameOver = true;
  for (int f = 0; f < 9; ++f) Field(f).set_interactable(true);  // as a scene could leave them
  ASSERT_TRUE(Tap(8));
  EXPECT_EQ(Marks(), ".........");
  EXPECT_FALSE(c_->isGameOver);
  EXPECT_EQ(c_->fieldsLeft, 9);
  EXPECT_EQ(results_.size(), 1u);
}

// The computer's choice in every position a game can reach, for either side to move and either
// side having begun: the same score and field as the search by its rules written plainly; a
// move that keeps the game's best value (it never throws away a draw or a win); the buttons
// untouched by the search; and, once two marks are down, the same move with shortcuts on.
// Positions near the end also run the visualised search (no waits), which must agree and leave
// the board as it found it.
TEST_F(Board, TheSearchMatchesTheReferenceInEveryReachablePosition) {
  const auto positions = ReachablePositions();
  ASSERT_GT(positions.size(), 4000u);
  int failures = 0;
  auto fail = [&](const std::string& what, const std::string& b, bool x) {
    if (++failures <= 5) ADD_FAILURE() << what << " at " << b << (x ? " X" : " O") << " to move";
  };
  c_->algorithmStepDuration = 0.0f;
  for (const auto& [b, x] : positions) {
    Lay(b, x);
    c_->useShortcuts = false;
    c_->Search(1);
    std::string scratch = b;
    const Choice want = RulesSearch(scratch, x, Empties(b), 1);
    if (c_->recursionScore != want.score || c_->optimalScoreButtonIndex != want.field)
      fail("search " + std::to_string(c_->recursionScore) + "@" +
               std::to_string(c_->optimalScoreButtonIndex) + " wanted " +
               std::to_string(want.score) + "@" + std::to_string(want.field),
           b, x);
    if (Marks() != b) fail("the search wrote on the buttons", b, x);
    const int chosen = c_->optimalScoreButtonIndex;
    if (chosen >= 0) {
      std::string after = b;
      after[chosen] = x ? 'X' : 'O';
      if (Value(after, !x) != Value(b, x)) fail("a move that gives the game away", b, x);
    }
    if (Empties(b) <= 7) {
      c_->useShortcuts = true;
      c_->Search(1);
      if (c_->optimalScoreButtonIndex != chosen) fail("the shortcuts changed the move", b, x);
    }
    if (Empties(b) <= 5) {
      c_->optimalScoreButtonIndex = -1;
      c_->StartCoroutine(c_->SearchShown(1));
      if (c_->recursionScore != want.score || c_->optimalScoreButtonIndex != want.field)
        fail("the visualised search disagrees", b, x);
      if (Marks() != b || c_->fieldsLeft != Empties(b) || c_->turn != x || AnyLabelShown())
        fail("the visualised search left the board changed", b, x);
    }
  }
  EXPECT_EQ(failures, 0);
}

// The deepest visualised search, from the empty board without waits: every level a nested
// sequence run to its end at once. It agrees with the search without visualisation and leaves
// the board empty, with no label shown.
TEST_F(Board, TheVisualisedSearchFromTheEmptyBoardAgreesWithoutWaits) {
  c_->useShortcuts = false;
  c_->algorithmStepDuration = 0.0f;
  for (bool x : {true, false}) {
    Lay(".........", x);
    c_->Search(1);
    const int32_t score = c_->recursionScore, field = c_->optimalScoreButtonIndex;
    c_->optimalScoreButtonIndex = -1;
    c_->StartCoroutine(c_->SearchShown(1));
    EXPECT_EQ(c_->recursionScore, score);
    EXPECT_EQ(c_->optimalScoreButtonIndex, field);
    EXPECT_EQ(Marks(), ".........");
    EXPECT_EQ(c_->fieldsLeft, 9);
    EXPECT_FALSE(AnyLabelShown());
  }
}

// Hand-checked positions for what the search is for: the lowest of two winning fields with its
// score, and a block of the opponent's line when there is nothing to win at once.
TEST_F(Board, TheComputerWinsAtOnceOrBlocks) {
  struct Case {
    const char* name;
    const char* marks;
    bool x;
    int field;
  } cases[] = {
      {"X wins at the lowest of 2 and 6", "XX.XOO.OO", true, 2},
      {"O wins at the lowest of 2 and 6", "OO.OXX.X.", false, 2},
      {"O blocks X's bottom row", "....O..XX", false, 6},
      {"X blocks O's middle column", "XO..OX...", true, 7},
  };
  c_->useShortcuts = false;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Lay(k.marks, k.x);
    c_->Search(1);
    EXPECT_EQ(c_->optimalScoreButtonIndex, k.field);
    if (std::string(k.name).find("wins") != std::string::npos)
      EXPECT_EQ(c_->recursionScore, k.x ? 9 : -9);
    else
      EXPECT_EQ(c_->recursionScore, 0) << "a blocked game is a draw";
  }
}

// With shortcuts on, the computer's opening moves: a random corner on an empty board (the draw
// 0..3 names fields 0, 6, 2, 8), the centre after a corner, a corner after the centre.
TEST_F(Board, ShortcutsOpenInACornerAndReplyInTheCentreOrACorner) {
  c_->p1Ai = false;
  c_->p2Ai = true;
  std::set<int> corners_seen;
  for (uint32_t seed = 0; seed < 24; ++seed) {
    world_.random.InitState(seed);
    engine::Random draw = world_.random;
    const int expected = kCornerOfDraw[draw.Range(0, 4)];
    c_->turn = false;
    c_->Reset();  // the computer, "O", moves first
    EXPECT_EQ(Marks().find('O'), static_cast<size_t>(expected)) << "seed " << seed;
    corners_seen.insert(expected);
  }
  EXPECT_EQ(corners_seen.size(), 4u);

  for (int corner : {0, 2, 6, 8}) {
    c_->turn = true;
    c_->Reset();
    ASSERT_TRUE(Tap(corner));
    EXPECT_EQ(MarkText(4).text, "O") << "after X in corner " << corner;
  }
  for (uint32_t seed = 0; seed < 8; ++seed) {
    world_.random.InitState(seed);
    c_->turn = true;
    c_->Reset();
    engine::Random draw = world_.random;
    const int expected = kCornerOfDraw[draw.Range(0, 4)];
    ASSERT_TRUE(Tap(4));
    EXPECT_EQ(MarkText(expected).text, "O") << "seed " << seed;
  }
}

// Computer against computer, shortcuts on or off, each start drawing the first mover anew: every
// game is played out within the start call and is a draw; both sides get to begin.
TEST_F(Board, ComputerAgainstComputerAlwaysDraws) {
  c_->p1Ai = c_->p2Ai = true;
  std::set<bool> first_movers;
  std::set<std::string> games;
  for (bool shortcuts : {true, false})
    for (uint32_t seed = 0; seed < 16; ++seed) {
      SCOPED_TRACE((shortcuts ? "shortcuts, seed " : "full search, seed ") + std::to_string(seed));
      world_.random.InitState(seed);
      engine::Random draw = world_.random;
      first_movers.insert(draw.Range(0, 2) == 1);
      c_->useShortcuts = shortcuts;
      results_.clear();
      c_->StartGame();
      EXPECT_TRUE(c_->isGameOver);
      EXPECT_EQ(results_, std::vector<int32_t>{-1});
      EXPECT_EQ(Empties(Marks()), 0);
      games.insert(Marks());
    }
  EXPECT_EQ(first_movers.size(), 2u);
  EXPECT_GT(games.size(), 2u) << "the random openings give different games";
}

// Whole seconds since the start, for a frame that falls on a step.
int Seconds(int frame) {
  EXPECT_LE(std::abs(frame - 60 * ((frame + 30) / 60)), 1) << "frame " << frame;
  return (frame + 30) / 60;
}

// The demonstration position, visualised with one second per step: every candidate shows its
// depth (its mark placed and grey) and then its score, in the order and with the values of the
// search by its rules, each after the waits the rules give (a second before a candidate and a
// second after its score); then the labels go, the marks turn white and the
// computer's move is played: the block on field 2.
TEST_F(Board, TheVisualisedSearchShowsEachStepASecondApart) {
  c_->visualizeAI = true;
  c_->algorithmStepDuration = 1.0f;
  c_->p1Ai = false;
  c_->SetDepthTestExample();
  EXPECT_EQ(Marks(), ".X...XOOX");
  EXPECT_EQ(c_->fieldsLeft, 4);
  EXPECT_FALSE(c_->turn);
  EXPECT_TRUE(Interactable().empty());

  std::string scratch = ".X...XOOX";
  std::vector<Shown> want;
  const Choice choice = RulesSearch(scratch, false, 4, 1, &want);
  ASSERT_EQ(choice.field, 2);

  std::vector<Shown> seen;
  std::vector<std::string> depth_before(9), score_before(9);
  std::vector<bool> depth_on(9, false), score_on(9, false);
  int frame = 0;
  while (c_->aiTurnRunning() && frame < 60 * 200) {
    world_.Frames(1);
    ++frame;
    for (int f = 0; f < 9; ++f) {
      const bool d = DepthLabel(f).activeSelf();
      if (d && (!depth_on[f] || DepthText(f) != depth_before[f])) {
        seen.push_back({true, f, std::stoi(DepthText(f).substr(7)), Seconds(frame)});
        EXPECT_EQ(DepthText(f).rfind("Depth: ", 0), 0u);
        EXPECT_EQ(MarkText(f).color, (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "field " << f;
        EXPECT_FALSE(MarkText(f).text.empty());
      }
      depth_on[f] = d;
      depth_before[f] = DepthText(f);
    }
    for (int f = 0; f < 9; ++f) {
      const bool s = ScoreLabel(f).activeSelf();
      if (s && (!score_on[f] || ScoreText(f) != score_before[f])) {
        const std::string t = ScoreText(f);
        ASSERT_GT(t.size(), 7u);
        EXPECT_EQ(t.substr(t.size() - 7), " Points");
        seen.push_back({false, f, std::stoi(t), Seconds(frame)});
      }
      score_on[f] = s;
      score_before[f] = ScoreText(f);
    }
  }
  EXPECT_EQ(seen, want);

  EXPECT_FALSE(c_->aiTurnRunning());
  EXPECT_EQ(Marks(), ".XO..XOOX");
  EXPECT_FALSE(AnyLabelShown());
  for (int f = 0; f < 9; ++f) EXPECT_EQ(MarkText(f).color, engine::Color::white());
  EXPECT_TRUE(c_->turn) << "player 1 to move";
  EXPECT_EQ(Interactable(), (std::vector<int>{0, 3, 4}));
}

// A visualised turn cut short, by a new game or by the board being switched off, leaves no
// stray marks or labels; switched on again, the computer takes its turn afresh and plays.
TEST_F(Board, AVisualisedTurnCutShortPutsTheBoardBack) {
  c_->visualizeAI = true;
  c_->algorithmStepDuration = 1.0f;
  c_->SetDepthTestExample();
  world_.Frames(150);  // inside the search, with a candidate's marks on the board
  ASSERT_TRUE(c_->aiTurnRunning());
  ASSERT_NE(Marks(), ".X...XOOX");

  board_->SetActive(false);
  EXPECT_EQ(Marks(), ".X...XOOX");
  EXPECT_FALSE(AnyLabelShown());
  EXPECT_EQ(c_->fieldsLeft, 4);
  EXPECT_FALSE(c_->turn);
  EXPECT_FALSE(c_->aiTurnRunning());

  c_->algorithmStepDuration = 0.0f;
  board_->SetActive(true);  // player 2 is the computer: its turn again, now without waits
  EXPECT_FALSE(c_->aiTurnRunning());
  EXPECT_EQ(Marks(), ".XO..XOOX");

  c_->algorithmStepDuration = 1.0f;
  c_->SetDepthTestExample();
  world_.Frames(150);
  ASSERT_TRUE(c_->aiTurnRunning());
  c_->p2Ai = false;
  c_->turn = true;
  c_->Reset();
  EXPECT_FALSE(c_->aiTurnRunning());
  world_.Frames(300);
  EXPECT_EQ(Marks(), ".........");
  EXPECT_FALSE(AnyLabelShown());
  EXPECT_EQ(Interactable().size(), 9u);
}

// Each start draws the first mover anew, with even odds.
TEST_F(Board, EachStartDrawsTheFirstMover) {
  c_->p1Ai = c_->p2Ai = false;
  int x_first = 0;
  for (int i = 0; i < 200; ++i) {
    c_->StartGame();
    x_first += c_->turn;
  }
  EXPECT_GT(x_first, 70);
  EXPECT_LT(x_first, 130);
}

// A board that is not nine live fields says so and does nothing; a button that is not a field
// is refused.
TEST_F(Board, AWrongBoardIsReportedNotPlayed) {
  engine::Button* stranger = world_.CreateGameObject("Stranger")->AddComponent<engine::Button>();
  c_->turn = true;
  c_->Reset();
  c_->OnButtonClick(stranger);
  EXPECT_TRUE(engine::Log::CapturedContains("/Stranger is not one of its fields"));
  EXPECT_EQ(Marks(), ".........");

  c_->buttons.pop_back();
  c_->StartGame();
  c_->OnButtonClick(c_->buttons[0]);
  EXPECT_TRUE(engine::Log::CapturedContains("needs 9 field buttons, has 8"));
  EXPECT_EQ(MarkText(0).text, "");
}

}  // namespace
}  // namespace tictactoe_test
