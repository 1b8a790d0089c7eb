// The keyer status bar on row 24 under the entry line: the CW speed, the ESM
// run / search-and-pounce state or the mode, and whether Enter logs.
#pragma once

#include <functional>
#include <string>

#include "console/toolkit.h"

namespace radio {

struct StatusBarValues {
  std::string modeText;  // "CW", "SSB" or "FM"
  int entryCol = 18;     // the callsign field's column
  bool hasKeyerPort = false;  // the active radio has one
  bool callFieldEmpty = true;
  bool marksShown = false;  // a dupe or new-multiplier mark stands on row 22
  int cwStartPosition = 0;
  std::function<void()> drawInsOvr;
};

// While `suppressed` the bar is not drawn; `skipOnce` lets the next draw
// only clear it, so a text standing on row 24 outlives one redraw.
struct StatusBarFlags {
  bool suppressed = false;
  bool skipOnce = false;
};

void DrawKeyerStatusBar(console::Toolkit& tk, const StatusBarValues& v, StatusBarFlags& flags);

}  // namespace radio
