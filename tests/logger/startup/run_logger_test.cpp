#include "logger/startup/run_logger.h"

#include <gtest/gtest.h>

#include "console/configuration.h"
#include "console/program_end.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestWorld;

TEST(LoggerStartUp, StartScreenHasFrameTitleAndTitleLineInsideTheBorder) {
  TestWorld w;
  testing_support::TempDir dir;
  logger::LoggerState state(w.con, w.clock, w.tones);
  state.workDir = dir.path();
  // Without QM.MAP and QM.INI the start-up reaches the contest-name prompt
  // and waits there.
  EXPECT_THROW(logger::RunLogger(state), platform::ScriptExhausted);
  EXPECT_EQ(w.text(7, 6, 12), "Contest Name");

  // The default border of 1: 27 x 82, everything one row and column in.
  EXPECT_EQ(w.con.rows(), 27);
  EXPECT_EQ(w.con.cols(), 82);
  EXPECT_EQ(w.text(2, 2, 80), "\xC9" + std::string(78, '\xCD') + "\xBB");
  EXPECT_EQ(w.text(3, 21, 30), "   ZQA Contest - QMT V14.22   ");
  EXPECT_EQ(w.text(23, 5, 4), " QMT");
  EXPECT_EQ(w.attr(23, 5), platform::MakeAttribute(11, state.tk.window.windowColour));
  EXPECT_EQ(w.text(24, 2, 80), "\xC8" + std::string(78, '\xCD') + "\xBC");
  EXPECT_EQ(w.screen.rowText(1), "");
  EXPECT_EQ(state.tk.startupPhase, 1);
  EXPECT_EQ(state.tk.windowsName, "WinXP ");
  EXPECT_TRUE(w.screen.shownCursor().visible);
}

}  // namespace

namespace {

TEST(LoggerStartUp, ConfiguredBorderShiftsTheContestPrompt) {
  TestWorld w;
  testing_support::TempDir dir;
  {
    TestWorld scratch;
    console::SetConfigurationDefaults(scratch.tk);
    scratch.tk.borderWidth = 2;
    scratch.tk.settings.qmtContest = "ZQA24";
    dir.write("QM.INI", console::FormatConfiguration(scratch.tk));
  }
  logger::LoggerState state(w.con, w.clock, w.tones);
  state.workDir = dir.path();
  EXPECT_THROW(logger::RunLogger(state), platform::ScriptExhausted);
  EXPECT_EQ(w.con.rows(), 29);
  EXPECT_EQ(w.con.cols(), 84);
  EXPECT_EQ(w.text(8, 7, 12), "Contest Name");
  EXPECT_EQ(w.text(8, 22, 5), "ZQA24");
}

}  // namespace
