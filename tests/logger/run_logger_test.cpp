#include "logger/run_logger.h"

#include <gtest/gtest.h>

#include "console/program_end.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestWorld;

TEST(LoggerStartUp, StartScreenHasFrameTitleAndTitleLineInsideTheBorder) {
  TestWorld w;
  logger::LoggerState state(w.con, w.clock, w.tones);
  w.screen.type("x");
  EXPECT_THROW(logger::RunLogger(state), console::ProgramEnd);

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
