/*
 * Checks the daily reward against a simulated clock and records kept in a temporary folder. A
 * claim is allowed once per calendar day, and the day number is counted from the date of the first
 * claim, so skipped days advance it too. A successful claim reports the day and its reward through
 * onPrizeClaimed. The second test reopens the records to show that the first claim outlives the
 * process state.
 */
#include "platform/daily_reward.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/record_files.h"
#include "temp_folder.h"

using namespace platform;

namespace {

constexpr double kDay = 86400.0;

class DailyRewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetEcho(false);
    ASSERT_TRUE(files.Open(dir.path()).ok());
  }
  platform_test::TempFolder dir;
  RecordFiles files;
  // The base is a whole number of days, so adding 20 hours starts the tests late in a day and a
  // few hours' advance crosses midnight.
  engine::SimulatedClock clock{1767225600000LL + 20 * 3600 * 1000};  // 20:00 on a day
};

TEST_F(DailyRewardTest, DaysCountFromTheFirstClaimOncePerCalendarDay) {
  DailyReward daily(files, clock);
  std::vector<std::pair<int32_t, DayReward>> claims;
  daily.onPrizeClaimed.Add([&](int32_t day, const DayReward& r) { claims.push_back({day, r}); });

  ASSERT_TRUE(daily.CanClaim());
  ASSERT_TRUE(daily.Claim().ok());
  EXPECT_FALSE(daily.CanClaim());
  EXPECT_EQ(daily.Claim().code, StatusCode::NotReady);
  clock.Advance(3 * 3600);  // 23:00, same day
  EXPECT_FALSE(daily.CanClaim());
  clock.Advance(4 * 3600);  // 03:00, next day
  ASSERT_TRUE(daily.Claim().ok());
  clock.Advance(kDay);
  ASSERT_TRUE(daily.Claim().ok());
  clock.Advance(3 * kDay);  // missed days still count
  ASSERT_TRUE(daily.Claim().ok());
  clock.Advance(2 * kDay);  // past the schedule's end it starts over
  ASSERT_TRUE(daily.Claim().ok());

  // The second claim comes 7 hours after the first but on the next date, so it is day 2. One more
  // day gives 3, three more give 6, and two more give 8.
  const std::vector<int32_t> days = {1, 2, 3, 6, 8};
  ASSERT_EQ(claims.size(), days.size());
  for (size_t i = 0; i < days.size(); ++i) {
    EXPECT_EQ(claims[i].first, days[i]);
    EXPECT_EQ(claims[i].second, daily.RewardForDay(days[i]));
  }
  EXPECT_EQ(claims[1].second, (DayReward{"Cash", 200}));
  EXPECT_EQ(daily.RewardForDay(8), daily.RewardForDay(1));
}

TEST_F(DailyRewardTest, FirstClaimDateSurvivesARestartAndAClockSetBack) {
  {
    DailyReward daily(files, clock, {{"Gems", 5}, {"Cash", 50}});
    ASSERT_TRUE(daily.Claim().ok());
  }
  // Puts the claim on disk before a second RecordFiles reads the same folder.
  files.Flush();
  RecordFiles reopened;
  ASSERT_TRUE(reopened.Open(dir.path()).ok());
  DailyReward daily(reopened, clock, {{"Gems", 5}, {"Cash", 50}});
  EXPECT_FALSE(daily.CanClaim()) << "already claimed today before the restart";
  clock.Advance(kDay);
  EXPECT_EQ(daily.CurrentDay(), 2);
  int32_t got_day = 0;
  daily.onPrizeClaimed.Add([&](int32_t day, const DayReward& r) {
    got_day = day;
    EXPECT_EQ(r, (DayReward{"Cash", 50}));
  });
  ASSERT_TRUE(daily.Claim().ok());
  EXPECT_EQ(got_day, 2);
  // One day forward and five back leaves the clock four days before the first claim. Plain
  // counting would give day -3; the result is held at 1.
  clock.SetUnixMillis(clock.UnixMillis() - static_cast<int64_t>(5 * kDay * 1000));
  EXPECT_FALSE(daily.CanClaim()) << "setting the clock back earns nothing";
  EXPECT_EQ(daily.CurrentDay(), 1);
}

}  // namespace
