#pragma once
// The viewer's hands: keys and the mouse turned into the touch controls a phone gives the game.
// WASD or the arrow keys push the move joystick ("Horizontal", "Vertical"); the left mouse button
// held is the look (action) joystick, and dragging with it moves "Mouse X" and "Mouse Y"; Shift
// holds "Run", Space "Jump".
#include <set>
#include <string>

#include "app/input_bridge.h"

namespace app {

class ViewControls {
 public:
  // Pixels of drag per unit of "Mouse X" / "Mouse Y" in one frame.
  static constexpr float kPixelsPerUnit = 8.0f;

  // A key (lower-case name, as the window reports it) went down or up. True when it is one of
  // the controls' keys.
  bool Key(const std::string& key, bool down);
  void LookButton(bool down);
  void Drag(float dx, float dy);
  // Everything let go (the window lost focus, a panel took the keys).
  void Release();

  // The input for the next frame; the drag so far is used up.
  InputState Next();

 private:
  std::set<std::string> held_;
  bool look_ = false;
  float drag_x_ = 0, drag_y_ = 0;
};

}  // namespace app
