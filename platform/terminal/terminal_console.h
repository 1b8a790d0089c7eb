// The console backend of a real terminal, on ncursesw. It draws the visible
// page (only the cells that changed since the last time) through the code-page
// table, reads the terminal's raw bytes and decodes them into PC key events,
// and puts the terminal back as it found it however the program ends: normal
// return, exception, or a fatal signal.
//
// The screen it needs is the console's size; when the terminal is smaller it
// asks the terminal to grow (the xterm window-size request) and, while it
// stays too small, shows a notice with the size needed instead of a garbled
// screen. Nothing of the program's state is lost meanwhile: the screen comes
// back whole once the terminal is large enough.
//
// At start it asks whether the terminal speaks the kitty keyboard protocol
// (CSI ? u, followed by the primary device attributes query CSI c, which every
// terminal answers: an answer to the second without one to the first means
// no). A terminal that speaks it is given the flags the key table needs and
// gets its own back at every exit; then Caps Lock, Shift+Enter, Ctrl on its
// own and the keypad arrive as they do on a PC. The Linux console is not
// asked: its Caps Lock comes from the keyboard LEDs.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/terminal/console.h"

namespace platform {

struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The ANSI number of a PC colour: bits 0 (blue) and 2 (red) change places;
// bit 3 (bright) stays.
constexpr int AnsiColour(int pc) { return (pc & 0x0A) | ((pc & 1) << 2) | ((pc & 4) >> 2); }

// How a cell attribute is drawn on a terminal with `colours` colours (8, 16 or
// more) and `pairs` colour pairs: a colour pair number (initialised with
// `pairFg`/`pairBg`, ANSI numbers) and bold. On an 8-colour terminal the bright
// foregrounds are the bold form of the dark ones and bright backgrounds lose
// their brightness. Pair 0 is the terminal's white on black, which the pair
// numbering keeps for PC attribute 7 when pairs are short.
struct CellStyle {
  int pair = 0;
  int pairFg = 7;
  int pairBg = 0;
  bool bold = false;
};
CellStyle StyleForAttribute(uint8_t attr, int colours, int pairs);

// The xterm request to resize the text area: CSI 8 ; rows ; cols t.
std::string WindowSizeRequest(int rows, int cols);

// The lines shown while the terminal is smaller than the screen needs.
std::vector<std::string> TooSmallNotice(int needRows, int needCols, int haveRows, int haveCols);

// The keyboard-protocol flags pushed on terminals that speak it: 1 tells Esc
// and the keypad apart, 8 sends every key as an escape code (Shift+Enter, the
// Ctrl key itself, the lock bits on text keys), 2 reports releases (a tap of
// Ctrl on its own is only known when it goes up), and 16 carries the text a
// key types, which 8 would otherwise leave out.
constexpr int kKeyboardProtocolFlags = 1 | 2 | 8 | 16;

struct TerminalOptions {
  // How long start-up waits for the terminal's answers at most, for a
  // terminal that answers nothing at all.
  int replyWaitMs = 500;
};

class TerminalConsoleBackend : public ConsoleBackend {
 public:
  // Takes over the terminal on standard input and output; throws
  // TerminalUnavailable when there is none.
  explicit TerminalConsoleBackend(TerminalOptions options = {});
  ~TerminalConsoleBackend() override;
  TerminalConsoleBackend(const TerminalConsoleBackend&) = delete;
  TerminalConsoleBackend& operator=(const TerminalConsoleBackend&) = delete;

  // Gives the terminal back (also done by the destructor); afterwards the
  // backend draws nothing and reads no keys.
  void restore();
  // Whether the terminal took the keyboard protocol at start.
  bool keyboardProtocol() const;

  void present(const Page& page, const CursorState& cursor) override;
  std::optional<KeyEvent> peekKey() override;
  std::optional<KeyEvent> readKey() override;
  bool waitForInput(int64_t ms) override;
  void flushInput() override;
  bool ctrlDown() override;
  bool capsLockOn() override;
  void resized(int rows, int cols) override;
  void bell() override;
  bool supportsCodePage(int codePage) const override;
  void codePageChanged(int codePage) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
