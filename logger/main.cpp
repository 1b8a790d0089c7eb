// The logger's entry.
#include <string>

#include "console/terminal_program.h"
#include "logger/logger_state.h"
#include "logger/startup/run_logger.h"

int main(int argc, char** argv) {
  // The command line as one text, as the contest-name step reads it.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return console::RunTerminalProgram(
      "qmt", [&](platform::Console& console, platform::Clock& clock, platform::Tones& tones) {
        logger::LoggerState state(console, clock, tones);
        state.devices.useSystemDevices(tones.soundOutput());
        state.commandLine = commandLine;
        logger::RunLogger(state);
      });
}
