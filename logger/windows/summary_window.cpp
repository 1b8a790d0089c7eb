// The summary window: QSOs, dupes and multipliers per band and the score, in
// the upper-left area, from the in-memory tallies.
#include <string>

#include "console/box.h"
#include "contest/contest_file.h"
#include "logger/commands/window_commands.h"
#include "logger/log/qso_points.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "logger/windows/summary_text.h"
#include "logger/windows/window_update.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr int kBrightWhite = 15;
constexpr int kLightRed = 12;

void DrawSummaryAt(LoggerState& st, int left, bool atEnd) {
  console::Toolkit& tk = st.tk;
  const console::WindowDescriptor& w = tk.window;
  const LogTables& log = st.logTables;
  const int band = tk.settings.bandIndex;
  const int top = 1;
  const int rows = 10;
  const int cols = 44;

  const WindowUpdate update(tk);
  console::XXBOX(tk, SummaryTitle(), top, left, rows, cols, w.titleColour, w.boxTitleBackColour, 7, w.windowColour,
                 w.boxBorderColour);

  tk.color(w.titleColour, w.boxTitleBackColour);
  tk.printAt(top + 2, left + 1, std::string(kSummaryBandHeader) + " All ");
  if (IsLogBand(band)) {
    tk.color(kLightRed, w.boxTitleBackColour);
    tk.printAt(top + 2, left + 9 + 5 * (band - 1), SummaryBandLabel(band));
  }

  const SummaryRows values = SummaryValues(log);
  const std::string_view labels[] = {"QSOs ", "Dupes", "Mults"};
  for (int r = 0; r < 3; ++r) {
    const int row = top + 4 + r;
    tk.color(7, w.windowColour);
    tk.printAt(row, left + 2, labels[r]);
    for (int b = 1; b <= 5; ++b) {
      tk.color(b == band ? kBrightWhite : 7, w.windowColour);
      tk.print(SummaryValueText(values.perBand[static_cast<size_t>(r)][static_cast<size_t>(b - 1)]));
    }
    tk.color(7, w.windowColour);
    tk.print("     ");
    tk.color(kBrightWhite, w.windowColour);
    tk.print(SummaryValueText(values.all[static_cast<size_t>(r)]));
  }

  tk.color(7, w.windowColour);
  tk.printAt(top + 8, left + 2, st.contest.contestName);
  const std::string score = std::to_string(ContestScore(log.totalPoints, log.totalMults));
  const int scoreCol = left + 41 - static_cast<int>(score.size()) + 1;
  tk.printAt(top + 8, scoreCol - 6, "Score ");
  tk.color(kBrightWhite, w.windowColour);
  tk.print(score);

  // Wider windows drawn in this area before leave their right edge and
  // bottom row behind.
  tk.color(tk.deskColour, tk.deskColour);
  for (int row = atEnd ? top + 1 : top; row <= top + rows - 2; ++row) tk.printAt(row, left + cols, " ");
  tk.printAt(top + rows, left, std::string(cols, ' '));
}

}  // namespace

void DrawSummaryWindow(LoggerState& st) {
  SummaryWindowState& s = st.summaryWindow;
  if (st.tk.fieldInput.keyTestMode != 0) return;
  if (s.drawnOnce) {
    if (st.logging.summaryRefreshCountdown > 0) return;
    if (s.skipOnce) {
      s.skipOnce = false;
      return;
    }
  }
  s.drawnOnce = true;
  DrawSummaryAt(st, 1, false);
}

void DrawSummaryWindowAtEnd(LoggerState& st) {
  st.summaryWindow.drawnOnce = true;
  DrawSummaryAt(st, 17, true);
}

}  // namespace logger
