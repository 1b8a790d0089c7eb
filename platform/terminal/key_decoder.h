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
  // Drops the decoded keys and any unfinished sequence.
  void clear();

 private:
  void decode(bool final);

  int codePage_;
  std::string pending_;
  // The rest of an overlong sequence is being skipped, up to its final byte.
  bool skipping_ = false;
  std::deque<KeyEvent> keys_;
};

}  // namespace platform
