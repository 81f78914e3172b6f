/*
 * Folds key and mouse changes, however many arrive between two frames, into one InputState per
 * call of Next. Held keys and the look button last from call to call, while drag distance adds up
 * and is spent by the next call.
 */
#include "app/view_input.h"

#include <algorithm>

namespace app {

namespace {
bool IsControlKey(const std::string& k) {
  static const std::set<std::string> kKeys = {
      "w", "a", "s", "d", "up", "down", "left", "right", "space", "left shift", "right shift"};
  return kKeys.count(k) > 0;
}
}  // namespace

bool ViewControls::Key(const std::string& key, bool down) {
  if (!IsControlKey(key)) return false;
  if (down)
    held_.insert(key);
  else
    held_.erase(key);
  return true;
}

void ViewControls::LookButton(bool down) {
  look_ = down;
}

void ViewControls::Drag(float dx, float dy) {
  if (!look_) return;
  drag_x_ += dx;
  drag_y_ += dy;
}

void ViewControls::Release() {
  held_.clear();
  look_ = false;
  drag_x_ = drag_y_ = 0;
}

InputState ViewControls::Next() {
  auto held = [&](const char* a, const char* b) { return held_.count(a) || held_.count(b); };
  InputState s;
  // Opposite keys cancel out: with "w" and "s" both held the axis is left unset and the move
  // joystick counts as untouched.
  const float h = (held("d", "right") ? 1.0f : 0.0f) - (held("a", "left") ? 1.0f : 0.0f);
  const float v = (held("w", "up") ? 1.0f : 0.0f) - (held("s", "down") ? 1.0f : 0.0f);
  if (h != 0) s.axes["Horizontal"] = h;
  if (v != 0) s.axes["Vertical"] = v;
  s.move_joystick = h != 0 || v != 0;
  if (held("left shift", "right shift")) s.buttons["Run"] = true;
  if (held_.count("space")) s.buttons["Jump"] = true;
  s.action_joystick = look_;
  // A drag of 20 pixels right gives "Mouse X" 2.5; beyond 80 pixels the value stays at 10 and the
  // excess is dropped.
  if (look_) {
    // Screen y grows downward; dragging up looks up.
    const float x = std::clamp(drag_x_ / kPixelsPerUnit, -10.0f, 10.0f);
    const float y = std::clamp(-drag_y_ / kPixelsPerUnit, -10.0f, 10.0f);
    if (x != 0) s.axes["Mouse X"] = x;
    if (y != 0) s.axes["Mouse Y"] = y;
  }
  drag_x_ = drag_y_ = 0;
  return s;
}

}  // namespace app
