#include <cctype>
#include <string>

#include "console/console_services.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "contest/utc_time.h"
#include "logger/commands/window_commands.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr int kCqMessageKey = 104;

int HhmmNumber(std::string_view text) {
  int n = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// A sked shows in its own minute and in the minute before it; the added 2400
// keeps the difference positive within the hour.
void CheckSkedAlarms(LoggerState& st, const UtcReading& now) {
  console::Toolkit& tk = st.tk;
  const int nowHhmm = now.utc.hour * 100 + now.utc.minute;
  for (const std::string& entry : st.skedList.entries) {
    const int skedHhmm = entry.size() >= 4 ? HhmmNumber(std::string_view(entry).substr(0, 4)) : -1;
    const int lead = skedHhmm < 0 ? -1 : skedHhmm + 2400 - nowHhmm;
    if (lead == 2400 || lead == 2401) {
      tk.color(31, tk.window.windowColour);
      tk.printAt(13, 1, " " + entry.substr(0, 2) + ":" + entry.substr(2, 2) + "  ");
      tk.color(tk.window.boxTextColour | 8, tk.window.windowColour);
      tk.print(entry.substr(4) + " ");
      console::DoubleBeep(tk);
      console::DoubleBeep(tk);
      return;
    }
    tk.color(tk.window.windowColour, tk.window.windowColour);
    tk.printAt(13, 1, std::string(38, ' '));
  }
}

}  // namespace

TimerRule TimerRuleInForce(const LoggerState& st) {
  return EffectiveTimerRule(st.tk.settings.timerMinutes, st.tk.settings.timerType, st.contest.station.contestCode);
}

void RunIdleTick(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  LoggingState& ls = st.logging;
  const console::Settings& s = tk.settings;
  if (tk.fieldArgs.inputMode != "C") return;

  platform::Console& con = tk.con;
  const int cursorRow = con.cursorRow();
  const int cursorCol = con.cursorCol();
  const bool cursorShown = con.cursorVisible();
  con.setCursorVisible(false);
  auto restoreCursor = [&] {
    con.setCursor(cursorRow, cursorCol);
    con.setCursorVisible(cursorShown);
  };

  if (ls.summaryRefreshCountdown == 1) {
    ls.summaryRefreshCountdown = 0;
    DrawSummaryWindow(st);
  } else if (ls.summaryRefreshCountdown > 1) {
    --ls.summaryRefreshCountdown;
  }

  const UtcReading now = ReadUtcDateTime(tk.clock);

  CqRepeatState& cq = st.cqRepeat;
  if (s.cqRepeatSeconds != 0 && tk.fieldArgs.inputKeyCode == kCqMessageKey && tk.esmOn != 0) {
    tk.fieldInput.cqRepeatArmed = 1;
    cq.cqLastSentTime = now.seconds;
  }
  if (tk.fieldInput.cqRepeatArmed != 0 && cq.cqRepeatOn != 0 && s.cqRepeatSeconds != 0 &&
      cq.cqLastSentTime + s.cqRepeatSeconds < now.seconds) {
    restoreCursor();
    SendKeyerMessage(st, kCqMessageKey);
    cq.cqLastSentTime = now.seconds;
    return;
  }

  tk.color(tk.window.titleColour, 7);
  tk.printAt(12, ls.headerClockColumn, " " + now.utcTimeText + " ");

  if (now.utcTimeText != ls.shownTimeText) {
    ls.shownTimeText = now.utcTimeText;
    const char lastDigit = now.utcTimeText.back();
    if (lastDigit == '5' || lastDigit == '0') DrawRateWindow(st);
    if (lastDigit == '0') {
      if (now.utc.second == 0 && ls.provinceRefreshPending) {
        const std::string text = tk.fieldArgs.inputText;
        ls.provinceRefreshPending = false;
        DrawProvinceWindow(st);
        tk.fieldArgs.inputText = text;
      }
      CheckSkedAlarms(st, now);
    }
  }

  tk.color(tk.qsoEntryColour, tk.deskColour);
  tk.printAt(23, 6, now.utcTimeText.substr(0, 5));

  if (const auto timerText =
          BandModeTimerText(ls.bandModeTimer, TimerRuleInForce(st), now.minutes, now.utc.second)) {
    tk.color(ls.bandModeTimer.tooEarly ? 12 : tk.logColour, tk.window.windowColour);
    tk.printAt(13, 24, *timerText);
  }

  restoreCursor();
}

}  // namespace logger
