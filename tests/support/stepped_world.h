#pragma once
// A World for tests, stepped by whole frames and by seconds of frames. Frames are 1/60 s unless a
// test asks for another length (the physics tests' 0.02 s); seconds round to the nearest whole
// frame, so 0.5 s is 30 frames.
#include <cmath>
#include <utility>

#include "engine/core/world.h"

namespace support {

inline constexpr float kFrame = 1.0f / 60.0f;

class SteppedWorld : public engine::World {
 public:
  explicit SteppedWorld(engine::WorldOptions options = {}, float frame = kFrame)
      : engine::World(std::move(options)), frame_(frame) {}

  void Frames(int n) { Frames(n, frame_); }
  // Frames of another length: long frames that step over several fixed steps or clip loops.
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) Step(dt);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / frame_))); }

 private:
  float frame_;
};

}  // namespace support
