// The X-SUMMARY block of the Cabrillo header: the log's totals per band, so
// that a reader can check the claimed score. The general layout runs from
// 160 m to 10 m; the club marathon's layout runs from 10 m to 160 m and adds
// its bonus lines and lists of calls. The blocks add up rows; every other
// number is the loader's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checker/loader/loaded_log.h"

namespace checker {

inline constexpr int kMaxSummaryLines = 800;  // MAX_SUMMARY_LINES

struct SummaryLines {
  std::vector<std::string> lines;

  // Beyond the capacity each further line replaces the last one.
  void append(std::string line);
  void separator() { append("X-SUMMARY: "); }
  void blankLine() { append(""); }
  // The label, six band values right-aligned in 5 columns each and their sum
  // right-aligned in `totalWidth`; a wider value is not cut.
  void row(std::string_view label, const std::array<int32_t, kBands>& values, int totalWidth);
};

SummaryLines BuildSummaryBlock(const LoadedLog& log);
// The club marathon's block; the countries give the prefixes of its country list.
SummaryLines BuildFocSummaryBlock(const LoadedLog& log, const CheckerCountryTables& countries);

// The club-station bonus of N QSOs with the club station, one per band.
int32_t ClubStationBonus(int32_t qsos);

// Member calls worked on exactly five and on all six bands.
struct BanderCounts {
  int32_t fiveBands = 0;
  int32_t sixBands = 0;
};
BanderCounts CountBanders(const std::vector<std::string>& memberBandList);

}  // namespace checker
