#include "contest/utc_time.h"

#include <array>
#include <cstdio>

#include "contest/contest_file.h"

namespace contest {

namespace {

constexpr std::array<int, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int Digits(std::string_view text, size_t from, size_t count) {
  int value = 0;
  for (size_t i = from; i < from + count && i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

int DaysBeforeMonth(int month) {
  if (month < 1 || month > 12) return 0;
  return kDaysBeforeMonth[static_cast<size_t>(month - 1)];
}

int DayNumber(int month, int day) { return day + DaysBeforeMonth(month) - 1; }

int32_t SecondsOfYear(int month, int day, int hour, int minute, int second) {
  return DayNumber(month, day) * secondsPerDay + hour * 3600 + minute * 60 + second;
}

int32_t SecondsOfYear(const platform::DateTime& t) { return SecondsOfYear(t.month, t.day, t.hour, t.minute, t.second); }

int32_t MinutesOfYear(const platform::DateTime& t) {
  return DayNumber(t.month, t.day) * minutesPerDay + t.hour * 60 + t.minute;
}

UtcReading ReadUtcDateTime(platform::Clock& clock) {
  UtcReading r;
  r.utc = clock.utcNow();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-20%02d", r.utc.month, r.utc.day, r.utc.year % 100);
  r.utcDateText = buf;
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", r.utc.hour, r.utc.minute, r.utc.second);
  r.utcTimeText = buf;
  r.seconds = SecondsOfYear(r.utc);
  r.minutes = MinutesOfYear(r.utc);
  return r;
}

TimeCounts DateTimeToMinutes(std::string_view record) {
  const size_t date = static_cast<size_t>(qso::kQsoDate.col - 1);
  const size_t time = static_cast<size_t>(qso::kQsoTime.col - 1);
  int day = Digits(record, date, 2), month = Digits(record, date + 2, 2);
  int hour = Digits(record, time, 2), minute = Digits(record, time + 2, 2), second = Digits(record, time + 4, 2);
  return {SecondsOfYear(month, day, hour, minute, second), DayNumber(month, day) * minutesPerDay + hour * 60 + minute};
}

}  // namespace contest
