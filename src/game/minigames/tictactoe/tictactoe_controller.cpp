/*
 * Runs a tic-tac-toe match on nine buttons whose mark texts are the board. A move by a person or
 * by the computer goes through OnButtonClick, which writes the mark, lowers fieldsLeft, tests for
 * a win or draw, flips turn and, where the computer is next, calls StartAiTurn. That saves the
 * position and runs AiTurn, which searches silently or visibly on the buttons and then clicks the
 * chosen field. The visible search changes the same texts, turn and fieldsLeft as the game, so a
 * turn cut short has to be rolled back by StopAiTurn.
 */
#include "game/minigames/tictactoe/tictactoe_controller.h"

#include <string>
#include <vector>

BOROUGH_REGISTER(TicTacToeController);

namespace {

constexpr int kDepthLabel = 1;  // child holding "Depth: N"
constexpr int kScoreLabel = 2;  // child holding "N Points"
constexpr int kCentre = 4;
// A random corner: the draw 0..3 names fields 0, 6, 2 and 8.
constexpr int kCorners[4] = {0, 6, 2, 8};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

const char* MarkOf(bool x) {
  return x ? "X" : "O";
}

void ShowLabel(engine::Text* label, std::string text) {
  if (!label) return;
  label->text = std::move(text);
  label->gameObject().SetActive(true);
}

void HideLabel(engine::Text* label) {
  if (label) label->gameObject().SetActive(false);
}

}  // namespace

void TicTacToeController::Describe(engine::TypeInfo<TicTacToeController>& t) {
  t.field("p1Ai", &TicTacToeController::p1Ai)
      .field("p2Ai", &TicTacToeController::p2Ai)
      .field("useShortcuts", &TicTacToeController::useShortcuts)
      .field("visualizeAI", &TicTacToeController::visualizeAI)
      .field("algorithmStepDuration", &TicTacToeController::algorithmStepDuration)
      .field("buttons", &TicTacToeController::buttons)
      .field("turn", &TicTacToeController::turn)
      .field("fieldsLeft", &TicTacToeController::fieldsLeft)
      .field("isGameOver", &TicTacToeController::isGameOver)
      .field("recursionScore", &TicTacToeController::recursionScore, engine::Transient)
      .field("optimalScoreButtonIndex", &TicTacToeController::optimalScoreButtonIndex,
             engine::Transient)
      .readonly("IsAiTurn", &TicTacToeController::IsAiTurn)
      .readonly("aiTurnRunning", &TicTacToeController::aiTurnRunning)
      .op("StartGame", &TicTacToeController::StartGame)
      .op("Reset", &TicTacToeController::Reset)
      .op("OnButtonClick", &TicTacToeController::OnButtonClick)
      .op("SetDepthTestExample", &TicTacToeController::SetDepthTestExample)
      .op("HideDepthAndScoreForAllButtons", &TicTacToeController::HideDepthAndScoreForAllButtons);
}

// ----- the fields ------------------------------------------------------------------------

bool TicTacToeController::Ready() const {
  // OnButtonClick and SetDepthTestExample dereference buttons[field] without a test of their own,
  // so they call this first and give up when it fails.
  if (buttons.size() != static_cast<size_t>(tictactoe::kFields)) {
    engine::Log::Errorf("TicTacToeController on {}: needs 9 field buttons, has {}",
                        gameObject().path(), buttons.size());
    return false;
  }
  for (size_t i = 0; i < buttons.size(); ++i)
    if (!buttons[i]) {
      engine::Log::Errorf("TicTacToeController on {}: field button {} is missing",
                          gameObject().path(), i);
      return false;
    }
  return true;
}

engine::Text* TicTacToeController::Mark(int field) const {
  // An index of -1, as IndexOf gives for a foreign button, ends here as null instead of reaching
  // into buttons.
  if (field < 0 || static_cast<size_t>(field) >= buttons.size() || !buttons[field]) return nullptr;
  return buttons[field]->GetComponentInChildren<engine::Text>(true);
}

engine::Text* TicTacToeController::Label(int field, int child) const {
  if (field < 0 || static_cast<size_t>(field) >= buttons.size() || !buttons[field]) return nullptr;
  engine::Transform& t = buttons[field]->transform();
  if (child >= t.childCount()) return nullptr;
  return t.GetChild(child)->gameObject().GetComponent<engine::Text>();
}

int TicTacToeController::IndexOf(const engine::Button* button) const {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (button && buttons[i].get() == button) return static_cast<int>(i);
  return -1;
}

// Built from the texts alone: a text other than X or O still takes its field, and a field without
// a Text counts as empty.
tictactoe::Board TicTacToeController::ReadBoard() const {
  tictactoe::Board b;
  for (int i = 0; i < tictactoe::kFields; ++i)
    if (const engine::Text* mark = Mark(i)) b.Set(i, mark->text);
  return b;
}

