#include "tests/support/winkey_emulator.h"

namespace testing_support {

int WinKeyEmulator::parameterCount(uint8_t c, const std::vector<uint8_t>& sofar) {
  switch (c) {
    case 0x00:  // admin: a sub-command, calibrate takes one more byte
      if (sofar.size() < 2) return 1;
      return sofar[1] == 0x00 ? 2 : 1;
    case 0x04: case 0x1B: return 2;
    case 0x05: return 3;
    case 0x07: case 0x08: case 0x0A: case 0x13: case 0x15: case 0x1E: case 0x1F: return 0;
    case 0x0F: return 15;
    default: return 1;  // 0x01 .. 0x1D with one parameter
  }
}

void WinKeyEmulator::reply(std::string bytes, int64_t nowMs) {
  switch (answer) {
    case Answer::kSilent: return;
    case Answer::kTwice: replies_.push_back({nowMs, bytes + bytes}); return;
    case Answer::kLate: replies_.push_back({nowMs + lateMs, bytes}); return;
    case Answer::kNormal: replies_.push_back({nowMs, bytes}); return;
  }
}

void WinKeyEmulator::command(const std::vector<uint8_t>& c, int64_t nowMs) {
  switch (c[0]) {
    case 0x00:
      if (c[1] == 0x02) {
        hostOpen = true;
        reply(std::string(1, static_cast<char>(version_)), nowMs);
      } else if (c[1] == 0x03) {
        hostOpen = false;
      }
      break;
    case 0x07: reply(std::string(1, static_cast<char>(potByte)), nowMs); break;
    case 0x0A: ++clearBufferCount; break;
    case 0x0E: modeRegister = c[1]; break;
    case 0x15: reply(std::string(1, static_cast<char>(statusByte)), nowMs); break;
    default: break;
  }
}

void WinKeyEmulator::feed(std::string_view bytes, int64_t nowMs) {
  for (char ch : bytes) {
    const auto b = static_cast<uint8_t>(ch);
    received += ch;
    if (pending_.empty() && b >= 0x20) {
      if (b == 0xFF) continue;  // the end of a calibration
      keyedText += ch;
      if (echoes && (modeRegister & 0x04) != 0) reply(std::string(1, ch), nowMs);
      continue;
    }
    pending_.push_back(b);
    if (static_cast<int>(pending_.size()) > parameterCount(pending_[0], pending_)) {
      command(pending_, nowMs);
      pending_.clear();
    }
  }
}

std::string WinKeyEmulator::takeDue(int64_t nowMs) {
  std::string out;
  while (!replies_.empty() && replies_.front().first <= nowMs) {
    out += replies_.front().second;
    replies_.pop_front();
  }
  return out;
}

void WinKeyOnPty::pump(int64_t nowMs) {
  // The pseudo-terminal hands bytes over asynchronously: look until the line
  // has been quiet for a moment.
  while (pty.waitReadable(3)) keyer.feed(pty.readFromSlave(), nowMs);
  const std::string out = keyer.takeDue(nowMs);
  if (!out.empty()) pty.writeToSlave(out, true);
}

}  // namespace testing_support
