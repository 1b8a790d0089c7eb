#include "contest/utc_time.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

using namespace contest;

TEST(UtcTime, SecondsOfYearOnACalendarWithoutLeapDays) {
  struct Case {
    platform::DateTime t;
    int32_t seconds;
    int32_t minutes;
  };
  const Case cases[] = {
      {{2024, 1, 1, 0, 0, 0}, 0, 0},
      {{2024, 1, 1, 0, 0, 59}, 59, 0},
      {{2024, 2, 1, 1, 2, 3}, 31 * 86400 + 3723, 31 * 1440 + 62},
      {{2024, 2, 29, 12, 0, 0}, 59 * 86400 + 43200, 59 * 1440 + 720},
      {{2024, 3, 1, 12, 0, 0}, 59 * 86400 + 43200, 59 * 1440 + 720},
      {{2023, 3, 1, 12, 0, 0}, 59 * 86400 + 43200, 59 * 1440 + 720},
      {{2023, 12, 31, 23, 59, 59}, 365 * 86400 - 1, 365 * 1440 - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SecondsOfYear(c.t), c.seconds) << c.t.month << "/" << c.t.day;
    EXPECT_EQ(MinutesOfYear(c.t), c.minutes) << c.t.month << "/" << c.t.day;
  }
}

TEST(UtcTime, CountFallsBackAtTheNewYear) {
  platform::VirtualClock clock;
  clock.set({2023, 12, 31, 23, 59, 59});
  UtcReading before = ReadUtcDateTime(clock);
  EXPECT_EQ(before.seconds, 365 * 86400 - 1);
  EXPECT_EQ(before.utcDateText, "12-31-2023");
  EXPECT_EQ(before.utcTimeText, "23:59:59");
  clock.sleepMs(1000);
  UtcReading after = ReadUtcDateTime(clock);
  EXPECT_EQ(after.seconds, 0);
  EXPECT_EQ(after.minutes, 0);
  EXPECT_EQ(after.utcDateText, "01-01-2024");
}

TEST(UtcTime, LeapDayAndFirstOfMarchReadTheSameFromTheClock) {
  platform::VirtualClock clock;
  clock.set({2024, 2, 29, 8, 0, 0});
  int32_t leapDay = ReadUtcDateTime(clock).seconds;
  clock.sleepMs(86400 * 1000LL);
  EXPECT_EQ(ReadUtcDateTime(clock).utcDateText, "03-01-2024");
  EXPECT_EQ(ReadUtcDateTime(clock).seconds, leapDay);
}

TEST(UtcTime, QsoRecordDateAndTime) {
  std::string rec(54, ' ');
  rec.replace(14, 12, "010324102030");
  TimeCounts t = DateTimeToMinutes(rec);
  EXPECT_EQ(t.seconds, 59 * 86400 + 10 * 3600 + 20 * 60 + 30);
  EXPECT_EQ(t.minutes, 59 * 1440 + 10 * 60 + 20);
}

}  // namespace
