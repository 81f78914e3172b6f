#pragma once
// `borough view`: the game in a window. The map follows the player, the HUD is drawn over it and
// takes mouse clicks, the keyboard and mouse drive the touch controls (app/view_input.h), and an
// inspector lists the selected object's fields. It plays through the same Session, input bridge
// and UI bridge as `borough run`, one frame of 1/60 s at a time.
#include <iosfwd>
#include <string>

namespace app {

struct ViewOptions {
  std::string scene;  // empty: the default scene
  uint32_t seed = 0;
  std::string data_dir;    // empty: the user's data directory
  bool autopilot = false;  // the autopilot plays; the keys still pause, step and inspect
  int64_t frames = 0;      // stop after this many frames shown; 0: until the window closes
  std::string record_file;
  bool record_detail = false;  // the objects' digests at each hash (as `borough run`'s)
  std::string events_file;     // scripted window events (app/view_events.h), after the window's own
};

// Exit status: 0 closed; 1 the game or the window could not start, or the events file is
// unreadable or malformed (one line on `err`); 75 the data folder is in use; 128 + the signal when
// interrupted.
int ViewGame(const ViewOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
