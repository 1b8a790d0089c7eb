// A whole test world for the toolkit: virtual clock, scripted console,
// recording tones and a Toolkit over them. Tests read the screen through
// `screen` after `show()` (or after any wait, which shows the screen itself).
#pragma once

#include <string>

#include "console/toolkit.h"
#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/terminal/test_console.h"
#include "platform/sound/tones.h"

namespace testing_support {

struct TestWorld {
  explicit TestWorld(int rows = 25, int cols = 80) : con(screen, rows, cols), tones(clock), tk(con, clock, tones) {}

  void show() { con.present(); }
  // Text of the shown screen at a 1-based console position.
  std::string text(int row, int col, int length) const { return screen.text(row, col, length); }
  uint8_t attr(int row, int col) const { return screen.attr(row, col); }

  platform::VirtualClock clock;
  platform::TestConsoleBackend screen;
  platform::Console con;
  platform::RecordingTones tones;
  console::Toolkit tk;
};

}  // namespace testing_support
