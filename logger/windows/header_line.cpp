#include <string>
#include <string_view>

#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "contest/utc_time.h"
#include "logger/shared_names.h"

namespace logger {

void DrawHeaderLine(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const console::Settings& s = tk.settings;
  static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const bool realTime = s.onlineMode != 0;

  const platform::DateTime t = ReadUtcDateTime(tk.clock).utc;
  int day = t.day;
  int month = t.month;
  std::string year = std::to_string(t.year);
  if (!realTime) {
    // The paper log's date is DD-MM-YY; a two-digit year of 90 or more is last century.
    std::string d;
    for (char c : st.offlineEntry.offlineLogDate)
      if (c >= '0' && c <= '9') d += c;
    if (d.size() == 6) {
      day = std::stoi(d.substr(0, 2));
      month = std::stoi(d.substr(2, 2));
      year = (std::stoi(d.substr(4, 2)) >= 90 ? "19" : "20") + d.substr(4, 2);
    }
  }
  if (month < 1 || month > 12) month = 1;

  if (s.rig2Port != 0) {
    tk.color(tk.logColour, tk.window.windowColour);
    if (s.activeRadio == 2) {
      tk.printAt(12, 30, " R2 ");
      tk.printAt(12, 2, "    ");
    } else {
      tk.printAt(12, 2, " R1 ");
      tk.printAt(12, 30, "    ");
    }
  } else if (realTime) {
    tk.color(tk.window.titleColour, 7);
    tk.printAt(12, 30, "- ");
    tk.color(12, 7);
    tk.print(st.contest.station.ownCall + " ");
  }

  std::string text = " " + std::to_string(day) + " " +
                     std::string(kMonths.substr(static_cast<size_t>((month - 1) * 3), 3)) + " " + year + " ";
  if (day < 10) text += ' ';
  if (realTime) text += '-';
  tk.color(tk.window.titleColour, 7);
  tk.printAt(12, 6, text);
  st.logging.headerClockColumn = 6 + static_cast<int>(text.size());
}

}  // namespace logger
