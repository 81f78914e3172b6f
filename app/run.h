#pragma once
// `borough run`: plays a scene headless with the autopilot (or no input) for a game time.
#include <iosfwd>
#include <string>

#include "platform/ads_sdk.h"

namespace app {

inline constexpr double kMaxRunSeconds = 1e6;  // eleven and a half game days
inline constexpr int kExitUsage = 64;

struct RunOptions {
  std::string scene;     // empty: the default scene
  double seconds = 300;  // game seconds (frames of 1/60 s)
  uint32_t seed = 0;
  std::string data_dir;  // empty: the user's data directory
  bool fresh = false;    // a temporary data folder, removed afterwards
  bool offline = false;
  platform::AdFill fill = platform::AdFill::Ready;
  platform::AdOutcome outcome = platform::AdOutcome::Earned;
  bool idle = false;
  std::string log_file;
  std::string record_file;     // also write a recording (app/recording.h) there
  bool record_detail = false;  // with object digests at each hash (app/replay_detail.h)
  std::string snapshot_file;   // a PNG of the map and HUD (app/view_scene.h), drawn only if set
  double snapshot_at = -1;     // game seconds; negative: at the end of the run
  std::string timeline_file;   // one CSV row per game second (app/timeline.h)
  bool json = false;
  bool status_line = false;  // live line on `err` (a terminal)
};

// Exit status: 0; 1 with one line on `err` when the run could not start; 75 when the data folder
// is in use by another command; 128 + the signal when SIGINT or SIGTERM stopped the run (after
// the frame in progress, with the progress saved and the summary printed).
int RunGame(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
