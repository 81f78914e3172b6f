#include "app/frame_times.h"

#include <algorithm>
#include <cmath>

namespace app {

void FrameTimes::Add(double seconds) {
  if (!(seconds >= 0)) seconds = 0;
  worst_ = std::max(worst_, seconds);
  ++count_;
  int bin = 0;
  if (seconds > kLowest)
    bin = std::min(kBins - 1,
                   static_cast<int>(std::ceil(std::log(seconds / kLowest) / std::log(kRatio))));
  ++bins_[bin];
}

double FrameTimes::Quantile(double q) const {
  if (count_ == 0) return 0;
  // The smallest bin whose running count reaches q of the frames: the k-th smallest frame.
  uint64_t k = std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(q * count_)));
  uint64_t seen = 0;
  for (int b = 0; b < kBins; ++b) {
    seen += bins_[b];
    if (seen >= k) return std::min(worst_, kLowest * std::pow(kRatio, b));
  }
  return worst_;
}

}  // namespace app
