// Every end of either program passes through EndProgram. It shows the cursor
// again, shows the screen, and unwinds to the program's main routine, which
// restores the terminal and returns the exit code; a test catches ProgramEnd.
#pragma once

#include <string>

#include "console/toolkit.h"

namespace console {

struct ProgramEnd {
  int exitCode = 0;
  // A fatal error's text, printed again on standard error once the terminal
  // is given back, so that it can still be read in the shell.
  std::string errorText;
};

[[noreturn]] void EndProgram(Toolkit& tk, int exitCode = 0);

// The end after a fatal error that is on the screen: the screen stays for
// `pauseMs` where the error has a fixed pause, until a key when `pauseMs` is
// 0 (kUntilKey), or not at all when the caller has held it already
// (kAlreadyHeld); `errorText` follows on standard error.
inline constexpr int kUntilKey = 0;
inline constexpr int kAlreadyHeld = -1;
[[noreturn]] void EndProgramWithError(Toolkit& tk, const std::string& errorText, int pauseMs = kUntilKey,
                                      int exitCode = 1);

}  // namespace console
