#pragma once
// The wall clock the game reads (dates, millisecond seeds). Headless runs use a simulated clock
// that the World advances by each frame's real step, so runs stay reproducible.
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the Unix epoch.
  virtual int64_t UnixMillis() const = 0;
  // Seconds since the clock started (realtimeSinceStartup).
  virtual double Seconds() const = 0;
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  int64_t UnixMillis() const override;
  double Seconds() const override;

 private:
  int64_t start_ns_;
};

class SimulatedClock final : public Clock {
 public:
  // Starts at 2026-01-01 00:00:00 UTC unless told otherwise.
  explicit SimulatedClock(int64_t start_unix_millis = 1767225600000LL)
      : start_(start_unix_millis) {}
  int64_t UnixMillis() const override { return start_ + static_cast<int64_t>(elapsed_ * 1000.0); }
  double Seconds() const override { return elapsed_; }
  void Advance(double seconds) { elapsed_ += seconds; }
  void SetUnixMillis(int64_t ms) { start_ = ms - static_cast<int64_t>(elapsed_ * 1000.0); }

 private:
  int64_t start_;
  double elapsed_ = 0.0;
};

}  // namespace engine