// Disabling takes in each button whatever ignoreEmpty says. Enabling with ignoreEmpty false
// touches only fields without a mark and leaves the others as they are, so played fields stay
// locked.
void TicTacToeController::EnableButtons(bool enabled, bool ignoreEmpty) {
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    if (!buttons[i]) continue;
    if (!enabled) {
      buttons[i]->set_interactable(false);
    } else if (ignoreEmpty || !Mark(i) || Mark(i)->text.empty()) {
      buttons[i]->set_interactable(true);
    }
  }
}

void TicTacToeController::SetScore(engine::Button& button, int32_t score) {
  ShowLabel(Label(IndexOf(&button), kScoreLabel), std::to_string(score) + " Points");
}

// Grey sets a mark the search is only trying apart from the played ones; HideDepthAndScore turns
// it white again.
void TicTacToeController::SetDepth(engine::Button& button, int32_t depth) {
  const int field = IndexOf(&button);
  ShowLabel(Label(field, kDepthLabel), "Depth: " + std::to_string(depth));
  if (engine::Text* mark = Mark(field)) mark->color = kGrey;
}

void TicTacToeController::HideDepthAndScore(engine::Button& button) {
  const int field = IndexOf(&button);
  HideLabel(Label(field, kDepthLabel));
  HideLabel(Label(field, kScoreLabel));
  if (engine::Text* mark = Mark(field)) mark->color = engine::Color::white();
}

void TicTacToeController::HideDepthAndScoreForAllButtons() {
  for (const engine::Ref<engine::Button>& b : buttons)
    if (b) HideDepthAndScore(*b);
}

// ----- the game --------------------------------------------------------------------------

void TicTacToeController::StartGame() {
  // The draw is 0 or 1, the upper bound being left out. It comes before Reset, which keeps the
  // turn it finds and may start the computer at once.
  turn = world().random.Range(0, 2) == 1;
  Reset();
}

void TicTacToeController::ResetBoard() {
  const bool mover = turn;  // a turn cut short restores its own; the new game keeps the caller's
  // Has to precede the clearing, because a turn cut short writes its saved marks back into the
  // buttons.
  StopAiTurn();
  turn = mover;
  for (int i = 0; i < tictactoe::kFields; ++i)
    if (engine::Text* mark = Mark(i)) {
      mark->text.clear();
      mark->color = engine::Color::white();
    }
  EnableButtons(true, true);
  fieldsLeft = tictactoe::kFields;
  isGameOver = false;
}

void TicTacToeController::Reset() {
  if (!Ready()) return;
  ResetBoard();
  if (IsAiTurn()) StartAiTurn();
}

// Lays out X on 1, 5 and 8 and O on 6 and 7, then lets the computer move for player 2 whatever
// p2Ai says. Fields 0, 2, 3 and 4 score 8, 6, 8 and 8: player 1 answers all but field 2 by
// completing 2 5 8 at depth 2 (10 - 2 = 8), while blocking on 2 delays the loss to depth 4 (10 - 4
// = 6). Player 2 minimises, so field 2 is played.
void TicTacToeController::SetDepthTestExample() {
  if (!Ready()) return;
  // The position is laid out by hand, so the reset must not hand player 1's move to the computer.
  turn = true;
  ResetBoard();
  for (int field : {1, 5, 8, 6, 7}) {
    Mark(field)->text = field == 6 || field == 7 ? "O" : "X";
    buttons[field]->set_interactable(false);
  }
  turn = false;
  fieldsLeft = 4;
  StartAiTurn();
}

// Judges the texts on the buttons, so the mark must be written and fieldsLeft lowered before the
// call. With colour set, player 1's line turns green and player 2's red.
bool TicTacToeController::CheckWin(bool x, bool colour) {
  if (fieldsLeft > tictactoe::kMostEmptyForAWin) return false;
  const tictactoe::Board b = ReadBoard();
  const int line = tictactoe::WinningLine(x ? b.x : b.o);
  if (line < 0) return false;
  if (colour)
    for (int field : tictactoe::kLines[line])
      if (engine::Text* mark = Mark(field))
        mark->color = x ? engine::Color::green() : engine::Color::red();
  return true;
}

void TicTacToeController::Report(int32_t result) {
  if (onGameOverDelegate) onGameOverDelegate(result);
}

