#pragma once
// The autopilot's hand at tic-tac-toe. Now and then it opens the HUD's tic-tac-toe screen, picks
// who plays (itself as player 1 against the computer, itself on both sides, or the computer on
// both), sets the panel's switches to match, plays a few games by tapping the fields and closes
// the screen again. Everything goes through the screen's buttons, toggles and slider, one action
// every few frames as a hand would; it starts a game only once the last result has been cleared,
// so every result shows on its own. Its generator is its own, so the rest of the autopilot's
// choices stay as they were.
#include <cstdint>

#include "engine/core/random.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

class TicTacToeHand {
 public:
  enum class Mode { AgainstComputer, TwoPeople, ComputerAgainstComputer };

  explicit TicTacToeHand(uint32_t seed);
  // The city has the screen and its button is shown.
  bool Reachable(engine::World& world) const;
  // A visit is due at `frame` and the screen is reachable.
  bool Due(engine::World& world, int frame) const {
    return frame >= next_visit_ && Reachable(world);
  }
  // Starts a visit at `frame`.
  void Begin(int frame);
  // One frame of the visit; false once it is over (the screen closed, or it could not open).
  bool Step(engine::World& world, int frame);
  Mode mode() const { return mode_; }

  // The first visit falls between these game frames; the next ones follow at these gaps.
  int first_from = 60 * 60, first_to = 60 * 120;
  int gap_from = 60 * 120, gap_to = 60 * 240;
  int longest_visit = 60 * 90;

 private:
  enum class Phase { Open, Configure, Start, Play, Close };
  bool Configure(engine::World& world);
  void Move(engine::World& world);

  engine::Random random_;
  int next_visit_ = 0;
  int visit_start_ = 0;
  int wait_ = 0;
  int games_left_ = 0;
  Mode mode_ = Mode::AgainstComputer;
  bool shortcuts_ = true;
  bool visualise_ = false;
  Phase phase_ = Phase::Open;
};

}  // namespace app
