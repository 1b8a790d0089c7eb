#include "logger/windows/summary_text.h"

#include "contest/contest_file.h"
#include "logger/log/qso_points.h"
#include "logger/shared_names.h"

namespace logger {

std::string SummaryTitle() { return " QMT by QQ9QQ - " + std::string(kLoggerVersionText) + " "; }

std::string SummaryBandLabel(int band) {
  constexpr std::string_view kLabels[] = {" 10", " 15", " 20", " 40", " 80", "160"};
  return IsLogBand(band) ? std::string(kLabels[band - 1]) : std::string();
}

std::string SummaryValueText(int value) {
  if (value <= 0) return std::string(4, ' ') + static_cast<char>(250);
  std::string text = std::to_string(value);
  return text.size() >= 5 ? text : std::string(5 - text.size(), ' ') + text;
}

SummaryRows SummaryValues(const LogTables& log) {
  SummaryRows r;
  for (int b = 1; b <= 5; ++b) {
    const BandTally& t = log.bandTally(b);
    const size_t i = static_cast<size_t>(b - 1);
    r.perBand[0][i] = t.qsos - t.dupes;
    r.perBand[1][i] = t.dupes;
    r.perBand[2][i] = t.mults;
  }
  r.all = {log.totalQsos - log.totalDupes, log.totalDupes, log.totalMults};
  return r;
}

}  // namespace logger