void TicTacToeController::OnButtonClick(engine::Ref<engine::Button> button) {
  if (!Ready()) return;
  const int field = IndexOf(button.get());
  if (field < 0) {
    engine::Log::Errorf("TicTacToeController on {}: {} is not one of its fields",
                        gameObject().path(), button ? button->gameObject().path() : "nothing");
    return;
  }
  // A click after the end only starts a new game and places no mark. As turn was flipped after the
  // last move, the player who did not make that move opens.
  if (isGameOver) {
    Reset();
    return;
  }
  if (fieldsLeft <= 0) return;
  const bool x = turn;
  if (engine::Text* mark = Mark(field); mark && mark->text.empty()) mark->text = MarkOf(x);
  fieldsLeft -= 1;
  const bool won = CheckWin(x, true);
  if (won) {
    isGameOver = true;
    EnableButtons(false, false);
    Report(x ? kPlayer1Won : kPlayer2Won);
  }
  buttons[field]->set_interactable(false);
  // The win is tested first because a line completed by the ninth mark also leaves fieldsLeft at 0
  // and must not be reported as a draw.
  if (!won && fieldsLeft <= 0) {
    isGameOver = true;
    EnableButtons(false, false);
    Report(kDraw);
  }
  turn = !turn;
  // With two computer players and no visualisation these calls nest: the turn clicks its field,
  // and that click starts the next turn, until the game ends.
  if (!isGameOver && IsAiTurn()) StartAiTurn();
}

// ----- the computer's turn ---------------------------------------------------------------

void TicTacToeController::StartAiTurn() {
  // The snapshot is taken before the routine starts, since a visible search writes trial marks
  // into these texts and changes turn and fieldsLeft.
  for (int i = 0; i < tictactoe::kFields; ++i) {
    const engine::Text* mark = Mark(i);
    marks_before_[i] = mark ? mark->text : std::string();
  }
  fields_before_ = fieldsLeft;
  turn_before_ = turn;
  turn_running_ = true;
  if (!gameObject().activeInHierarchy()) {
    turn_running_ = false;  // taken up again when the board is switched on (OnEnable)
    return;
  }
  // A nested turn raises turn_serial_, say from 1 to 2. The outer call still holds 1, sees the
  // difference and leaves the newer turn's handle in ai_turn_ alone.
  const uint64_t serial = ++turn_serial_;
  const engine::Coroutine started = StartCoroutine(AiTurn());
  // Without visualisation the turn, and any computer turns after it, end inside that call.
  if (turn_running_ && turn_serial_ == serial) ai_turn_ = started;
}

// Takes the game back to the moment the turn began. The routine is stopped before the marks go
// back, so it cannot write over them, and the buttons come last because EnableButtons goes by the
// restored texts.
void TicTacToeController::StopAiTurn() {
  if (!turn_running_) return;
  turn_running_ = false;
  if (ai_turn_) StopCoroutine(ai_turn_);
  ai_turn_ = {};
  for (int i = 0; i < tictactoe::kFields; ++i)
    if (engine::Text* mark = Mark(i)) mark->text = marks_before_[i];
  HideDepthAndScoreForAllButtons();
  fieldsLeft = fields_before_;
  turn = turn_before_;
  EnableButtons(true, false);
}

engine::Routine TicTacToeController::AiTurn() {
  EnableButtons(false, false);
  if (visualizeAI) {
    co_await SearchShown(1);
  } else {
    Search(1);
  }
  HideDepthAndScoreForAllButtons();
  EnableButtons(true, false);
  // Both are cleared before the click, since OnButtonClick may start the next computer turn, which
  // sets them again. Clearing them afterwards would leave that turn running where StopAiTurn could
  // no longer stop it.
  turn_running_ = false;
  ai_turn_ = {};
  const int32_t field = optimalScoreButtonIndex;
  if (field < 0 || field >= static_cast<int32_t>(buttons.size())) {
    engine::Log::Errorf("TicTacToeController on {}: the search found no empty field to play",
                        gameObject().path());
    co_return;
  }
  OnButtonClick(buttons[field]);
}

void TicTacToeController::OnEnable() {
  // Starts afresh a turn that OnDisable rolled back or that StartAiTurn put off while the object
  // was inactive. The turn_running_ test keeps a turn that went on while only the component was
  // off from being started twice.
  if (!isGameOver && !turn_running_ && IsAiTurn() && buttons.size() == tictactoe::kFields)
    StartAiTurn();
}

void TicTacToeController::OnDisable() {
  if (gameObject().activeInHierarchy()) return;  // only the component: the turn goes on
  StopAiTurn();
}

// ----- the search ------------------------------------------------------------------------

int TicTacToeController::RandomCorner() {
  return kCorners[world().random.Range(0, 4)];
}

// Answers the first two moves without a search, which would be at its largest there. Only
// optimalScoreButtonIndex is set; recursionScore keeps its earlier value.
bool TicTacToeController::Shortcut() {
  if (!useShortcuts) return false;
  if (fieldsLeft == 9) {
    optimalScoreButtonIndex = RandomCorner();
    return true;
  }
  // With a single mark down, a taken centre means that all four corners are free, so the random
  // one needs no check.
  if (fieldsLeft == 8) {
    const tictactoe::Board b = ReadBoard();
    optimalScoreButtonIndex = b.Empty(kCentre) ? kCentre : RandomCorner();
    return true;
  }
  return false;
}

