#pragma once
// The spread of wall-clock frame times over a run of any length, in constant memory: a histogram
// of logarithmic bins 2% wide from 1 µs to 100 s, and the exact worst.
#include <array>
#include <cstdint>

namespace app {

class FrameTimes {
 public:
  void Add(double seconds);
  uint64_t count() const { return count_; }
  // The time under which a fraction `q` (0..1) of the frames fell, at most 2% high; 0 when empty.
  double Quantile(double q) const;
  double worst() const { return worst_; }

 private:
  static constexpr double kLowest = 1e-6;
  static constexpr double kRatio = 1.02;
  static constexpr int kBins = 931;  // 1.02^931 > 1e8
  std::array<uint64_t, kBins> bins_{};
  uint64_t count_ = 0;
  double worst_ = 0;
};

}  // namespace app
