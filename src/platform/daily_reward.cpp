/*
 * Works out which numbered day of a repeating prize schedule it is and lets one prize be claimed
 * per UTC day. The constructor restores the first and last claim days from the record, Claim
 * updates and rewrites them before raising the event, and the day arithmetic rests on Today.
 */
#include "platform/daily_reward.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "platform/record_files.h"

namespace platform {

namespace {
constexpr int64_t kMillisPerDay = 86'400'000;
}

std::vector<DayReward> DailyReward::DefaultSchedule() {
  return {{"Cash", 100}, {"Cash", 200}, {"Cash", 300}, {"Cash", 400},
          {"Cash", 500}, {"Cash", 750}, {"Cash", 1000}};
}

DailyReward::DailyReward(RecordFiles& files, const engine::Clock& clock,
                         std::vector<DayReward> schedule)
    : files_(files), clock_(clock), schedule_(std::move(schedule)) {
  if (schedule_.empty()) schedule_ = DefaultSchedule();
  if (auto rec = files_.Read(kRecordName)) {
    auto first = rec->GetInt("first_claim_day");
    auto last = rec->GetInt("last_claim_day");
    if (first && last) {
      first_day_ = *first;
      last_day_ = *last;
    }
  }
}

int64_t DailyReward::Today() const {
  const int64_t ms = clock_.UnixMillis();
  // Rounds towards minus infinity, since plain division would put the last day before 1970 into
  // day 0: -1 ms gives (-1 - 86400000 + 1) / 86400000 = -1.
  return ms >= 0 ? ms / kMillisPerDay : (ms - kMillisPerDay + 1) / kMillisPerDay;
}

int32_t DailyReward::CurrentDay() const {
  if (!first_day_) return 1;
  const int64_t d = Today() - *first_day_ + 1;
  return d < 1 ? 1 : static_cast<int32_t>(std::min<int64_t>(d, INT32_MAX));
}

bool DailyReward::CanClaim() const {
  return !last_day_ || Today() > *last_day_;
}

DayReward DailyReward::RewardForDay(int32_t day) const {
  const size_t n = schedule_.size();
  // The constructor never leaves the schedule empty, so the modulo is defined; with seven entries
  // day 8 gives 7 % 7 = 0, the first prize again.
  const size_t index = day < 1 ? 0 : static_cast<size_t>(day - 1) % n;
  return schedule_[index];
}

Status DailyReward::Claim() {
  if (!CanClaim()) return Status::Make(StatusCode::NotReady, "already claimed today");
  const int64_t today = Today();
  if (!first_day_) first_day_ = today;
  last_day_ = today;
  // Read after first_day_ is set, so a first claim counts as day 1.
  const int32_t day = CurrentDay();
  Record rec;
  rec.Add("first_claim_day", static_cast<int32_t>(*first_day_))
      .Add("last_claim_day", static_cast<int32_t>(*last_day_));
  Status s = files_.Write(kRecordName, rec);
  if (!s.ok()) engine::Log::Warningf("Daily reward: claim not remembered: {}", s.message);
  onPrizeClaimed.Raise(day, RewardForDay(day));
  return Status::Ok();
}

}  // namespace platform
