// A checker over the test world: its program state in a fresh working
// directory, with helpers to write the files a test needs there.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/checker_state.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace testing_support {

// Virtual time that lets a test look at the screen at every pause, where a
// screen shows its text before the program clears it again.
class WatchedClock : public platform::VirtualClock {
 public:
  void sleepMs(int64_t ms) override {
    if (onSleep) onSleep(ms);
    platform::VirtualClock::sleepMs(ms);
  }
  std::function<void(int64_t)> onSleep;
};

struct CheckerWorld {
  CheckerWorld() : state(world.con, clock, world.tones) {
    clock.onSleep = [this](int64_t ms) {
      seen = world.screen.shown();
      if (onPause) onPause(ms);
    };
    state.workDir = dir.path();
    state.tk.window.boxTop = 1;
    state.tk.window.boxLeft = 1;
  }

  void write(const std::string& name, std::string_view bytes) const {
    dir.write(name, bytes);
  }
  // Lines joined with CR LF, as the logger writes them.
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
  }
  std::string text(int row, int col, int length) {
    world.show();
    return world.text(row, col, length);
  }

  // The screen as it stood at the last pause: the screen a program shows
  // while it waits, though it clears it before it ends.
  std::string seenText(int row, int col, int length) const {
    std::string out;
    if (row < 1 || row > seen.rows) return out;
    for (int c = std::max(col, 1); c < col + length && c <= seen.cols; ++c) {
      out += static_cast<char>(seen.at(row - 1, c - 1).ch);
    }
    return out;
  }
  std::string seenRow(int row) const {
    std::string out = seenText(row, 1, seen.cols);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }
  uint8_t seenAttr(int row, int col) const {
    if (row < 1 || row > seen.rows || col < 1 || col > seen.cols) return 0;
    return seen.at(row - 1, col - 1).attr;
  }

  TestWorld world;
  WatchedClock clock;
  platform::Page seen;
  std::function<void(int64_t)> onPause;
  TempDir dir;
  checker::CheckerState state;
};

}  // namespace testing_support
