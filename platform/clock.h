// Time: the date and time in UTC and local time, a monotonic millisecond
// count, and sleeping. The virtual clock of the tests advances at once when
// asked to sleep, so no test waits out a pause.
#pragma once

#include <cstdint>

namespace platform {

struct DateTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 6;  // 0 = Sunday
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime utcNow() = 0;
  virtual DateTime localNow() = 0;
  virtual int64_t monotonicMs() = 0;
  virtual void sleepMs(int64_t ms) = 0;
  // The same monotonic count in nanoseconds, and a sleep to an absolute point
  // of it: the keyer times its elements to deadlines, so that a long message
  // never drifts however late each single wake-up is.
  virtual int64_t monotonicNs() { return monotonicMs() * 1000000; }
  virtual void sleepUntilNs(int64_t deadlineNs);
};

class SystemClock : public Clock {
 public:
  DateTime utcNow() override;
  DateTime localNow() override;
  int64_t monotonicMs() override;
  void sleepMs(int64_t ms) override;
  int64_t monotonicNs() override;
  void sleepUntilNs(int64_t deadlineNs) override;

 private:
  bool slackSet_ = false;
};

// Virtual time: starts at a settable UTC moment; local time is UTC plus a
// settable offset. Sleeping advances both the monotonic count and the date.
class VirtualClock : public Clock {
 public:
  VirtualClock();
  void set(const DateTime& utc);
  void setLocalOffsetMinutes(int minutes) { localOffsetMin_ = minutes; }
  void advanceMs(int64_t ms) { nowMs_ += ms; monoMs_ += ms; }
  int64_t totalSleptMs() const { return slept_; }

  DateTime utcNow() override;
  DateTime localNow() override;
  int64_t monotonicMs() override { return monoMs_; }
  void sleepMs(int64_t ms) override;
  int64_t monotonicNs() override { return monoMs_ * 1000000 + subMsNs_; }
  void sleepUntilNs(int64_t deadlineNs) override;

 private:
  int64_t nowMs_ = 0;  // milliseconds since 1970-01-01 00:00 UTC
  int64_t monoMs_ = 0;
  int64_t slept_ = 0;
  int64_t subMsNs_ = 0;  // the part of a millisecond slept to a deadline
  int localOffsetMin_ = 0;
};

// Calendar helpers shared by both clocks.
int64_t DaysFromCivil(int year, int month, int day);
DateTime DateTimeFromEpochMs(int64_t ms);
int64_t EpochMsFromDateTime(const DateTime& dt);

}  // namespace platform
