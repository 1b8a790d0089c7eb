#include "radio/status_bar.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace {

TEST(KeyerStatusBar, SpeedModeAndLogOnEnterAtTheirColumns) {
  struct Case {
    const char* mode;
    int esm;
    int searchPounce;
    int cwStart;
    const char* logOnEnter;
    int col;
    const char* shown;
  };
  // Columns from the callsign field's column 18.
  const Case cases[] = {
      {"CW", 0, 0, 0, "Y", 21, "CWL 28"},
      {"CW", 0, 0, 0, "N", 21, "CW  28"},
      {"CW", 1, 0, 0, "Y", 21, "RUN       28"},  // ESM forces log-on-Enter off
      {"CW", 1, 0, 4, "N", 21, "RU4       28"},
      {"CW", 1, 1, 0, "N", 21, "S+P       28"},
      {"SSB", 0, 0, 0, "Y", 27, "SSB"},
      {"FM", 0, 0, 0, "N", 27, "FM"},
  };
  for (const Case& c : cases) {
    testing_support::TestWorld w;
    w.tk.settings.wpm = 28;
    w.tk.esmOn = c.esm;
    w.tk.fieldInput.searchPounceMode = c.searchPounce;
    w.tk.settings.logOnEnter = c.logOnEnter;
    radio::StatusBarValues v;
    v.modeText = c.mode;
    v.entryCol = 18;
    v.hasKeyerPort = true;
    v.cwStartPosition = c.cwStart;
    radio::StatusBarFlags flags;
    radio::DrawKeyerStatusBar(w.tk, v, flags);
    w.show();
    EXPECT_EQ(w.text(24, c.col, static_cast<int>(std::string(c.shown).size())), c.shown) << c.mode << c.esm << c.cwStart;
    if (c.esm == 1) {
      EXPECT_EQ(w.tk.settings.logOnEnter, "N");
    }
  }
}

TEST(KeyerStatusBar, NoSpeedWithoutAKeyerPortAndTheMarksRowKeptWhenMarked) {
  testing_support::TestWorld w;
  w.tk.settings.wpm = 28;
  w.tk.settings.logOnEnter = "N";
  w.con.setAttribute(0x07);
  w.tk.printAt(22, 16, "Dupe ");
  radio::StatusBarValues v;
  v.modeText = "CW";
  v.marksShown = true;
  radio::StatusBarFlags flags;
  radio::DrawKeyerStatusBar(w.tk, v, flags);
  w.show();
  EXPECT_EQ(w.text(24, 21, 6), "CW    ");
  EXPECT_EQ(w.text(22, 16, 4), "Dupe");
  v.marksShown = false;
  radio::DrawKeyerStatusBar(w.tk, v, flags);
  w.show();
  EXPECT_EQ(w.text(22, 16, 4), "    ");
}

TEST(KeyerStatusBar, SuppressedItIsNeverDrawnAndSkippedOnceOnlyTheNextDrawIsLeftOut) {
  struct Case {
    radio::StatusBarFlags flags;
    bool firstDrawn, secondDrawn;
    radio::StatusBarFlags after;
  };
  const Case cases[] = {
      {{false, false}, true, true, {false, false}},
      {{false, true}, false, true, {false, false}},
      {{true, false}, false, false, {true, false}},
      {{true, true}, false, false, {true, true}},  // suppression holds the skip for later
  };
  for (const Case& c : cases) {
    testing_support::TestWorld w;
    w.tk.settings.logOnEnter = "Y";
    radio::StatusBarValues v;
    v.modeText = "CW";
    radio::StatusBarFlags flags = c.flags;
    w.tk.printAt(24, 12, "G3ABC list text");
    radio::DrawKeyerStatusBar(w.tk, v, flags);
    w.show();
    EXPECT_EQ(w.text(24, 12, 5) == "G3ABC", !c.firstDrawn) << c.flags.suppressed << c.flags.skipOnce;
    radio::DrawKeyerStatusBar(w.tk, v, flags);
    w.show();
    EXPECT_EQ(w.text(24, 21, 3) == "CWL", c.firstDrawn || c.secondDrawn) << c.flags.suppressed << c.flags.skipOnce;
    EXPECT_EQ(flags.suppressed, c.after.suppressed);
    EXPECT_EQ(flags.skipOnce, c.after.skipOnce);
  }
}

}  // namespace
