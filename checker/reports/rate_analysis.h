// The rate analysis (NAME.RTE): QSOs, multipliers and points per clock hour
// of the log, shown on screen and written to the file.
#pragma once

#include <string>
#include <vector>

#include "checker/checker_state.h"

namespace checker {

// A run of consecutive valid QSOs, in log order, whose times share the hour.
struct HourGroup {
  std::string hour;  // HH
  int qsos = 0;
  int multipliers = 0;
  int points = 0;
  bool operator==(const HourGroup&) const = default;
};

// The hour groups of the loaded QSO table. The first QSO opens the first
// group whatever its dupe mark; later dupes are skipped.
std::vector<HourGroup> GroupByHour(const LoadedLog& log);

// The file's heading and a row, each 40 characters; the row as the screen
// shows it.
std::string RateHeadingLine();
std::string RateFileRow(const HourGroup& g);
std::string RateScreenRow(const HourGroup& g);

// The whole file: the heading and a row per group; empty without groups.
std::string ComposeRateAnalysis(const std::vector<HourGroup>& groups);

// Menu option 8.
void WriteRateAnalysis(CheckerState& state);

}  // namespace checker
