#pragma once
// The autopilot: an input source that plays through the same axes, buttons and joystick flags a
// player has. It strings together short manoeuvres (walk, look around, run, strafe, aim and shoot,
// jump, stand) picked by its own generator from the seed, so a seed gives the same run.
#include <cstdint>

#include "app/input_bridge.h"
#include "engine/core/random.h"

namespace app {

class Autopilot {
 public:
  explicit Autopilot(uint32_t seed);
  // The input for the next frame of 1/60 s.
  InputState Next();

  enum class Move { Stand, Walk, Run, Strafe, LookAround, AimAndShoot, Jump };
  Move current() const { return move_; }

 private:
  void Pick();
  engine::Random random_;
  Move move_ = Move::Stand;
  int frames_left_ = 0;
  int frame_ = 0;
  float turn_ = 0.0f;
  float strafe_ = 0.0f;
};

}  // namespace app
