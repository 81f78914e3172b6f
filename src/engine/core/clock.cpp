/*
 * Supplies wall-clock milliseconds since the Unix epoch, and seconds elapsed since the clock
 * object was built.
 */
#include "engine/core/clock.h"

#include <chrono>

namespace engine {

namespace {
int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SystemClock::SystemClock() : start_ns_(SteadyNs()) {}

int64_t SystemClock::UnixMillis() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

double SystemClock::Seconds() const {
  // Based on the steady clock, so adjusting the system time can't make it jump.
  return (SteadyNs() - start_ns_) * 1e-9;
}

}  // namespace engine
