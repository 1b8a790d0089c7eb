// The console backend of the tests: key events come from a script and the
// screen is read back by row and column. When the script runs dry and the
// program keeps polling, it throws instead of spinning forever, so a test that
// forgot a key fails at once rather than hanging.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>

#include "platform/terminal/console.h"
#include "platform/terminal/us_keyboard.h"

namespace platform {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("test console: no more scripted keys") {}
};

class TestConsoleBackend : public ConsoleBackend {
 public:
  // Polls without a key before an empty script counts as exhausted.
  explicit TestConsoleBackend(long idlePollLimit = 200000) : idlePollLimit_(idlePollLimit) {}

  // Scripting. Text keys are typed as plain characters with the scan codes of
  // a US keyboard; `key` takes any event.
  void key(const KeyEvent& e) { keys_.push_back(e); }
  void type(std::string_view text);
  void enter();
  void esc();
  void tab();
  // An extended key (F1 = 59 ...) with its scan code equal to the extended code.
  void extended(uint8_t code, uint32_t state = 0);
  size_t pendingKeys() const { return keys_.size(); }
  void setCtrlDown(bool down) { ctrl_ = down; }
  void setCapsLock(bool on) { caps_ = on; }
  void setSupportedCodePages(std::vector<int> pages) { codePages_ = std::move(pages); }

  // Reading back what was last presented, 1-based console positions.
  std::string text(int row, int col, int length) const;
  std::string rowText(int row) const;  // the whole row, trailing blanks removed
  uint8_t attr(int row, int col) const;
  const Page& shown() const { return shown_; }
  const CursorState& shownCursor() const { return cursor_; }
  int presents() const { return presents_; }
  int bells() const { return bells_; }

  void present(const Page& page, const CursorState& cursor) override;
  std::optional<KeyEvent> peekKey() override;
  std::optional<KeyEvent> readKey() override;
  void flushInput() override { keys_.clear(); }
  bool ctrlDown() override { return ctrl_; }
  bool capsLockOn() override { return caps_; }
  void resized(int, int) override {}
  void bell() override { ++bells_; }
  bool supportsCodePage(int codePage) const override;
  void codePageChanged(int) override {}

 private:
  void idlePoll();

  std::deque<KeyEvent> keys_;
  Page shown_;
  CursorState cursor_;
  int presents_ = 0;
  int bells_ = 0;
  bool ctrl_ = false;
  bool caps_ = false;
  long idlePolls_ = 0;
  long idlePollLimit_;
  std::vector<int> codePages_{437, 850};
};

}  // namespace platform
