#include "app/autopilot.h"

namespace app {

Autopilot::Autopilot(uint32_t seed) : random_(seed ^ 0x9e3779b9u) {}

void Autopilot::Pick() {
  // Weighted towards moving through the streets; fights and stops are short.
  int roll = random_.Range(0, 100);
  if (roll < 30)
    move_ = Move::Walk;
  else if (roll < 50)
    move_ = Move::Run;
  else if (roll < 60)
    move_ = Move::Strafe;
  else if (roll < 75)
    move_ = Move::LookAround;
  else if (roll < 88)
    move_ = Move::AimAndShoot;
  else if (roll < 94)
    move_ = Move::Jump;
  else
    move_ = Move::Stand;
  frames_left_ = move_ == Move::Jump ? 20 : random_.Range(60, 240);
  turn_ = random_.Range(-1.0f, 1.0f);
  strafe_ = random_.value() < 0.5f ? -1.0f : 1.0f;
}

InputState Autopilot::Next() {
  if (frames_left_ <= 0) Pick();
  --frames_left_;
  ++frame_;
  InputState s;
  switch (move_) {
    case Move::Stand:
      break;
    case Move::Walk:
      s.axes["Vertical"] = 1.0f;
      s.axes["Mouse X"] = turn_ * 0.3f;
      s.move_joystick = true;
      break;
    case Move::Run:
      s.axes["Vertical"] = 1.0f;
      s.buttons["Run"] = true;
      s.move_joystick = true;
      break;
    case Move::Strafe:
      s.axes["Horizontal"] = strafe_;
      s.move_joystick = true;
      break;
    case Move::LookAround:
      s.axes["Mouse X"] = turn_;
      s.axes["Mouse Y"] = (frame_ / 30) % 2 ? 0.2f : -0.2f;
      break;
    case Move::AimAndShoot:
      s.axes["Mouse X"] = turn_ * 0.2f;
      s.action_joystick = true;
      break;
    case Move::Jump:
      s.axes["Vertical"] = 1.0f;
      s.move_joystick = true;
      s.buttons["Jump"] = frames_left_ == 19;  // down for one frame
      break;
  }
  return s;
}

}  // namespace app
