// The clock as the logger counts it: UTC date and time texts, and seconds and
// minutes from 1 January 00:00 of the current year on a calendar without leap
// days (29 February and 1 March are the same day). The status record, the
// rate window, CQ repeat and the skeds all count this way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace contest {

inline constexpr int32_t secondsPerDay = 86400;
inline constexpr int32_t minutesPerDay = 1440;

// Days before the month (1..12) on the calendar without leap days.
int DaysBeforeMonth(int month);
// 0 for 1 January.
int DayNumber(int month, int day);

int32_t SecondsOfYear(int month, int day, int hour, int minute, int second);
int32_t SecondsOfYear(const platform::DateTime& t);
int32_t MinutesOfYear(const platform::DateTime& t);

struct UtcReading {
  platform::DateTime utc;
  std::string utcDateText;  // "MM-DD-20YY"
  std::string utcTimeText;  // "HH:MM:SS"
  int32_t seconds = 0;
  int32_t minutes = 0;
};

UtcReading ReadUtcDateTime(platform::Clock& clock);

struct TimeCounts {
  int32_t seconds = 0;
  int32_t minutes = 0;
};

// The counts of a QSO record's date (DDMMYY) and time (HHMMSS).
TimeCounts DateTimeToMinutes(std::string_view record);

}  // namespace contest
