#include "logger/startup/start_contest.h"

#include <gtest/gtest.h>

#include "contest/contest_file.h"
#include "tests/logger/support/startup_screen_fixture.h"
#include "logger/shared_names.h"

namespace {

using namespace logger;
using testing_support::StartupScreen;

struct StartContestScreen : StartupScreen {};

TEST_F(StartContestScreen, NewContestRunsThroughToTheHandOver) {
  st.tk.settings.configCall = "ON4ABC";
  st.tk.settings.operatorName = "Ann";
  st.tk.settings.addressLine = {"a", "b", "c", "d", "e"};
  screen.type("zqa24");
  screen.enter();
  screen.type("1");
  screen.enter();
  screen.type("c");
  screen.enter();
  screen.type("an");
  screen.enter();
  screen.enter();
  // The logging screen follows; END leaves it.
  screen.type("END");
  screen.enter();
  screen.enter();  // the submission notes; the farewell then waits for a key
  EXPECT_EQ(run([](LoggerState& s) { StartContest(s); }), kWaitingForKeys);
  EXPECT_TRUE(shown(15, 18, "Use QMCHECK to create your Cabrillo log."));
  EXPECT_EQ(st.contest.status.contestType, ENTRANT_ON);
  EXPECT_FALSE(st.callAnalysis.firstSwitch);
  EXPECT_TRUE(st.callAnalysis.fourthSwitch);
  EXPECT_EQ(fileBytes("ZQA24.ALL").size(), 672u);
  EXPECT_EQ(st.modeText, "CW");
  // The home entrant's country file, and the own data from the own call.
  EXPECT_EQ(st.countryFileName, "DXCC.CTY");
  EXPECT_GT(st.countryTable.count, 0);
  EXPECT_EQ(st.ownStation.prefix, "ON");
  EXPECT_EQ(st.ownStation.continent, "EU");
  EXPECT_EQ(st.ownStation.locator.size(), 6u);
  EXPECT_EQ(st.tk.settings.continent, "EU");
  EXPECT_TRUE(st.tk.settings.onlineMode);
}

}  // namespace
