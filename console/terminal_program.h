// What both programs' entries share: the terminal, the clock and the tones (on
// the sound output) of a real run, and the terminal given back however the
// run ends. `run` builds the program state over them and runs the program;
// the exit code is EndProgram's, or 1 when the run failed.
#pragma once

#include <cstdio>
#include <exception>
#include <memory>

#include "console/program_end.h"
#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/sound/sound.h"
#include "platform/terminal/terminal_console.h"
#include "platform/sound/tones.h"

namespace console {

template <class Run>
int RunTerminalProgram(const char* programName, Run run) {
  try {
    platform::TerminalConsoleBackend terminal;
    platform::Console console(terminal);
    platform::SystemClock clock;
    // The tones sound on the system's sound output, the bell where none opens.
    std::unique_ptr<platform::Sound> sound = platform::MakeSystemSound();
    platform::SoundTones tones(clock, *sound, [&terminal] { terminal.bell(); });
    try {
      run(console, clock, tones);
    } catch (const ProgramEnd& end) {
      terminal.restore();
      if (!end.errorText.empty()) std::fprintf(stderr, "%s: %s\n", programName, end.errorText.c_str());
      return end.exitCode;
    } catch (const std::exception& e) {
      terminal.restore();
      std::fprintf(stderr, "%s: %s\n", programName, e.what());
      return 1;
    }
    terminal.restore();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", programName, e.what());
    return 1;
  }
  return 0;
}

}  // namespace console
