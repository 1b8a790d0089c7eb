// The current band: its text ("10" .. "160"), index (1..6) and the digit
// every QSO record carries in column 2.
#pragma once

#include <string_view>

namespace logger {

struct LoggerState;

struct BandName {
  std::string_view word;  // the band command
  std::string_view text;
  int index;
};

inline constexpr BandName kBandNames[] = {
    {"B10", "10", 1}, {"B15", "15", 2}, {"B20", "20", 3}, {"B40", "40", 4}, {"B80", "80", 5}, {"B160", "160", 6},
};

// 1..6 for a band text or band word; 0 for anything else.
int BandIndexOfText(std::string_view text);

// Takes the band text (a band word is reduced to its number) into the band
// index and digit. With no band yet, or 160 m in a contest above type 20, the
// band becomes 20 m.
void SelectBand(LoggerState& st);

}  // namespace logger
