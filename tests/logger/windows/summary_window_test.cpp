#include <gtest/gtest.h>

#include <string>

#include "logger/windows/logging_hooks.h"
#include "logger/windows/summary_text.h"
#include "platform/terminal/test_console.h"
#include "tests/logger/support/logging_world.h"

namespace {

using testing_support::LoggingWorld;

const std::string kZero = std::string(4, ' ') + '\xFA';

// 80 m: ON4XX and DL1ABC; 40 m: ON4XX (its province taken from 80 m), then
// ON4XX again, a dupe.
void LogFourQsos(LoggingWorld& w) {
  w.call("ON4XX");
  w.line("12");
  w.line("AN");
  w.call("DL1ABC");
  w.line("7");
  w.line("B40");
  w.call("ON4XX");
  w.line("5");
  w.call("ON4XX");
  w.line("6");
  w.line("AN");  // a dupe takes no earlier province
}

TEST(SummaryWindow, BandColumnsTotalsAndScoreInTheUpperLeftAndAtEnd) {
  LoggingWorld w(19);
  w.load();
  LogFourQsos(w);
  w.screen.checkpoint("after the dupe");
  // Typing cancels the multiplier window's stay; Esc clears the call and the
  // summary comes back over the super check partial window.
  w.typeCall("E");
  w.screen.esc();
  w.screen.idle(12);
  w.screen.checkpoint("summary");
  w.line("END");
  w.screen.checkpoint("end");
  w.screen.enter();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  const std::string rows[] = {
      "\xBA Band    10   15   20   40   80       All \xBA",
      "\xBA QSOs " + kZero + kZero + kZero + "    1    2     " + "    3 \xBA",
      "\xBA Dupes" + kZero + kZero + kZero + "    1" + kZero + "     " + "    1 \xBA",
      "\xBA Mults" + kZero + kZero + kZero + "    1    2     " + "    3 \xBA",
      "\xBA ZQA24                           Score 12 \xBA",
  };
  const int rowNumbers[] = {3, 5, 6, 7, 9};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(w.screen.textAt("summary", rowNumbers[i], 1, 44), rows[i]) << "row " << rowNumbers[i];
    EXPECT_EQ(w.screen.textAt("end", rowNumbers[i], 17, 44), rows[i]) << "end, row " << rowNumbers[i];
  }
  EXPECT_EQ(w.screen.textAt("summary", 1, 11, 23), " QMT by QQ9QQ - V14.22 ");
  EXPECT_EQ(w.screen.textAt("end", 1, 27, 23), " QMT by QQ9QQ - V14.22 ");
  EXPECT_EQ(w.screen.textAt("summary", 11, 1, 45), std::string(45, ' '));
}

TEST(SummaryWindow, CurrentBandLabelAndValuesStandOut) {
  LoggingWorld w(19);
  w.load();
  LogFourQsos(w);
  w.typeCall("E");
  w.screen.esc();
  w.screen.idle(12);
  w.screen.checkpoint("40 m");
  w.end();
  w.runLogging();
  const console::Toolkit& tk = w.st.tk;
  EXPECT_EQ(w.screen.attrAt("40 m", 3, 26), platform::MakeAttribute(12, tk.window.boxTitleBackColour));
  EXPECT_EQ(w.screen.attrAt("40 m", 3, 21), platform::MakeAttribute(tk.window.titleColour, tk.window.boxTitleBackColour));
  // The 40 m values and the all-band values in bright white, the others white.
  EXPECT_EQ(w.screen.attrAt("40 m", 5, 26), platform::MakeAttribute(15, tk.window.windowColour));
  EXPECT_EQ(w.screen.attrAt("40 m", 5, 31), platform::MakeAttribute(7, tk.window.windowColour));
  EXPECT_EQ(w.screen.attrAt("40 m", 5, 41), platform::MakeAttribute(15, tk.window.windowColour));
  EXPECT_EQ(logger::SummaryBandLabel(6), "160");  // printed in the gap before " All "
}

TEST(SummaryWindow, ValuesKeepTheirColumnsAndTheScoreCountsNoMultiplierAsOne) {
  EXPECT_EQ(logger::SummaryValueText(0), kZero);
  EXPECT_EQ(logger::SummaryValueText(-1), kZero);
  EXPECT_EQ(logger::SummaryValueText(7), "    7");
  EXPECT_EQ(logger::SummaryValueText(12345), "12345");
  logger::LogTables log;
  log.totalPoints = 17;
  log.totalQsos = 9;
  log.totalDupes = 2;
  log.bandTally(2) = {9, 0, 2, 17};
  const logger::SummaryRows r = logger::SummaryValues(log);
  EXPECT_EQ(r.perBand[0][1], 7);
  EXPECT_EQ(r.perBand[1][1], 2);
  EXPECT_EQ(r.all[0], 7);
}

}  // namespace