void TicTacToeController::Search(int32_t depth) {
  if (fieldsLeft <= 0) {
    recursionScore = 0;
    return;
  }
  if (Shortcut()) return;
  // SearchShown repeats this search in a loop of its own with the same field order, scores and tie
  // rule. A change to one has to be made in the other, or visualizeAI would alter how the computer
  // plays.
  const tictactoe::SearchResult r = tictactoe::Search(ReadBoard(), turn, fieldsLeft, depth);
  recursionScore = r.score;
  optimalScoreButtonIndex = r.field;
}

// Plays the search out on the buttons. Each pass of the loop either tries the next field of the
// top level or, when returned is set, finishes the candidate whose deeper level has just ended. A
// push hands the move to the other player, and end_level passes the best score back up.
engine::Routine TicTacToeController::SearchShown(int32_t depth) {
  if (fieldsLeft <= 0) {
    recursionScore = 0;
    co_return;
  }
  if (Shortcut()) co_return;
  shown_ = ReadBoard();
  // Each level of the search is an entry here rather than a nested sequence, so a search with no
  // waits at all runs in one go without the machine stack growing with its depth.
  struct Level {
    int32_t depth;
    bool x;
    int32_t best;
    int32_t chosen;
    int field;  // the candidate being tried
  };
  auto worst = [](bool x) { return x ? tictactoe::kWorstForX : tictactoe::kWorstForO; };
  std::vector<Level> levels{{depth, turn, worst(turn), -1, -1}};
  int32_t score = 0;
  bool returned = false;  // a deeper level has just ended with `score`
  // The step's own state lives across its waits, so it is declared here with the rest of the
  // search's state rather than inside the loop: clang 14 at -O1 with its alignment or object-size
  // checks mis-lowers a loop-body local of a sequence that lives across a suspension point (a
  // winning candidate skipped its scoring and stayed on the board).
  int field = -1;    // the candidate of this step
  bool won = false;  // it completed a line
  // Each level that ends overwrites both results. The first entry ends last, so the values left
  // over belong to the real position.
  auto end_level = [&] {
    score = levels.back().best;
    recursionScore = levels.back().best;
    optimalScoreButtonIndex = levels.back().chosen;
    levels.pop_back();
    returned = true;
  };
  while (!levels.empty()) {
    // This variable outlives the pass, and a stale true would end the level of a returning
    // candidate before its other fields were tried.
    won = false;
    if (returned) {
      returned = false;
      // Matches the flip made when the deeper level was pushed, so turn leaves the search as it
      // entered.
      turn = !turn;  // the turn back to this level's mover
      field = levels.back().field;
    } else {
      // A new level holds -1, so its first candidate is field 0; later passes go on from the last
      // one tried.
      field = levels.back().field + 1;
      while (field < tictactoe::kFields && (!shown_.Empty(field) || !buttons[field])) ++field;
      if (field >= tictactoe::kFields) {
        end_level();
        continue;
      }
      levels.back().field = field;
      if (algorithmStepDuration > 0.0f) co_await engine::Wait(algorithmStepDuration);
      const Level now = levels.back();
      if (buttons[field]) SetDepth(*buttons[field], now.depth);
      shown_.Set(field, MarkOf(now.x));
      if (engine::Text* mark = Mark(field)) mark->text = MarkOf(now.x);
      fieldsLeft -= 1;
      won = fieldsLeft <= tictactoe::kMostEmptyForAWin &&
            tictactoe::WinningLine(now.x ? shown_.x : shown_.o) >= 0;
      if (won) {
        // For example, player 2 completing a line at depth 3 scores -(10 - 3) = -7.
        score = tictactoe::WinScore(now.x, now.depth);
      } else if (fieldsLeft > 0) {
        turn = !turn;
        // The candidate's mark stays in place while the deeper level runs and comes off once this
        // level is on top again.
        levels.push_back({now.depth + 1, !now.x, worst(!now.x), -1, -1});
        continue;
      } else {
        score = 0;
      }
    }
    if (Level& l = levels.back(); l.x ? score > l.best : score < l.best) {
      l.best = score;
      l.chosen = l.field;
    }
    if (buttons[field]) SetScore(*buttons[field], score);
    if (algorithmStepDuration > 0.0f) co_await engine::Wait(algorithmStepDuration);
    // The mask, the text and fieldsLeft are all put back, so the next candidate starts from the
    // same position.
    shown_.Clear(field);
    if (engine::Text* mark = Mark(field)) mark->text.clear();
    if (buttons[field]) HideDepthAndScore(*buttons[field]);
    fieldsLeft += 1;
    // Comes after the undo: once the level is popped, nothing would take this candidate's mark off
    // the board.
    if (won) end_level();
  }
}
