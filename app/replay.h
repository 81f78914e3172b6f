#pragma once
// `borough replay FILE.rec`: plays a recording's inputs again on a fresh data folder holding the
// recorded store, with the recorded advert and network controls, and checks every embedded state
// hash. Exit 0 when all match, 1 at the first mismatch (the frame, the game time and the hashes
// on `out`), 2 when the file cannot be replayed (unreadable, malformed, another format version).
#include <iosfwd>
#include <string>

namespace app {

struct ReplayOptions {
  std::string file;
  std::string log_file;  // the replay's event log
  double until = -1;     // game seconds to stop after; < 0: the whole recording
};

int ReplayGame(const ReplayOptions& options, std::ostream& out, std::ostream& err);

// A deliberate change of one game rule for the replay tests: nudges the player each frame from
// this frame on, so that the hashes part there (negative: off).
inline int64_t replay_test_nudge_from = -1;

}  // namespace app
