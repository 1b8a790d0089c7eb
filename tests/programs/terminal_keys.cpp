// The terminal console on its own, for the pseudo-terminal tests of the
// keyboard-protocol start-up: it takes over the terminal (waiting at most
// REPLY-WAIT-MS for the terminal's answers), then
//   "restore": gives the terminal back at once;
//   "key":     reads one key, then gives the terminal back;
//   "signal":  ends by SIGTERM with the terminal still taken over.
// After giving the terminal back it prints one line: whether the protocol was
// taken, and the key read with Caps Lock and Ctrl as the backend saw them.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal/terminal_console.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s REPLY-WAIT-MS restore|key|signal\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[2];
  platform::TerminalOptions options;
  options.replyWaitMs = std::atoi(argv[1]);
  std::string line;
  try {
    platform::TerminalConsoleBackend terminal(options);
    line = "protocol " + std::to_string(terminal.keyboardProtocol() ? 1 : 0);
    if (mode == "signal") std::raise(SIGTERM);
    if (mode == "key") {
      std::optional<platform::KeyEvent> key;
      for (int turns = 0; turns < 200 && !key; ++turns) {
        terminal.waitForInput(50);
        key = terminal.readKey();
      }
      if (key)
        line += " scan " + std::to_string(key->scanCode) + " ext " + std::to_string(key->extendedCode) + " state " +
                std::to_string(key->controlKeyState);
      line += std::string(" caps ") + (terminal.capsLockOn() ? "1" : "0") + " ctrl " + (terminal.ctrlDown() ? "1" : "0");
    }
    terminal.restore();
  } catch (const platform::TerminalUnavailable& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("%s\n", line.c_str());
  return 0;
}
