#pragma once
// A scripted hand for `borough view --events FILE`: window events by shown frame, handed to the
// viewer as if the window had delivered them, so that a session played by keys and clicks runs
// headless (SDL_VIDEODRIVER=dummy) and records the same as one played by a person.
//
// One event a line, "FRAME VERB ARGS", FRAME the number of frames shown before it (0: the first);
// blank lines and lines starting with '#' are skipped. Key names are the window's (lower case:
// "w", "left shift", "space", "1", "f1"):
//   press NAME         the key goes down on FRAME and up on the next frame
//   down NAME          the key goes down and stays down ...
//   up NAME            ... until this
//   click X Y          the left button goes down at pixel (X, Y) and up there on the next frame
//   rclick X Y         the same with the right button (selects what is there)
//   mousedown X Y      the left button goes down and stays down (the look joystick) ...
//   drag DX DY         ... the pointer moves by (DX, DY) pixels ...
//   mouseup            ... and the button goes up
//   wheel N            the wheel turns N notches (up is positive)
//   quit               the window closes
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/window.h"

namespace app {

class ViewEvents {
 public:
  // Null with `error` naming the line and what is wrong in it.
  static std::optional<ViewEvents> Parse(const std::string& text, std::string& error);
  // The events due when `shown` frames have been shown, in the file's order.
  const std::vector<engine::render::WindowEvent>& At(int64_t shown) const;
  // The last frame that has an event; -1 for none.
  int64_t last_frame() const { return by_frame_.empty() ? -1 : by_frame_.rbegin()->first; }

 private:
  std::map<int64_t, std::vector<engine::render::WindowEvent>> by_frame_;
};

}  // namespace app
