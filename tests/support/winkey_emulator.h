// A WinKey keyer for tests, written from the published host protocol: it
// parses what the host writes (commands with their parameter bytes, text),
// answers host open with its version byte, echoes sent characters while
// serial echo is on, and answers status and speed-pot requests. It can be
// told to stay silent, to answer twice or to answer late. It sits on the
// master side of a pseudo-terminal whose slave the logger opens as its COM
// port; a clock that pumps it on every pause moves bytes both ways on
// virtual time.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/ports/pseudo_terminal.h"

namespace testing_support {

class WinKeyEmulator {
 public:
  enum class Answer { kNormal, kSilent, kTwice, kLate };

  explicit WinKeyEmulator(int versionByte) : version_(static_cast<uint8_t>(versionByte)) {}

  // Bytes from the host at `nowMs`; replies become due at once, or late.
  void feed(std::string_view bytes, int64_t nowMs);
  // Replies due by `nowMs`, taken.
  std::string takeDue(int64_t nowMs);

  Answer answer = Answer::kNormal;
  int lateMs = 200;
  uint8_t statusByte = 0xC0;
  uint8_t potByte = 0x80;
  bool echoes = true;  // false: characters are never echoed

  std::string received;     // every byte the host wrote
  std::string keyedText;    // text bytes it would send, in order
  uint8_t modeRegister = 0;
  bool hostOpen = false;
  int clearBufferCount = 0;

 private:
  void reply(std::string bytes, int64_t nowMs);
  void command(const std::vector<uint8_t>& c, int64_t nowMs);
  static int parameterCount(uint8_t command, const std::vector<uint8_t>& sofar);

  uint8_t version_;
  std::vector<uint8_t> pending_;
  std::deque<std::pair<int64_t, std::string>> replies_;
};

// The emulator on a pseudo-terminal; the slave path is the logger's COM port.
class WinKeyOnPty {
 public:
  explicit WinKeyOnPty(int versionByte) : keyer(versionByte) {}
  // Moves what the host wrote into the emulator and its due replies back.
  void pump(int64_t nowMs);

  platform::PseudoTerminal pty;
  WinKeyEmulator keyer;
};

// Virtual time that pumps the keyer whenever the program pauses.
class PumpingClock : public platform::VirtualClock {
 public:
  void sleepMs(int64_t ms) override {
    if (wk) wk->pump(monotonicMs());
    VirtualClock::sleepMs(ms);
    if (wk) wk->pump(monotonicMs());
  }
  WinKeyOnPty* wk = nullptr;
};

}  // namespace testing_support
