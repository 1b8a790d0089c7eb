#include "logger/entry/logging_screen.h"

#include <gtest/gtest.h>

#include "logger/entry/entry_line_layout.h"
#include "logger/log/qso_points.h"
#include "logger/log/worked_call.h"
#include "tests/logger/support/logging_world.h"
#include "logger/log/contest_file_access.h"
#include "logger/startup/reference_loaders.h"

namespace {

using testing_support::ExpectedQso;
using testing_support::LoggingWorld;

TEST(LoggingScreen, HomeEntrantLogsCwQsosWithSerialsAndProvinces) {
  LoggingWorld w(19);
  w.load();
  w.call("ON4XX");
  w.line("12");
  w.line("AN");
  w.typeCall("DL1ABC");
  w.screen.checkpoint("DL typed");
  w.screen.enter();
  w.line("7");
  w.call("ON5YY");
  w.line("9LG");  // serial and province in one field
  w.call("W1AW");
  w.line("123");
  w.screen.checkpoint("logged");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  ASSERT_EQ(w.qsoCount(), 4);
  EXPECT_EQ(w.qso(1), ExpectedQso("05", "ON4XX", "599599", "12", "AN", "210", "  M", "0001", ")", "01"));
  EXPECT_EQ(w.qso(2), ExpectedQso("05", "DL1ABC", "599599", "7", "", "094", "  M", "0002", " ", "02"));
  EXPECT_EQ(w.qso(3), ExpectedQso("05", "ON5YY", "599599", "9", "LG", "210", "", "0003", ".", "01"));
  EXPECT_EQ(w.qso(4), ExpectedQso("05", "W1AW", "599599", "123", "", "179", "  M", "0004", " ", "03"));

  // While the call is typed: the new country mark and the country line.
  EXPECT_EQ(w.screen.textAt("DL typed", 22, 18, 5), "  C  ");
  EXPECT_EQ(w.screen.textAt("DL typed", 25, 36, 3), "EU ");
  EXPECT_NE(w.screen.rowAt("DL typed", 25).find("Fed. Rep. of Germany"), std::string::npos);
  // After the last QSO: the next QSO number and an empty call field.
  EXPECT_EQ(w.screen.rowAt("logged", 23), " 80m 12:00  005  ............");

  const logger::LogTables& log = w.st.logTables;
  EXPECT_EQ(log.totalQsos, 4);
  EXPECT_EQ(log.totalPoints, 7);
  EXPECT_EQ(log.totalMults, 3);
  EXPECT_EQ(logger::ContestScore(log.totalPoints, log.totalMults), 21);
  EXPECT_EQ(log.bandTally(5), (logger::BandTally{4, 3, 0, 7}));
  EXPECT_EQ(w.st.nextQsoNumber, 5);

  // Every logged QSO is in the audit trail as its record.
  const std::string all = w.contestFile();
  EXPECT_TRUE(w.dir.read("ZQA24.AUD").starts_with(all.substr(static_cast<size_t>(contest::RecordOffset(13)))));
  // The status record counts them.
  EXPECT_EQ(contest::ParseLogStatusRecord(all.substr(0, 54)).savedQsoCount, 4);
}

TEST(LoggingScreen, DxEntrantCountsProvincesAndCountriesPerBand) {
  LoggingWorld w(20);
  w.load();
  w.call("ON4XX");
  w.line("5");
  w.line("AN");
  w.call("ON4ZZ");
  w.line("6");
  w.line("AN");
  w.line("B40");
  w.call("ON4XX");
  w.screen.checkpoint("40m serial");
  w.line("7");  // the province of the 80 m QSO is taken
  w.call("DL1ABC");
  w.line("8");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  ASSERT_EQ(w.qsoCount(), 4);
  EXPECT_EQ(w.qso(1), ExpectedQso("05", "ON4XX", "599599", "5", "AN", "052", " MM", "0001", ")", "10"));
  EXPECT_EQ(w.qso(2), ExpectedQso("05", "ON4ZZ", "599599", "6", "AN", "052", "", "0002", ")", "10"));
  EXPECT_EQ(w.qso(3), ExpectedQso("04", "ON4XX", "599599", "7", "AN", "052", " MM", "0003", ")", "10"));
  EXPECT_EQ(w.qso(4), ExpectedQso("04", "DL1ABC", "599599", "8", "", "006", "  M", "0004", " ", "03"));
  EXPECT_EQ(w.screen.rowAt("40m serial", 23).substr(0, 4), " 40m");
  EXPECT_EQ(w.screen.textAt("40m serial", 23, 40, 2), "AN");

  const logger::LogTables& log = w.st.logTables;
  EXPECT_EQ(log.totalPoints, 33);
  EXPECT_EQ(log.totalMults, 5);
  EXPECT_EQ(log.bandTally(5), (logger::BandTally{2, 2, 0, 20}));
  EXPECT_EQ(log.bandTally(4), (logger::BandTally{2, 3, 0, 13}));
  EXPECT_EQ(w.st.tk.settings.bandText, "40");
}

TEST(LoggingScreen, DupeIsMarkedAndLoggedWithoutPoints) {
  LoggingWorld w(20);
  w.load();
  w.call("DL1ABC");
  w.line("1");
  w.typeCall("DL1ABC/P");
  w.screen.checkpoint("dupe typed");
  w.screen.enter();
  w.line("2");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  EXPECT_EQ(w.screen.textAt("dupe typed", 22, 18, 5), "Dupe ");
  EXPECT_EQ(w.qso(2), ExpectedQso("05", "DL1ABC/P", "599599", "2", "", "006", "D", "0002", " ", "00"));
  const logger::LogTables& log = w.st.logTables;
  EXPECT_EQ(log.totalQsos, 2);
  EXPECT_EQ(log.totalDupes, 1);
  EXPECT_EQ(log.totalPoints, 3);
  EXPECT_EQ(log.totalMults, 1);
  EXPECT_EQ(log.bandTally(5), (logger::BandTally{2, 1, 1, 3}));
}

TEST(LoggingScreen, DupeOfAHomeStationMustKeepItsProvince) {
  LoggingWorld w(20);
  w.load();
  w.call("ON4XX");
  w.line("1");
  w.line("AN");
  w.call("ON4XX");
  w.line("2");
  w.screen.checkpoint("province asked");
  w.line("LG");
  w.screen.checkpoint("refused");
  w.line("AN");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  EXPECT_EQ(w.screen.textAt("province asked", 22, 18, 5), "Dupe ");
  EXPECT_EQ(w.screen.rowAt("refused", 25).substr(0, 32), " Dupe - Province must be .AN.");
  ASSERT_EQ(w.qsoCount(), 2);
  EXPECT_EQ(w.qso(2), ExpectedQso("05", "ON4XX", "599599", "2", "AN", "052", "D", "0002", ")", "00"));
}

TEST(LoggingScreen, SsbQsoWithTheReportLeftAsItIs) {
  LoggingWorld w(20, "SSB");
  w.load();
  w.call("DL1ABC");
  w.line("3");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_EQ(w.qso(1), ExpectedQso("15", "DL1ABC", "59 59 ", "3", "", "006", "  M", "0001", " ", "03"));
}

TEST(LoggingScreen, InvalidReceivedReportIsRefused) {
  LoggingWorld w(20);
  w.load();
  w.typeCall("DL1ABC");
  w.screen.tab();  // to the received report
  w.screen.esc();
  w.line("59/");
  w.screen.checkpoint("refused");
  w.screen.esc();
  w.line("579");
  w.line("4");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_EQ(w.screen.rowAt("refused", 25), " That RST was invalid");
  EXPECT_EQ(w.screen.textAt("refused", 23, 31, 3), "599");
  ASSERT_EQ(w.qsoCount(), 1);
  EXPECT_EQ(w.qso(1), ExpectedQso("05", "DL1ABC", "599579", "4", "", "006", "  M", "0001", " ", "03"));
}

TEST(LoggingScreen, BothReportsAskedAndAnInvalidSentReportRefused) {
  LoggingWorld w(20);
  w.load();
  w.st.tk.settings.rstsLayout = "N";
  logger::SetEntryLineLayout(w.st);
  w.call("G4ABC");
  w.screen.esc();
  w.line("5NN");
  w.screen.checkpoint("refused");
  w.screen.esc();
  w.line("589");
  w.screen.enter();  // the received report as it stands
  w.line("5");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_EQ(w.screen.rowAt("refused", 25), "Invalid RST");
  EXPECT_EQ(w.screen.rowAt("refused", 14).substr(26, 10), "RST Out In");
  ASSERT_EQ(w.qsoCount(), 1);
  EXPECT_EQ(w.qso(1), ExpectedQso("05", "G4ABC", "589599", "5", "", "017", "  M", "0001", " ", "03"));
}

TEST(LoggingScreen, CallsThatAreNeverLogged) {
  LoggingWorld w(20);
  w.load();
  w.call("ZQ1ABC/P");
  w.call("0AB1C");
  w.line("5");
  w.screen.checkpoint("gate");
  w.screen.esc();
  w.screen.idle(12);
  w.line("B160");
  w.line("160C");
  w.line("ZAP");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_TRUE(w.screen.everShown(25, 1, " No points for working yourself!"));
  EXPECT_EQ(w.screen.rowAt("gate", 25).substr(0, 20), " First character O ?");
  EXPECT_EQ(w.qsoCount(), 0);
  EXPECT_EQ(w.st.logTables.totalQsos, 0);
}

TEST(LoggingScreen, ReloadGivesTheSameScoreMarksAndDupes) {
  LoggingWorld w(20);
  w.load();
  for (const char* c : {"ON4XX", "ON6YY", "DL1ABC", "G4ABC"}) {
    w.call(c);
    w.line("1");
    if (c[0] == 'O') w.line(c[2] == '4' ? "AN" : "LG");
  }
  w.line("B20");
  w.call("ON4XX");
  w.line("2");
  w.call("DL1ABC");
  w.line("2");
  w.call("DL1ABC");
  w.line("3");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  ASSERT_EQ(w.qsoCount(), 7);

  w.expectReloadMatches();
  std::unique_ptr<logger::LoggerState> reloaded = w.reload();
  const logger::LogTables& b = reloaded->logTables;
  EXPECT_EQ(b.totalDupes, 1);
  EXPECT_EQ(reloaded->nextQsoNumber, 8);
  EXPECT_TRUE(logger::AnalyseWorkedCall(b, "DL1ABC", '3').isDupe);
  EXPECT_TRUE(logger::AnalyseWorkedCall(b, "ON4XX/P", '5').isDupe);
  EXPECT_FALSE(logger::AnalyseWorkedCall(b, "ON6YY", '3').isDupe);
}

TEST(LoggingScreen, AQsoThatCannotBeWrittenCountsNothingAndComesBack) {
  LoggingWorld w(20);
  w.load();
  w.st.contest.contestFilePath = w.dir.file("gone/ZQA24.ALL");
  w.call("DL1ABC");
  w.line("5");
  // The message stays until a key is pressed; that key only dismisses it.
  w.screen.checkpoint("refused");
  w.screen.esc();
  w.screen.checkpoint("offered again");
  w.screen.esc();
  // END cannot write the status record either, and says so first.
  w.end();
  w.screen.enter();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_EQ(w.screen.textAt("refused", 25, 2, 40), " Cannot write ZQA24.ALL - check the disk");
  EXPECT_EQ(w.qsoCount(), 0);
  EXPECT_EQ(w.st.logTables.totalQsos, 0);
  EXPECT_EQ(w.st.logTables.totalPoints, 0);
  EXPECT_EQ(w.st.logTables.totalMults, 0);
  EXPECT_EQ(w.st.countryBandFlags.entry(6).substr(0, 6), "000000");
  EXPECT_EQ(w.st.nextQsoNumber, 1);
  // The call is offered again in the next entry.
  EXPECT_EQ(w.screen.textAt("offered again", 23, 18, 12), "DL1ABC......");
}

}  // namespace
