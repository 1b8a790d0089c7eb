// The band/mode timer: how long the station has been on its band, its mode or
// both since the last change, for contests whose rules keep a station on a
// band (or mode) for a number of minutes. Logged QSOs move the period on; the
// idle tick shows what is left of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace logger {

struct BandModeTimer {
  bool started = false;     // no QSO has been logged in this run yet
  std::string periodKey;    // band digit, mode digit or both of the last QSO
  int32_t periodStart = 0;  // minutes count of the period's first QSO
  bool tooEarly = false;    // the last change came before the period was over
};

struct TimerRule {
  int minutes = 0;        // 0: no timer
  std::string type;       // "B", "M" or "BM"
};

// The rule in force: a CQIR contest always runs 10 minutes on band and mode.
TimerRule EffectiveTimerRule(int timerMinutes, std::string_view timerType, std::string_view contestCode);

// Moves the timer on with a QSO record just logged (the log's last record).
void TrackBandModePeriod(BandModeTimer& timer, const TimerRule& rule, std::string_view record);

// What row 13 shows from column 24 at the given clock: "MM:SS " left of the
// period, six blanks once it is over (for a minute), or nothing (no timer, no
// period yet, or long past).
std::optional<std::string> BandModeTimerText(const BandModeTimer& timer, const TimerRule& rule, int32_t nowMinutes,
                                             int nowSecond);

}  // namespace logger
