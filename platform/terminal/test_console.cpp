#include "platform/terminal/test_console.h"

#include <algorithm>

namespace platform {

void TestConsoleBackend::type(std::string_view text) {
  for (char c : text) keys_.push_back(CharKey(static_cast<uint8_t>(c)));
}

void TestConsoleBackend::enter() { keys_.push_back(CharKey(13)); }
void TestConsoleBackend::esc() { keys_.push_back(CharKey(27)); }
void TestConsoleBackend::tab() { keys_.push_back(CharKey(9)); }

void TestConsoleBackend::extended(uint8_t code, uint32_t state) {
  KeyEvent e;
  e.scanCode = code;
  e.charCode = 0;
  e.extendedCode = code;
  e.controlKeyState = state;
  keys_.push_back(e);
}

std::string TestConsoleBackend::text(int row, int col, int length) const {
  std::string out;
  for (int i = 0; i < length; ++i) {
    int r = row - 1, c = col - 1 + i;
    if (r < 0 || r >= shown_.rows || c < 0 || c >= shown_.cols) break;
    out += static_cast<char>(shown_.at(r, c).ch);
  }
  return out;
}

std::string TestConsoleBackend::rowText(int row) const {
  std::string s = text(row, 1, shown_.cols);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

uint8_t TestConsoleBackend::attr(int row, int col) const {
  if (row < 1 || row > shown_.rows || col < 1 || col > shown_.cols) return 0;
  return shown_.at(row - 1, col - 1).attr;
}

void TestConsoleBackend::present(const Page& page, const CursorState& cursor) {
  shown_ = page;
  cursor_ = cursor;
  ++presents_;
}

void TestConsoleBackend::idlePoll() {
  if (++idlePolls_ > idlePollLimit_) throw ScriptExhausted();
}

std::optional<KeyEvent> TestConsoleBackend::peekKey() {
  if (keys_.empty()) {
    idlePoll();
    return std::nullopt;
  }
  idlePolls_ = 0;
  return keys_.front();
}

std::optional<KeyEvent> TestConsoleBackend::readKey() {
  if (keys_.empty()) {
    idlePoll();
    return std::nullopt;
  }
  idlePolls_ = 0;
  KeyEvent e = keys_.front();
  keys_.pop_front();
  return e;
}

bool TestConsoleBackend::supportsCodePage(int codePage) const {
  return std::find(codePages_.begin(), codePages_.end(), codePage) != codePages_.end();
}

}  // namespace platform
