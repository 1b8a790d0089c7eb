// The checker's entry: the terminal, the clock and the tones of a real run,
// the program state over them, and the terminal given back however the run
// ends.
#include <cstdio>
#include <exception>

#include "checker/checker_menu.h"
#include "checker/checker_state.h"
#include "console/program_end.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/terminal_console.h"
#include "platform/tones.h"

int main() {
  try {
    platform::TerminalConsoleBackend terminal;
    platform::Console console(terminal);
    platform::SystemClock clock;
    platform::BellTones tones(clock, [&terminal] { terminal.bell(); });
    checker::CheckerState state(console, clock, tones);
    state.tk.edition.editionName = " QM";
    try {
      checker::RunChecker(state);
    } catch (const console::ProgramEnd& end) {
      terminal.restore();
      return end.exitCode;
    } catch (const std::exception& e) {
      terminal.restore();
      std::fprintf(stderr, "qmcheck: %s\n", e.what());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qmcheck: %s\n", e.what());
    return 1;
  }
  return 0;
}
