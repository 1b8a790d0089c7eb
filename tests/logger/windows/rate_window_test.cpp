#include <gtest/gtest.h>

#include "logger/commands/window_commands.h"
#include "tests/logger/support/logging_world.h"

namespace {

using testing_support::LoggingWorld;

// `count` QSOs on 2 March, the first at 11:00:00 and one every `gapSeconds`.
std::vector<std::string> Qsos(int count, int gapSeconds) {
  std::vector<std::string> out;
  for (int n = 1; n <= count; ++n) {
    std::string r = contest::BlankRecord();
    const int s = 11 * 3600 + (n - 1) * gapSeconds;
    char time[32];
    std::snprintf(time, sizeof time, "%02d%02d%02d", s / 3600, s / 60 % 60, s % 60);
    contest::put(r, contest::qso::kModeDigit, "0");
    contest::put(r, contest::qso::kBandDigit, "3");
    contest::put(r, contest::qso::kCallsign, "DL" + std::to_string(n) + "AA");
    contest::put(r, contest::qso::kQsoDate, "020324");
    contest::put(r, contest::qso::kQsoTime, time);
    contest::put(r, contest::qso::kRstSent, "599");
    contest::put(r, contest::qso::kRstReceived, "599");
    contest::put(r, contest::qso::kCountryIndex, "088");
    contest::put(r, contest::qso::kQsoNumber, contest::FormatQsoNumber(n));
    contest::put(r, contest::qso::kQsoPoints, "02");
    out.push_back(r);
  }
  return out;
}

TEST(RateWindow, FiveQsosOverAnHourLessTheOffAirTime) {
  LoggingWorld w(19);
  w.appendRecords(Qsos(5, 60));
  w.load();
  w.st.tk.settings.onlineMode = 1;
  w.st.contest.status.offAirSeconds = 1800;
  w.st.logTables.totalMults = 2;
  w.clock.set({2024, 3, 2, 12, 0, 0});  // an hour after QSO 1, half of it off the air
  logger::DrawRateWindow(w.st);
  w.con.present();
  EXPECT_NE(w.screen.text(14, 52, 23).find(" QSOs per hour "), std::string::npos);
  EXPECT_EQ(w.screen.text(16, 55, 16), "Last  5  -   8.0");  // 4 x 3600 / 1800
  EXPECT_EQ(w.screen.text(18, 55, 16), "Overall  -   8.0");
  EXPECT_EQ(w.screen.text(20, 55, 16), "QSOs/Mult    2.5");
  EXPECT_EQ(w.screen.text(21, 55, 16), "Points/QSO   2.0");
}

TEST(RateWindow, RatesAreCappedAndHiddenOrOfflineShowNothingOrZero) {
  LoggingWorld w(19);
  w.appendRecords(Qsos(12, 1));
  w.load();
  w.st.tk.settings.onlineMode = 1;
  w.st.contest.status.offAirSeconds = 0;
  w.clock.set({2024, 3, 2, 11, 0, 20});  // 10 QSOs in 9 seconds
  logger::DrawRateWindow(w.st);
  w.con.present();
  EXPECT_EQ(w.screen.text(16, 55, 16), "Last 10  - 999.9");
  EXPECT_EQ(w.screen.text(17, 55, 16), "Last 12  - 999.9");

  LoggingWorld off(19);
  off.appendRecords(Qsos(5, 60));
  off.load();
  off.st.tk.settings.onlineMode = 0;
  logger::DrawRateWindow(off.st);
  off.con.present();
  EXPECT_EQ(off.screen.text(16, 55, 16), "Last  5  -   0.0");

  LoggingWorld hidden(19);
  hidden.appendRecords(Qsos(5, 60));
  hidden.load();
  hidden.st.rateWindow.rateWindowOn = 0;
  logger::DrawRateWindow(hidden.st);
  hidden.con.present();
  EXPECT_EQ(hidden.screen.rowText(16).find("Last"), std::string::npos);
}

}  // namespace
