/*
 * Runs a visit to the tic-tac-toe screen as a small state machine. Begin draws the whole plan
 * (mode, switches, number of games) and must come before the Step calls that carry it out. Step
 * opens the screen, repeats Configure until the switches match the plan, then alternates between
 * Start and Play until no games are left, and closes. The phases share wait_, which spaces their
 * actions, and the random draws all come from the hand's own generator.
 */
#include "app/autopilot_tictactoe.h"

#include <string_view>
#include <vector>

#include "app/hud_lookup.h"
#include "app/ui_bridge.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "game/minigames/tictactoe/tictactoe_board.h"
#include "game/minigames/tictactoe/tictactoe_controller.h"
#include "game/minigames/tictactoe/tictactoe_settings.h"

namespace app {

namespace {

constexpr int kActionGap = 10;  // frames between two actions
constexpr float kSkill = 0.6f;  // how often a move is thought about rather than random

bool Shown(const engine::GameObject* go) {
  return go && go->activeInHierarchy();
}

template <class T>
T* Widget(engine::World& world, std::string_view path) {
  engine::GameObject* go = HudObject(world, path);
  return go ? go->GetComponent<T>() : nullptr;
}

// Taps the toggle when it is shown and not as wanted; true if it tapped.
bool Set(engine::World& world, std::string_view path, bool on) {
  auto* t = Widget<engine::Toggle>(world, path);
  if (!t || !t->IsInteractable() || t->isOn() == on) return false;
  return UiBridge::Click(*t).empty();
}

// The first empty field that completes a line of `marks`; -1 when none.
int Completing(const tictactoe::Board& b, uint16_t marks) {
  for (int f = 0; f < tictactoe::kFields; ++f)
    if (b.Empty(f) && tictactoe::WinningLine(marks | tictactoe::Bit(f)) >= 0) return f;
  return -1;
}

}  // namespace

TicTacToeHand::TicTacToeHand(uint32_t seed) : random_(seed ^ 0x7f4a7c15u) {
  // Drawn from the default range: changing first_from or first_to after construction does not move
  // the first visit.
  next_visit_ = random_.Range(first_from, first_to);
}

bool TicTacToeHand::Reachable(engine::World& world) const {
  // The panel only has to exist, since it is still closed before a visit.
  return Shown(HudObject(world, "Gameplay/TicTacToeButton")) && HudObject(world, "TicTacToe");
}

void TicTacToeHand::Begin(int frame) {
  // A roll of 40 plays the computer, 72 plays both sides, and 90 leaves both to the computer.
  const int roll = random_.Range(0, 100);
  mode_ = roll < 60   ? Mode::AgainstComputer
          : roll < 85 ? Mode::TwoPeople
                      : Mode::ComputerAgainstComputer;
  shortcuts_ = random_.Range(0, 4) != 0;
  // Shown step by step without waits: cheap once the shortcuts have made the opening.
  visualise_ = mode_ == Mode::AgainstComputer && shortcuts_ && random_.Range(0, 5) == 0;
  games_left_ = random_.Range(1, 4);
  phase_ = Phase::Open;
  wait_ = 0;
  visit_start_ = frame;
  // Counted from this visit's start, not its end. The default gap of at least 7200 frames outlasts
  // the 5400 a visit may take.
  next_visit_ = frame + random_.Range(gap_from, gap_to);
}

// Makes at most one change per call and returns false after it; true means a full pass found
// nothing left to change.
bool TicTacToeHand::Configure(engine::World& world) {
  const bool p1 = mode_ == Mode::ComputerAgainstComputer;
  const bool p2 = mode_ != Mode::TwoPeople;
  // Switches on before switches off, so the computer settings stay in reach while they matter.
  if (p2 && Set(world, "TicTacToe/Settings/P2Ai", true)) return false;
  if (p1 && Set(world, "TicTacToe/Settings/P1Ai", true)) return false;
  if (Set(world, "TicTacToe/Settings/AiSettings/Shortcuts", shortcuts_)) return false;
  if (Set(world, "TicTacToe/Settings/AiSettings/Visualize", visualise_)) return false;
  auto* slider = Widget<engine::Slider>(world, "TicTacToe/Settings/AiSettings/SpeedSlider");
  // Without the check against the minimum, the drag would repeat on each pass and Configure would
  // never finish.
  if (visualise_ && slider && slider->IsInteractable() && slider->value() != slider->minValue()) {
    UiBridge::Drag(*slider, slider->minValue());  // dragged all the way down: no waits
    return false;
  }
  if (!p1 && Set(world, "TicTacToe/Settings/P1Ai", false)) return false;
  if (!p2 && Set(world, "TicTacToe/Settings/P2Ai", false)) return false;
  return true;
}

void TicTacToeHand::Move(engine::World& world) {
  auto* c = Widget<TicTacToeController>(world, "TicTacToe/Board");
  if (!c) return;
  const tictactoe::Board b = c->ReadBoard();
  std::vector<int> open;
  // Indices in open are field numbers, the same ones the board and buttons use.
  for (int f = 0; f < static_cast<int>(c->buttons.size()); ++f)
    if (c->buttons[f] && c->buttons[f]->IsInteractable()) open.push_back(f);
  if (open.empty()) return;
  int field = -1;
  if (random_.value() < kSkill) {
    const uint16_t mine = c->turn ? b.x : b.o;
    const uint16_t theirs = c->turn ? b.o : b.x;
    // Winning comes before blocking, and blocking before field 4.
    field = Completing(b, mine);
    if (field < 0) field = Completing(b, theirs);
    if (field < 0 && b.Empty(4)) field = 4;
  }
  // Serves both the unplanned moves and a planned field whose button can't be pressed.
  if (field < 0 || !c->buttons[field]->IsInteractable())
    field = open[random_.Range(0, static_cast<int>(open.size()))];
  UiBridge::Click(*c->buttons[field]);
}

bool TicTacToeHand::Step(engine::World& world, int frame) {
  // Not tested in Open, where the panel has yet to appear.
  if (phase_ != Phase::Open && !Shown(HudObject(world, "TicTacToe")))
    return false;  // closed for it
  // Checked ahead of the wait, so an overlong visit turns to Close from whichever phase it is in.
  if (phase_ != Phase::Open && frame - visit_start_ > longest_visit) phase_ = Phase::Close;
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  // Set before acting, so phases that only look and find nothing to do also run just every 11th
  // frame.
  wait_ = kActionGap;
  switch (phase_) {
    case Phase::Open: {
      engine::GameObject* open = HudObject(world, "Gameplay/TicTacToeButton");
      if (!Shown(open)) return false;
      UiBridge::Click(*open);
      // The click must show the panel at once; otherwise the visit ends here.
      if (!Shown(HudObject(world, "TicTacToe"))) return false;
      phase_ = Phase::Configure;
      return true;
    }
    case Phase::Configure:
      if (Configure(world)) phase_ = Phase::Start;
      return true;
    case Phase::Start: {
      // Play returns here after each game, so this is where the visit runs out of games.
      if (games_left_ <= 0) {
        phase_ = Phase::Close;
        return true;
      }
      auto* settings = Widget<TicTacToeSettings>(world, "TicTacToe");
      auto* start = Widget<engine::Button>(world, "TicTacToe/Settings/Start");
      // The last result is still on show: let it go before the next game.
      if (!settings || !start || !start->IsInteractable() ||
          (settings->gameOverText && !settings->gameOverText->text.empty()))
        return true;
      UiBridge::Click(*start);
      --games_left_;
      phase_ = Phase::Play;
      return true;
    }
    case Phase::Play: {
      auto* c = Widget<TicTacToeController>(world, "TicTacToe/Board");
      // A missing controller is treated like a finished game.
      if (!c || c->isGameOver) {
        phase_ = Phase::Start;
        return true;
      }
      // Taps only on a person's turn, and not while a computer move is still running.
      if (!c->IsAiTurn() && !c->aiTurnRunning()) Move(world);
      return true;
    }
    case Phase::Close:
      // The visit ends on this call whether or not the button was found.
      if (engine::GameObject* close = HudObject(world, "TicTacToe/Close")) UiBridge::Click(*close);
      return false;
  }
  return false;
}

}  // namespace app
