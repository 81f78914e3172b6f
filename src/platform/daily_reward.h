#pragma once
// The daily-reward package: one prize a calendar day (UTC, on the given clock, which is the
// simulated one in headless runs). The day's number counts from the day of the first claim,
// which the package keeps in its own record file; the schedule repeats after its last day.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/status.h"
#include "platform/event_list.h"

namespace platform {

using engine::Status;
using engine::StatusCode;

class RecordFiles;

struct DayReward {
  std::string unit;
  int32_t amount = 0;
  bool operator==(const DayReward&) const = default;
};

class DailyReward {
 public:
  static constexpr const char* kRecordName = "daily_reward";
  static std::vector<DayReward> DefaultSchedule();

  // `files` and `clock` must outlive the package. An empty schedule takes the default.
  DailyReward(RecordFiles& files, const engine::Clock& clock,
              std::vector<DayReward> schedule = DefaultSchedule());

  // The number of the day a claim made now would have (1 until the first claim).
  int32_t CurrentDay() const;
  // False once today's prize was claimed (and while the clock stands before the last claim).
  bool CanClaim() const;
  // Claims today's prize and raises onPrizeClaimed(day, reward); NotReady when already done.
  Status Claim();
  DayReward RewardForDay(int32_t day) const;
  const std::vector<DayReward>& schedule() const { return schedule_; }

  EventList<int32_t, const DayReward&> onPrizeClaimed;

 private:
  int64_t Today() const;
  RecordFiles& files_;
  const engine::Clock& clock_;
  std::vector<DayReward> schedule_;
  std::optional<int64_t> first_day_;
  std::optional<int64_t> last_day_;
};

}  // namespace platform
