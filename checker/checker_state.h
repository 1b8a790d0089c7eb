// The checker's program state: one object, owned by main and handed by
// reference to every routine that needs it. Each concern keeps its own part as
// a member here.
#pragma once

#include <string>

#include "console/toolkit.h"

namespace checker {

struct CheckerState {
  CheckerState(platform::Console& console, platform::Clock& clock, platform::Tones& tones) : tk(console, clock, tones) {
    tk.program = console::Program::kChecker;
  }

  console::Toolkit tk;
  std::string workDir = ".";  // every file of the program lives here
};

}  // namespace checker
