/*
 * Every draw goes through NextUInt, which advances the four state words, so results depend on the
 * seed and the order of calls. The sphere and circle methods redraw until a point fits, so they
 * use a varying number of draws.
 */
#include "engine/core/random.h"

namespace engine {

void Random::InitState(uint32_t seed) {
  // The same seeding recurrence as a Mersenne twister's first words, so nearby seeds diverge.
  s_[0] = seed;
  // The added 1 keeps seed 0 from producing an all-zero state, which the xorshift step could never
  // leave.
  s_[1] = s_[0] * 1812433253u + 1u;
  s_[2] = s_[1] * 1812433253u + 1u;
  s_[3] = s_[2] * 1812433253u + 1u;
}

uint32_t Random::NextUInt() {
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

float Random::value() {
  // Keeps 23 bits, which a float holds exactly; all ones divide to exactly 1.
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because max - min can overflow an int.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(static_cast<int64_t>(min) + NextUInt() % span);
}

float Random::Range(float min, float max) {
  // min + (max - min) x 1 can round one step past max.
  float r = min + (max - min) * value();
  return min <= max ? Mathf::Clamp(r, min, max) : Mathf::Clamp(r, max, min);
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    // Redraws points within 0.01 of the centre, too short to normalise well.
    if (p.sqrMagnitude() > 1e-4f) return p.normalized();
  }
}

}  // namespace engine
