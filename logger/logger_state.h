// The logger's program state: one object, owned by main and handed by
// reference to every routine that needs it. Each concern keeps its own part as
// a member here.
#pragma once

#include <string>

#include "console/toolkit.h"

namespace logger {

struct LoggerState {
  LoggerState(platform::Console& console, platform::Clock& clock, platform::Tones& tones) : tk(console, clock, tones) {}

  console::Toolkit tk;
  std::string workDir = ".";  // every file of the program lives here
  std::string versionText;    // shown in the start-up title
};

}  // namespace logger
