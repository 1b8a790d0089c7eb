// The texts and values of the summary window, apart from its drawing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "logger/log/log_tables.h"

namespace logger {

// Row 3 of the window up to the all-band column; 160 m has no column of its
// own and shows its label in the gap before " All ".
inline constexpr std::string_view kSummaryBandHeader = " Band    10   15   20   40   80      ";

// " QMT by QQ9QQ - V14.22 ".
std::string SummaryTitle();
// The current band's label as it overprints the header: " 10" .. " 80", "160".
std::string SummaryBandLabel(int band);
// A value right-aligned in 5 columns; 0 or less is four blanks and
// character 250, so that every column keeps its width.
std::string SummaryValueText(int value);

struct SummaryRows {
  // QSOs (without dupes), dupes and multipliers; bands 10 to 80 m.
  std::array<std::array<int, 5>, 3> perBand{};
  std::array<int, 3> all{};
};
SummaryRows SummaryValues(const LogTables& log);

}  // namespace logger
