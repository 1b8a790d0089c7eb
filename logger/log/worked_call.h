// What the log knows of a typed call: whether it is a dupe on the current
// band, on which bands and modes it was worked, and the exchange it gave
// before. One walk of the call's worked-call chain, so it stays cheap with a
// full log on every keystroke.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "logger/log/log_tables.h"

namespace logger {

struct WorkedCall {
  bool isDupe = false;
  bool workedBefore = false;
  // Index 1..6 by band; index 0 unused.
  std::array<bool, kLogBands + 1> workedBands{};
  std::array<bool, kLogBands + 1> workedBandsCw{};
  std::array<bool, kLogBands + 1> workedBandsSsb{};
  std::string earlierProvince;  // exchange of the last earlier QSO on another band
  std::string dupeProvince;     // exchange of the QSO on this band
  std::string earlierSerial;    // serial received in the last earlier QSO
  int dupeQso = 0;              // the QSO on this band
};

// The dupe rule: the same normalised call on the same band digit, whatever
// the mode and the portable designators. Calls shorter than 3 characters are
// never looked up. `stopAtFirstDupe` ends the walk at the first dupe.
WorkedCall AnalyseWorkedCall(const LogTables& log, std::string_view call, char bandDigit,
                             bool stopAtFirstDupe = false);

}  // namespace logger
