#include "checker/reports/rate_analysis.h"

#include "checker/checker_menu.h"
#include "checker/checker_screen.h"
#include "checker/checker_text.h"
#include "checker/reports/report_io.h"
#include "checker/reports/report_text.h"
#include "checker/station_data.h"
#include "console/console_services.h"

namespace checker {

namespace {
constexpr size_t kRateLineWidth = 40;
constexpr int kScreenRows = 24;
constexpr int kSecondScreenColumn = 40;

void Add(HourGroup& g, const LoadedLog& log, const std::string& record) {
  ++g.qsos;
  if (GetField(log.layout, record, QsoField::AreaMark) == "M") ++g.multipliers;
  if (GetField(log.layout, record, QsoField::CountryMark) == "M") ++g.multipliers;
  g.points += NumericValue(GetField(log.layout, record, QsoField::Points));
}
}  // namespace

std::vector<HourGroup> GroupByHour(const LoadedLog& log) {
  std::vector<HourGroup> groups;
  for (size_t i = 0; i < log.qsoTable.size(); ++i) {
    const std::string& record = log.qsoTable[i];
    std::string hour = GetField(log.layout, record, QsoField::Time).substr(0, 2);
    if (i > 0 && GetField(log.layout, record, QsoField::DupeMark) == "D") continue;
    if (groups.empty() || groups.back().hour != hour) groups.push_back(HourGroup{hour});
    Add(groups.back(), log, record);
  }
  return groups;
}

std::string RateHeadingLine() {
  ColumnLine line(kRateLineWidth);
  line.at(18, "QSOs").at(25, "Mults").at(32, "Points");
  return line.padded();
}

std::string RateFileRow(const HourGroup& g) {
  ColumnLine line(kRateLineWidth);
  line.at(1, g.hour).at(3, ":00 - ").at(9, g.hour).at(11, ":59");
  line.numberEndingAt(20, g.qsos).numberEndingAt(28, g.multipliers).numberEndingAt(35, g.points);
  return line.padded();
}

std::string RateScreenRow(const HourGroup& g) {
  return g.hour + ":00 - " + g.hour + ":59   " + PadLeft(std::to_string(g.qsos), 3) + "  " +
         PadLeft(std::to_string(g.multipliers), 3) + "  " + PadLeft(std::to_string(g.points), 4);
}

std::string ComposeRateAnalysis(const std::vector<HourGroup>& groups) {
  ReportText out;
  if (groups.empty()) return out.take();
  out.line(RateHeadingLine());
  for (const HourGroup& g : groups) out.line(RateFileRow(g));
  return out.take();
}

void WriteRateAnalysis(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  const int wc = tk.window.windowColour;
  ClearScreen(state, 15, wc);
  tk.pause(1000);
  std::vector<HourGroup> groups = GroupByHour(state.log);
  for (size_t i = 0; i < groups.size(); ++i) {
    if (i == 0) {
      tk.printAt(25, 2, "Hourly totals for QSOs, Multipliers, Points");
      tk.pause(2000);
    }
    int row = static_cast<int>(i % kScreenRows) + 1;
    int col = i < static_cast<size_t>(kScreenRows) ? 2 : kSecondScreenColumn;
    tk.printAt(row, col, RateScreenRow(groups[i]));
    tk.pause(1000);
  }
  bool written = WriteReportFile(state, "RTE", ComposeRateAnalysis(groups));
  tk.pause(1000);
  if (written) {
    tk.color(15, wc);
    tk.printAt(25, 2,
               "This data has been written to file " + state.files.contestName + ".RTE" +
                   " - Press any Key to continue");
    console::WaitForKey(tk);
  }
  ClearScreen(state, 7, wc);
  DrawCheckerTitle(state);
  DrawMainMenu(state);
}

}  // namespace checker
