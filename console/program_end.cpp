/*
 * Ends a program by exception, so callers' local objects are destroyed on the way to the handler.
 */
#include "console/program_end.h"

#include "console/console_services.h"

namespace console {

void EndProgram(Toolkit& tk, int exitCode) {
  tk.con.setCursorVisible(true);
  tk.con.present();
  throw ProgramEnd{exitCode, {}};
}

void EndProgramWithError(Toolkit& tk, const std::string& errorText, int pauseMs, int exitCode) {
  // A negative pauseMs, such as kAlreadyHeld, matches neither branch and goes on without waiting.
  if (pauseMs > 0) {
    tk.pause(pauseMs);
  } else if (pauseMs == kUntilKey) {
    WaitForKey(tk);
  }
  tk.con.setCursorVisible(true);
  tk.con.present();
  throw ProgramEnd{exitCode, errorText};
}

}  // namespace console
