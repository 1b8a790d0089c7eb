// The logger's program state: one object, owned by main and handed by
// reference to every routine that needs it. Each concern keeps its own part as
// a member here.
#pragma once

#include <string>

#include "console/toolkit.h"
#include "logger/contest_file.h"

namespace logger {

struct LoggerState {
  LoggerState(platform::Console& console, platform::Clock& clock, platform::Tones& tones) : tk(console, clock, tones) {}

  console::Toolkit tk;
  std::string workDir = ".";  // every file of the program lives here

  ContestFileState contest;
  // The number the next logged QSO gets; nextQsoNumber - 1 QSOs are on file.
  int nextQsoNumber = 1;
};

}  // namespace logger
