// Every end of either program passes through EndProgram. It shows the cursor
// again, shows the screen, and unwinds to the program's main routine, which
// restores the terminal and returns the exit code; a test catches ProgramEnd.
#pragma once

#include "console/toolkit.h"

namespace console {

struct ProgramEnd {
  int exitCode = 0;
};

[[noreturn]] void EndProgram(Toolkit& tk, int exitCode = 0);

}  // namespace console
