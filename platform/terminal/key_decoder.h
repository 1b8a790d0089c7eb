// Turns the bytes a terminal sends for key presses into PC key-down events.
// The decoder is pure: it is fed bytes, and told by its caller when no further
// byte arrived within the escape delay (which is how a lone Esc is told from
// the start of a sequence); it never reads a clock or a device.
//
// It knows the xterm forms (CSI and SS3, with the modifier parameter
// "1;m" / ";m"), the rxvt forms (final "^", "$", "@", lower-case arrows, ESC
// as an Alt prefix of a whole sequence), the Linux console's "ESC [ [ A".."E"
// for F1..F5, and tmux, which sends the xterm forms. Alt + a key arrives as ESC
// followed by the key. Text arrives as UTF-8 and is mapped back to the byte of
// the console code page.
//
// Terminals that speak the kitty keyboard protocol send every key as
// "CSI code ; modifiers : event ; text u" (or the CSI "~" and letter forms with
// the same parameters) once the program has asked for it. Those events carry
// what plain bytes cannot: the Caps Lock and Num Lock state, Shift+Enter, the
// keypad apart from the grey keys, and presses and releases of Ctrl on its
// own. Releases give no key; they only tell the decoder what is held.
//
// The terminal's replies to the start-up queries (its keyboard-protocol flags,
// its device attributes) are taken apart from the keys, so that a reply that
// comes late never turns into a key.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/console.h"

namespace platform {

class KeyDecoder {
 public:
  explicit KeyDecoder(int codePage = 437) : codePage_(codePage) {}

  void setCodePage(int codePage) { codePage_ = codePage; }

  void feed(uint8_t byte);
  void feed(std::string_view bytes) {
    for (char c : bytes) feed(static_cast<uint8_t>(c));
  }
  // No byte followed within the escape delay: what is held is complete (a
  // lone ESC is the Esc key) or is given up.
  void escapeDelayPassed();
  // Bytes of an unfinished sequence are held; the caller should wait at most
  // the escape delay for more and then call escapeDelayPassed().
  bool waitingForMore() const { return !pending_.empty(); }

  bool hasKey() const { return !keys_.empty(); }
  std::optional<KeyEvent> peek() const;
  std::optional<KeyEvent> take();
  // Drops the decoded keys and any unfinished sequence; what is known of the
  // Ctrl and lock keys stays.
  void clear();

  // Taps of Ctrl on its own so far: Ctrl pressed and released with no other
  // key in between, as keyboard-protocol events report them. Ctrl used with a
  // key (Ctrl+PgUp) is no tap.
  uint32_t ctrlTaps() const { return ctrlTaps_; }
  // Caps Lock as the last key event with a modifier parameter gave it (only a
  // keyboard-protocol terminal sends the lock bits; for any other it reads off).
  bool capsLockReported() const { return capsLock_; }

  struct TerminalReplies {
    std::optional<int> keyboardFlags;  // "CSI ? flags u": the terminal speaks the keyboard protocol
    bool deviceAttributes = false;     // "CSI ? ... c": the answer to the primary device attributes query
  };
  // The replies decoded since the last call.
  TerminalReplies takeReplies();

  // What one decoded report says about the modifiers, for the Ctrl and lock
  // state; the decoder's own business, public for its scanners.
  struct ModifierReport {
    int bits = 0;   // the modifier parameter less 1
    int event = 1;  // 1 press, 2 repeat, 3 release
    int code = 0;   // the keyboard protocol's key code of a "u" report, else 0
  };

 private:
  void decode(bool final);
  void track(const ModifierReport& report);

  int codePage_;
  uint32_t ctrlTaps_ = 0;
  bool ctrlHeld_ = false;
  bool ctrlAlone_ = false;
  bool capsLock_ = false;
  TerminalReplies replies_;
  std::string pending_;
  // The rest of an overlong sequence is being skipped, up to its final byte.
  bool skipping_ = false;
  std::deque<KeyEvent> keys_;
};

}  // namespace platform
