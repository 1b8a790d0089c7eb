// The logger's entry: the terminal, the clock and the tones of a real run,
// the program state over them, and the terminal given back however the run
// ends.
#include <cstdio>
#include <exception>

#include "console/program_end.h"
#include "logger/logger_state.h"
#include "logger/run_logger.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/terminal_console.h"
#include "platform/tones.h"

int main(int argc, char** argv) {
  try {
    platform::TerminalConsoleBackend terminal;
    platform::Console console(terminal);
    platform::SystemClock clock;
    platform::BellTones tones(clock, [&terminal] { terminal.bell(); });
    logger::LoggerState state(console, clock, tones);
    // The command line as one text, as the contest-name step reads it.
    for (int i = 1; i < argc; ++i) {
      if (i > 1) state.commandLine += ' ';
      state.commandLine += argv[i];
    }
    try {
      logger::RunLogger(state);
    } catch (const console::ProgramEnd& end) {
      terminal.restore();
      return end.exitCode;
    } catch (const std::exception& e) {
      terminal.restore();
      std::fprintf(stderr, "qmt: %s\n", e.what());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qmt: %s\n", e.what());
    return 1;
  }
  return 0;
}
