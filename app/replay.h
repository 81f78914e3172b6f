#pragma once
// `borough replay FILE.rec`: plays a recording's inputs again on a fresh data folder holding the
// recorded store, with the recorded advert and network controls, and checks every embedded state
// hash. Exit 0 when all match, 1 at the first mismatch (on `out`: the frame, the game time, the
// hashes and, when the recording holds object digests, the first object that differs with the
// fields of it that differ), 2 when the file cannot be replayed (unreadable, malformed, another
// format version).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class World;
}

namespace app {

struct ReplayOptions {
  std::string file;
  std::string log_file;  // the replay's event log
  double until = -1;     // game seconds to stop after; < 0: the whole recording
};

int ReplayGame(const ReplayOptions& options, std::ostream& out, std::ostream& err);

// A deliberate change of a game rule for the replay tests: called before each frame is stepped
// (empty: none), so that the replay parts from its recording where the change first shows.
inline std::function<void(engine::World&, int64_t frame)> replay_test_change;

}  // namespace app
