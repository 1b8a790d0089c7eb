#include "platform/clock.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

#include <sys/prctl.h>
#include <time.h>

namespace platform {

// Howard Hinnant's civil-date algorithms: exact for every Gregorian date.
int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

DateTime DateTimeFromEpochMs(int64_t ms) {
  int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  int64_t rem = ms - days * 86400000;
  DateTime dt;
  dt.hour = static_cast<int>(rem / 3600000);
  dt.minute = static_cast<int>(rem / 60000 % 60);
  dt.second = static_cast<int>(rem / 1000 % 60);
  dt.millisecond = static_cast<int>(rem % 1000);
  dt.weekday = static_cast<int>((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
  int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  dt.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  dt.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  dt.year = static_cast<int>(yoe + era * 400 + (dt.month <= 2));
  return dt;
}

int64_t EpochMsFromDateTime(const DateTime& dt) {
  return DaysFromCivil(dt.year, dt.month, dt.day) * 86400000 + dt.hour * 3600000LL + dt.minute * 60000LL +
         dt.second * 1000LL + dt.millisecond;
}

namespace {

DateTime FromTm(const std::tm& tm, int ms) {
  DateTime dt;
  dt.year = tm.tm_year + 1900;
  dt.month = tm.tm_mon + 1;
  dt.day = tm.tm_mday;
  dt.hour = tm.tm_hour;
  dt.minute = tm.tm_min;
  dt.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  dt.millisecond = ms;
  dt.weekday = tm.tm_wday;
  return dt;
}

}  // namespace

DateTime SystemClock::utcNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return FromTm(tm, ms);
}

DateTime SystemClock::localNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  return FromTm(tm, ms);
}

int64_t SystemClock::monotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SystemClock::sleepMs(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Clock::sleepUntilNs(int64_t deadlineNs) {
  const int64_t left = deadlineNs - monotonicNs();
  if (left > 0) sleepMs((left + 999999) / 1000000);
}

int64_t SystemClock::monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void SystemClock::sleepUntilNs(int64_t deadlineNs) {
  if (!slackSet_) {
    // The default slack of 50 us would make every CW element late by as much.
    prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
    slackSet_ = true;
  }
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(deadlineNs / 1000000000);
  ts.tv_nsec = static_cast<long>(deadlineNs % 1000000000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

VirtualClock::VirtualClock() { set(DateTime{2026, 3, 14, 12, 0, 0, 0, 6}); }

void VirtualClock::set(const DateTime& utc) { nowMs_ = EpochMsFromDateTime(utc); }

DateTime VirtualClock::utcNow() { return DateTimeFromEpochMs(nowMs_); }

DateTime VirtualClock::localNow() { return DateTimeFromEpochMs(nowMs_ + localOffsetMin_ * 60000LL); }

void VirtualClock::sleepMs(int64_t ms) {
  if (ms <= 0) return;
  nowMs_ += ms;
  monoMs_ += ms;
  slept_ += ms;
}

void VirtualClock::sleepUntilNs(int64_t deadlineNs) {
  const int64_t left = deadlineNs - monotonicNs();
  if (left <= 0) return;
  const int64_t total = subMsNs_ + left;
  const int64_t ms = total / 1000000;
  subMsNs_ = total % 1000000;
  nowMs_ += ms;
  monoMs_ += ms;
  slept_ += ms;
}

}  // namespace platform
