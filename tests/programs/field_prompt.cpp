// A prompt for the terminal tests of field input: the contest-name field of
// the start-up (mode "V", 1 to 8 characters, row 6, column 20, yellow on the
// window colour) in the real terminal. When the field is left it writes the
// exit code and the text to the file named by its argument and ends.
#include <cstdio>
#include <fstream>

#include "console/field/field_input.h"
#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/terminal/terminal_console.h"
#include "platform/sound/tones.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RESULT-FILE\n", argv[0]);
    return 2;
  }
  int exitCode = 0;
  std::string text;
  try {
    platform::TerminalConsoleBackend terminal;
    platform::Console console(terminal);
    platform::SystemClock clock;
    platform::BellTones tones(clock, [&terminal] { terminal.bell(); });
    console::Toolkit tk(console, clock, tones);
    tk.startupPhase = 1;
    tk.color(15, 1);
    tk.con.clear(tk.con.attribute());
    tk.printAt(6, 5, "Contest Name               ");
    console::FieldRequest request;
    request.mode = "V";
    request.minLen = 1;
    request.maxLen = 8;
    request.row = 6;
    request.col = 20;
    request.foreColour = 14;
    request.backColour = 1;
    const console::FieldResult r = console::RunField(tk, request);
    exitCode = r.exitCode;
    text = r.text;
    terminal.restore();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "field_prompt: %s\n", e.what());
    return 1;
  }
  std::ofstream(argv[1]) << exitCode << " " << text << "\n";
  return 0;
}
