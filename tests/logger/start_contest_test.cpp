#include "logger/start_contest.h"

#include <gtest/gtest.h>

#include "logger/contest_file.h"
#include "tests/logger/startup_screen_fixture.h"

namespace {

using namespace logger;
using testing_support::StartupScreen;

TEST(StartContest, CountryFileFollowsTheContestType) {
  EXPECT_EQ(CountryFileNameFor(19, "ZQA24"), "DXCC.CTY");
  EXPECT_EQ(CountryFileNameFor(20, "ZQA24"), "ZQA.CTY");
  EXPECT_EQ(CountryFileNameFor(21, "OTHER"), "OTHER.CTY");
  EXPECT_EQ(CountryFileNameFor(22, "OTHER"), "OTHER.CTY");
}

struct StartContestScreen : StartupScreen {};

TEST_F(StartContestScreen, NewContestRunsThroughToTheHandOver) {
  st.tk.settings.configCall = "ZQ1ABC";
  st.tk.settings.operatorName = "Ann";
  st.tk.settings.addressLine = {"a", "b", "c", "d", "e"};
  screen.type("zqa24");
  screen.enter();
  screen.type("2");
  screen.enter();
  screen.type("c");
  screen.enter();
  screen.enter();
  // The logging screen follows; END leaves it.
  screen.type("END");
  screen.enter();
  EXPECT_EQ(run([](LoggerState& s) { StartContest(s); }), kEnded);
  EXPECT_EQ(st.contest.status.contestType, ENTRANT_DX);
  EXPECT_TRUE(st.callAnalysis.firstSwitch);
  EXPECT_TRUE(st.callAnalysis.fourthSwitch);
  EXPECT_EQ(fileBytes("ZQA24.ALL").size(), 672u);
  EXPECT_EQ(st.modeText, "CW");
}

}  // namespace
