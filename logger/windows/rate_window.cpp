// The rate window " QSOs per hour ": recent and overall rates, QSOs per
// multiplier and points per QSO, from the in-memory log.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "console/basic_text.h"
#include "console/box.h"
#include "contest/contest_file.h"
#include "logger/logger_state.h"
#include "logger/entry/logging_screen.h"
#include "logger/commands/window_commands.h"
#include "logger/windows/window_update.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

// Days before each month, without a leap day: the rates only need
// differences within one contest.
constexpr std::array<int, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int32_t SecondsOfYear(int month, int day, int hour, int minute, int second) {
  const int m = std::clamp(month, 1, 12);
  return static_cast<int32_t>(kDaysBeforeMonth[static_cast<size_t>(m - 1)] + day) * 86400 + hour * 3600 +
         minute * 60 + second;
}

int Digits(const std::string& s, size_t at) {
  if (at + 2 > s.size()) return 0;
  const char a = s[at], b = s[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

int32_t QsoSeconds(const LoggerState& st, int number) {
  const std::string& r = st.logTables.qsoTable[static_cast<size_t>(number)];
  const std::string date(get(r, qso::kQsoDate));
  const std::string time(get(r, qso::kQsoTime));
  return SecondsOfYear(Digits(date, 2), Digits(date, 0), Digits(time, 0), Digits(time, 2), Digits(time, 4));
}

float Bounded(float rate) {
  if (rate < 0.1f) return 0.0f;
  return std::min(rate, 999.9f);
}

std::string Fixed(float value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*.1f", width, static_cast<double>(value));
  return buf;
}

}  // namespace

void DrawRateWindow(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const int n = st.nextQsoNumber;
  if (st.rateWindow.rateWindowOn == 0 || n < 3) return;

  const platform::DateTime t = tk.clock.utcNow();
  const int32_t now = SecondsOfYear(t.month, t.day, t.hour, t.minute, t.second);
  const int32_t offAir = st.contest.status.offAirSeconds;
  const int runCount = st.logging.qsosThisRun;

  auto rateSince = [&](int reference, bool subtractOffAir, int qsos) {
    int32_t d = now - QsoSeconds(st, reference);
    if (subtractOffAir) d -= offAir;
    if (d < 1) return 0.0f;
    return static_cast<float>(qsos) * 3600.0f / static_cast<float>(d);
  };
  const float r10 = rateSince(n > 11 ? n - 11 : 1, runCount < 11, n < 12 ? n - 2 : 10);
  const float r100 = rateSince(n >= 102 ? n - 101 : 1, runCount < 101, n < 102 ? n - 2 : 100);
  float overall = r10;
  if (n >= 12 && n <= 101) overall = r100;
  if (n > 101) overall = rateSince(1, true, n - 2);

  const LogTables& log = st.logTables;
  const int counted = log.totalQsos - log.totalDupes;
  if (log.totalMults > 0)
    st.rateWindow.qsosPerMult = std::min(static_cast<float>(counted) / static_cast<float>(log.totalMults), 999.9f);
  // With every QSO a dupe there is nothing to divide by: the floor of 1.0
  // stands.
  float pointsPerQso = counted > 0 ? static_cast<float>(log.totalPoints) / static_cast<float>(counted) : 1.0f;
  pointsPerQso = std::clamp(pointsPerQso, 1.0f, 99.9f);

  const bool online = tk.settings.onlineMode != 0;
  const float shown10 = online ? Bounded(r10) : 0.0f;
  const float shown100 = online ? Bounded(r100) : 0.0f;
  const float shownAll = online ? Bounded(overall) : 0.0f;

  const WindowUpdate update(tk);
  const int top = 14;
  const int left = RstsAsked(st) ? 56 : 52;
  const int cols = 23;
  console::XXBOX(tk, " QSOs per hour ", top, left, 9, cols, tk.window.titleColour, tk.window.boxTitleBackColour, 7,
                 tk.window.windowColour, tk.window.boxBorderColour);
  tk.color(7, tk.window.windowColour);
  tk.printAt(top + 2, left + 3, n >= 11 ? std::string("Last 10  -") : "Last " + console::StandaloneNumber(n - 1) + " -");
  tk.printAt(top + 2, left + 13, Fixed(shown10, 6));
  if (n > 11) {
    tk.printAt(top + 3, left + 3, n >= 101 ? std::string("Last 100 -") : "Last" + console::StandaloneNumber(n - 1) + " -");
    tk.printAt(top + 3, left + 13, Fixed(shown100, 6));
  }
  tk.printAt(top + 4, left + 3, "Overall  -");
  tk.printAt(top + 4, left + 13, Fixed(shownAll, 6));
  tk.printAt(top + 5, left,
             std::string(1, static_cast<char>(204)) + std::string(static_cast<size_t>(cols - 2), static_cast<char>(205)) +
                 std::string(1, static_cast<char>(185)));
  tk.printAt(top + 6, left + 3, "QSOs/Mult");
  tk.printAt(top + 6, left + 13, Fixed(st.rateWindow.qsosPerMult, 6));
  tk.printAt(top + 7, left + 3, "Points/QSO");
  tk.printAt(top + 7, left + 14, Fixed(pointsPerQso, 5));
}

}  // namespace logger
