#pragma once
// How long the long autopilot tests play. With BOROUGH_TEST_PLAY=short (the sanitizer pass of
// scripts/test.sh sets it) they play a shorter stretch of the same walk: a frame costs several
// times as much under the sanitizers, and the first minutes reach the same code.
#include <cstdlib>
#include <string_view>

namespace support {

// The share of its full length a long test plays: 1, or `short_share` under
// BOROUGH_TEST_PLAY=short.
inline float PlayShare(float short_share) {
  const char* play = std::getenv("BOROUGH_TEST_PLAY");
  return play && std::string_view(play) == "short" ? short_share : 1.0f;
}

}  // namespace support
