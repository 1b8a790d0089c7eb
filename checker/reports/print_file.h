// The print file: a paged listing of the log, all bands into NAME.PRT or one
// band into NAME.<metres> (TEST.20), 40 QSO lines a page with page subtotals
// of points and multipliers and a grand total. Its columns follow the
// contest type.
#pragma once

#include <string>
#include <vector>

#include "checker/checker_state.h"

namespace checker {

struct PrintSettings {
  int band = 0;               // 1..6, or 0 for all bands
  bool serialSent = false;    // "Include Serial Sent in LOG" answered "Y"
  std::string otherDataSent;  // "Other Data Sent", up to 4 characters
};

inline constexpr int kPrintLinesPerPage = 40;

// The contest title of the page header.
std::string PrintContestTitle(const LoadedLog& log);

// One QSO line, right-trimmed.
std::string PrintQsoLine(const LoadedLog& log, const CheckerCountryTables& countries, const PrintSettings& settings,
                         std::string_view record);

// The whole file; `records` are the QSO records of the contest file.
std::string ComposePrintFile(const LoadedLog& log, const CheckerCountryTables& countries,
                             const PrintSettings& settings, const std::vector<std::string>& records);

// Menu option 5.
void WritePrintFile(CheckerState& state);

}  // namespace checker
