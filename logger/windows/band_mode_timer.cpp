#include "logger/windows/band_mode_timer.h"

#include "contest/contest_file.h"
#include "contest/utc_time.h"

namespace logger {

TimerRule EffectiveTimerRule(int timerMinutes, std::string_view timerType, std::string_view contestCode) {
  if (contest::Trim(contestCode) == "CQIR") return {10, "BM"};
  return {timerMinutes, std::string(timerType)};
}

namespace {

std::string PeriodKey(const TimerRule& rule, std::string_view record) {
  std::string key;
  if (rule.type.find('B') != std::string::npos) key += contest::get(record, contest::qso::kBandDigit);
  if (rule.type.find('M') != std::string::npos) key += contest::get(record, contest::qso::kModeDigit);
  return key;
}

}  // namespace

void TrackBandModePeriod(BandModeTimer& timer, const TimerRule& rule, std::string_view record) {
  if (rule.minutes <= 0) return;
  const std::string key = PeriodKey(rule, record);
  const int32_t minutes = contest::DateTimeToMinutes(record).minutes;
  if (!timer.started) {
    timer = {true, key, minutes, false};
    return;
  }
  if (key == timer.periodKey) return;
  if (minutes - timer.periodStart < rule.minutes) {
    // Changed too soon: the period runs on from its start, now on the new
    // band or mode, and the count shows in red.
    timer.periodKey = key;
    timer.tooEarly = true;
    return;
  }
  timer = {true, key, minutes, false};
}

std::optional<std::string> BandModeTimerText(const BandModeTimer& timer, const TimerRule& rule, int32_t nowMinutes,
                                             int nowSecond) {
  if (rule.minutes <= 0 || !timer.started) return std::nullopt;
  const int32_t elapsed = nowMinutes - timer.periodStart;
  if (elapsed < 0 || elapsed > rule.minutes + 1) return std::nullopt;
  // The count reaches 0:00 when a change of band or mode no longer comes too
  // early; until the minute after that its place is blanked.
  const int remaining = (rule.minutes - elapsed) * 60 - nowSecond;
  if (remaining <= 0) return std::string(6, ' ');
  const int shownMinutes = remaining / 60;
  const int shownSeconds = remaining % 60;
  std::string text = shownMinutes < 10 ? " " : "";
  text += std::to_string(shownMinutes) + ":";
  if (shownSeconds < 10) text += "0";
  text += std::to_string(shownSeconds) + " ";
  return text;
}

}  // namespace logger
