#pragma once
// Tic-tac-toe on nine field buttons. Player 1 plays "X", player 2 plays "O"; either or both may be
// played by the computer, which picks its move with a full minimax search, optionally shown step
// by step on the fields (each candidate shows its search depth and then its score).
//
// The board is what the buttons show: a field is empty while its mark text (the first text
// among the button's children) is empty; child 1 is the depth label and child 2 the score label,
// hidden except during a visualised search. A search reads the nine marks once into a compact
// board and walks that; the visualised search also writes every step onto the buttons.
//
// A computer turn is a timed sequence. Whatever stops it early (a new game, the screen switched
// off) puts the board back as the turn found it, and a running game whose side to move is a
// computer player gets its turn again when the board is switched on again.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/minigames/tictactoe/tictactoe_board.h"

class TicTacToeController : public engine::Behaviour {
  BOROUGH_TYPE(TicTacToeController, engine::Behaviour)
 public:
  // Results passed to onGameOverDelegate.
  static constexpr int32_t kPlayer1Won = 0;
  static constexpr int32_t kPlayer2Won = 1;
  static constexpr int32_t kDraw = -1;

  bool p1Ai = false;
  bool p2Ai = true;
  bool useShortcuts = true;
  bool visualizeAI = false;
  float algorithmStepDuration = 1.0f;                // seconds between visualised steps
  std::vector<engine::Ref<engine::Button>> buttons;  // the nine fields, in reading order
  std::function<void(int32_t)> onGameOverDelegate;   // may be empty
  bool turn = false;                                 // true: player 1 ("X") moves
  int32_t fieldsLeft = 0;
  bool isGameOver = true;
  int32_t recursionScore = 0;
  int32_t optimalScoreButtonIndex = -1;

  // Draws the first mover with equal odds, then Reset.
  void StartGame();
  // Clears the board for a new game; a computer player to move starts its turn.
  void Reset();
  // A move on `button`; after a game is over a click only starts a new one.
  void OnButtonClick(engine::Ref<engine::Button> button);
  bool IsAiTurn() const { return turn ? p1Ai : p2Ai; }
  // Disabling affects every field; enabling only the empty ones unless `ignoreEmpty`.
  void EnableButtons(bool enabled, bool ignoreEmpty);
  // "X" on 1, 5 and 8, "O" on 6 and 7, player 2 to move: the computer's turn starts.
  void SetDepthTestExample();

  // The visualisation's labels.
  void SetScore(engine::Button& button, int32_t score);
  void SetDepth(engine::Button& button, int32_t depth);
  void HideDepthAndScore(engine::Button& button);
  void HideDepthAndScoreForAllButtons();

  // The search from `depth` run to completion at once: sets recursionScore and
  // optimalScoreButtonIndex. Used by the computer's turn when not visualising.
  void Search(int32_t depth);
  // The same search step by step on the buttons, with its waits; it reads the marks from the
  // buttons and puts them back as it found them.
  engine::Routine SearchShown(int32_t depth);

  // The board as the buttons show it now.
  tictactoe::Board ReadBoard() const;
  // Whether a computer turn is under way (searching, visualised or not).
  bool aiTurnRunning() const { return turn_running_; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(engine::TypeInfo<TicTacToeController>& t);

 private:
  engine::Text* Mark(int field) const;
  engine::Text* Label(int field, int child) const;
  bool Ready() const;
  int IndexOf(const engine::Button* button) const;
  bool Shortcut();
  int RandomCorner();
  bool CheckWin(bool x, bool colour);
  void ResetBoard();
  void Report(int32_t result);
  void StartAiTurn();
  void StopAiTurn();
  engine::Routine AiTurn();

  // The computer turn under way and the board it started from.
  bool turn_running_ = false;
  uint64_t turn_serial_ = 0;
  engine::Coroutine ai_turn_;
  std::array<std::string, tictactoe::kFields> marks_before_;
  int32_t fields_before_ = 0;
  bool turn_before_ = false;
  tictactoe::Board shown_;  // what the visualised search walks
};
