#pragma once
// Seedable generator (xorshift128) with the game's ranges: integer ranges exclude the maximum,
// float ranges include it. Its own algorithm, so a seed gives the same numbers everywhere.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 0) { InitState(seed); }
  void InitState(uint32_t seed);
  uint32_t NextUInt();
  // In [0, 1], both ends included.
  float value();
  // [min, max) ; min when max <= min.
  int Range(int min, int max);
  // [min, max]
  float Range(float min, float max);
  Vector3 insideUnitSphere();
  Vector2 insideUnitCircle();
  Vector3 onUnitSphere();

 private:
  uint32_t s_[4];
};

}  // namespace engine
