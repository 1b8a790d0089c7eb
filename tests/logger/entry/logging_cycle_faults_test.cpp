// Faults of the logging cycle found by logging as an operator would: each
// case types its keys on the scripted console and looks at the records
// written, the tallies or the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "console/configuration.h"
#include "logger/log/qso_points.h"
#include "tests/console/field/field_keys.h"
#include "tests/logger/support/logging_world.h"
#include "tests/support/generated_log.h"

namespace {

using testing_support::LoggingWorld;
namespace keys = testing_support::keys;

// Columns of a QSO record as the tests read them (0-based offsets).
std::string Marks(const std::string& rec) { return rec.substr(43, 3); }     // dupe, province, country
std::string Exchange(const std::string& rec) { return rec.substr(36, 3); }  // the province typed
std::string Country(const std::string& rec) { return rec.substr(40, 3); }
std::string ProvinceCode(const std::string& rec) { return rec.substr(50, 1); }
std::string Points(const std::string& rec) { return rec.substr(52, 2); }

struct CycleCase {
  const char* fault;
  int contestType;
  const char* ownCall;
  std::function<void(LoggingWorld&)> before;  // before the log is loaded
  std::function<void(LoggingWorld&)> keys;    // the operator's keys, END included
  std::function<void(LoggingWorld&)> check;
};

void Nothing(LoggingWorld&) {}

// G3ABC, Space, the serial 44 typed, then Shift+Tab twice: back in the
// callsign field with the exchange standing.
void BackToTheCallAfterASerial(LoggingWorld& w) {
  w.screen.type("G3ABC 44");
  w.screen.key(keys::ShiftTab());
  w.screen.key(keys::ShiftTab());
}

template <size_t N>
void RunCases(const CycleCase (&cases)[N]) {
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.fault);
    LoggingWorld w(c.contestType, "CW", c.ownCall);
    c.before(w);
    w.load();
    c.keys(w);
    EXPECT_EQ(w.runLogging(), LoggingWorld::kEnded);
    c.check(w);
  }
}

const CycleCase kCycleCases[] = {
    {"a corrected call keeps the province multiplier typed before", 20, "ZQ1ABC",
     [](LoggingWorld& w) { w.st.tk.settings.bandText = "20"; },
     [](LoggingWorld& w) {
       w.call("ON4QQQ");
       w.line("3");
       w.screen.type("HT");
       w.screen.tab();  // back to the call
       w.typeCall("Q");
       w.screen.enter();
       w.end();
     },
     [](LoggingWorld& w) {
       ASSERT_EQ(w.qsoCount(), 1);
       EXPECT_EQ(w.qso(1).substr(2, 7), "ON4QQQQ");
       EXPECT_EQ(Marks(w.qso(1)), " MM");
       EXPECT_EQ(w.st.logTables.totalMults, 2);
       EXPECT_EQ(w.st.logTables.bandTally(3).mults, 2);
     }},

    {"a province typed for a foreign station counts nothing and marks nothing", 20, "ZQ1ABC", Nothing,
     [](LoggingWorld& w) {
       w.call("W1AW");
       w.screen.type("1");
       w.screen.tab();
       w.line("LB");
       w.call("ON4LB");
       w.line("2");
       w.line("LB");
       w.end();
     },
     [](LoggingWorld& w) {
       ASSERT_EQ(w.qsoCount(), 2);
       EXPECT_EQ(Exchange(w.qso(1)), "LB ");  // kept as typed
       EXPECT_EQ(Marks(w.qso(1)).substr(0, 2), "  ");
       EXPECT_EQ(ProvinceCode(w.qso(1)), " ");
       EXPECT_EQ(Marks(w.qso(2)), " MM");
       EXPECT_EQ(w.st.logTables.provinceQsoList(5, 5).size(), 2u);  // LB on 80 m: QSO 2 only
     }},

    {"a call typed ahead after an abandoned foreign QSO still asks the home station's exchange", 20, "ZQ1ABC",
     Nothing,
     [](LoggingWorld& w) {
       w.call("DL5AA");
       w.screen.type("1");
       w.screen.key(keys::ShiftTab());
       w.screen.key(keys::ShiftTab());
       w.screen.esc();
       w.line("ON4TT");  // in one burst: no change processing before Enter
       w.screen.checkpoint("after the call");
       w.line("5");
       w.line("AN");
       w.end();
     },
     [](LoggingWorld& w) {
       EXPECT_EQ(w.screen.textAt("after the call", 23, 12, 4), " 001");
       ASSERT_GE(w.qsoCount(), 1);
       EXPECT_EQ(w.qso(1).substr(2, 5), "ON4TT");
       EXPECT_EQ(w.qso(1).substr(32, 7), "5   AN ");
       EXPECT_EQ(Points(w.qso(1)), "10");
       EXPECT_NE(ProvinceCode(w.qso(1)), " ");
     }},

    {"calls, exchanges and bands typed in bursts are looked up and scored as typed slowly", 19, "ON4QQ", Nothing,
     [](LoggingWorld& w) {
       for (const char* word : {"DL1ABC", "123", "B40", "DL1ABC", "7", "B20", "DL1ABC", "124"}) w.line(word);
       w.end();
     },
     [](LoggingWorld& w) {
       ASSERT_EQ(w.qsoCount(), 3);
       for (int n = 1; n <= 3; ++n) {
         SCOPED_TRACE(n);
         EXPECT_EQ(Country(w.qso(n)), "094");
         EXPECT_EQ(Marks(w.qso(n)), "  M");
         EXPECT_EQ(Points(w.qso(n)), "02");
       }
       EXPECT_EQ(w.st.logTables.totalPoints, 6);
       EXPECT_EQ(w.st.logTables.totalMults, 3);
     }},

    {"the province typed with the serial replaces one typed before in the entry", 20, "ZQ1ABC", Nothing,
     [](LoggingWorld& w) {
       w.call("ON4NEW");
       w.screen.type("5");
       w.screen.tab();
       w.screen.type("LB");
       w.screen.key(keys::ShiftTab());
       w.screen.esc();
       w.line("5AN");
       w.end();
     },
     [](LoggingWorld& w) {
       ASSERT_EQ(w.qsoCount(), 1);
       EXPECT_EQ(w.qso(1).substr(32, 7), "5   AN ");
       EXPECT_EQ(ProvinceCode(w.qso(1)), ")");  // AN, index 1
     }},

    {"a typed province that differs from the station's earlier one is named with it", 19, "ZQ1ABC", Nothing,
     [](LoggingWorld& w) {
       w.call("ON4BBB");
       w.line("1");
       w.line("AN");
       w.line("B40");
       w.call("ON4BBB");
       w.screen.type("9");
       w.screen.tab();
       w.line("LB");
       w.screen.checkpoint("logged");
       w.end();
     },
     [](LoggingWorld& w) {
       ASSERT_EQ(w.qsoCount(), 2);
       // The editor has had the QSO: the log holds the typed province.
       EXPECT_EQ(Exchange(w.qso(2)), "LB ");
       EXPECT_EQ(w.screen.textAt("logged", 25, 1, 36), " ON4BBB: province AN changed to LB  ");
     }},

    {"the log window shows QSO numbers above 9999 as numbers", 20, "ZQ1ABC",
     [](LoggingWorld& w) {
       std::vector<std::string> records;
       for (int n = 1; n <= 10050; ++n) records.push_back(testing_support::MakeQsoRecord({}, n));
       w.appendRecords(records);
     },
     [](LoggingWorld& w) {
       w.call("DL1ZZZ");
       w.line("1");
       w.screen.checkpoint("logged");
       w.end();
     },
     [](LoggingWorld& w) {
       EXPECT_EQ(w.screen.textAt("logged", 21, 12, 6), "10051 ");
       EXPECT_EQ(w.screen.textAt("logged", 20, 12, 6), "10050 ");
       EXPECT_EQ(w.screen.textAt("logged", 23, 12, 5), "10052");
     }},

    {"RESET after RST lays the entry line out for the setting it loads", 20, "ZQ1ABC",
     [](LoggingWorld& w) { console::SaveConfiguration(w.st.tk, w.st.workDir); },
     [](LoggingWorld& w) {
       w.line("RST");
       w.line("RESET");
       w.typeCall("DL1ABC");
       w.screen.checkpoint("call typed");
       w.screen.enter();
       w.line("4");
       w.end();
     },
     [](LoggingWorld& w) {
       EXPECT_EQ(w.screen.rowAt("call typed", 14).substr(30, 3), "RST");
       EXPECT_EQ(w.screen.textAt("call typed", 23, 31, 7), "599    ");
       ASSERT_EQ(w.qsoCount(), 1);
       EXPECT_EQ(w.qso(1).substr(32, 4), "4   ");
     }},

    {"Alt+X ends the program as END does", 20, "ZQ1ABC", Nothing,
     [](LoggingWorld& w) {
       w.screen.key(keys::Alt('x'));
       w.screen.enter();
     },
     [](LoggingWorld& w) {
       EXPECT_TRUE(w.screen.flushed());
       EXPECT_EQ(w.qsoCount(), 0);
     }},

    {"Alt+Q ends the program as END does", 20, "ZQ1ABC", Nothing,
     [](LoggingWorld& w) {
       w.call("DL1ABC");
       w.line("1");
       w.screen.key(keys::Alt('q'));
       w.screen.enter();
     },
     [](LoggingWorld& w) {
       EXPECT_TRUE(w.screen.flushed());
       EXPECT_EQ(w.qsoCount(), 1);
       // The shutdown's audit line follows the QSO's.
       const std::string audit = w.dir.read("ZQA24.AUD");
       EXPECT_EQ(std::count(audit.begin(), audit.end(), '\n'), 2);
     }},

    {"Alt+H in the callsign field opens the help viewer", 20, "ZQ1ABC",
     [](LoggingWorld& w) { w.dir.write("HELP.TXT", "FIRST HELP LINE\r\n"); },
     [](LoggingWorld& w) {
       w.screen.key(keys::Alt('h'));
       w.screen.checkpoint("help");
       w.screen.esc();
       w.end();
     },
     [](LoggingWorld& w) {
       EXPECT_NE(w.screen.rowAt("help", 1).find("Help"), std::string::npos);
       EXPECT_NE(w.screen.rowAt("help", 3).find("FIRST HELP LINE"), std::string::npos);
     }},

    {"Home, End and Ctrl+PgUp/PgDn in an empty callsign field scroll the log window", 20, "ZQ1ABC",
     [](LoggingWorld& w) {
       std::vector<std::string> records;
       for (int n = 1; n <= 20; ++n) records.push_back(testing_support::MakeQsoRecord({}, n));
       w.appendRecords(records);
     },
     [](LoggingWorld& w) {
       w.screen.checkpoint("start");
       w.screen.key(keys::Ext(132, 73, platform::kEnhanced | platform::kLeftCtrl));  // Ctrl+PgUp
       w.screen.checkpoint("six up");
       w.screen.key(keys::Home());
       w.screen.checkpoint("top");
       w.screen.key(keys::Ext(118, 81, platform::kEnhanced | platform::kLeftCtrl));  // Ctrl+PgDn
       w.screen.checkpoint("six down");
       w.screen.key(keys::End());
       w.screen.checkpoint("end");
       w.screen.key(keys::PgUp());  // still the speed key: the window stays
       w.screen.checkpoint("speed");
       w.end();
     },
     [](LoggingWorld& w) {
       EXPECT_EQ(w.screen.textAt("start", 16, 12, 4), " 015");
       EXPECT_EQ(w.screen.textAt("six up", 16, 12, 4), " 009");
       EXPECT_EQ(w.screen.textAt("top", 16, 12, 4), " 001");
       EXPECT_EQ(w.screen.textAt("six down", 16, 12, 4), " 007");
       EXPECT_EQ(w.screen.textAt("end", 16, 12, 4), " 015");
       EXPECT_EQ(w.screen.textAt("speed", 16, 12, 4), " 015");
     }},
};

TEST(LoggingCycle, FaultsFoundByAnOperator) {
  RunCases(kCycleCases);
}

// The keys that abandon or wipe the QSO being entered, and the insert state
// seen from the first frame.
const CycleCase kEntryKeyCases[] = {
    {"a call cleared with Esc starts a fresh exchange", 20, "ZQ1ABC", Nothing,
     [](LoggingWorld& w) {
       BackToTheCallAfterASerial(w);
       w.screen.esc();
       w.screen.type("EA1ZZ ");
       w.screen.checkpoint("next call");
       w.line("7");
       w.end();
     },
     [](LoggingWorld& w) {
       EXPECT_EQ(w.screen.textAt("next call", 23, 31, 10), "599 ....  ");
       ASSERT_EQ(w.qsoCount(), 1);
       EXPECT_EQ(w.qso(1).substr(2, 5), "EA1ZZ");
       EXPECT_EQ(w.qso(1).substr(26, 10), "5995997   ");
     }},

    {"a call backspaced to nothing starts a fresh exchange", 20, "ZQ1ABC", Nothing,
     [](LoggingWorld& w) {
       BackToTheCallAfterASerial(w);
       for (int i = 0; i < 5; ++i) w.screen.key(keys::Backspace());
       w.screen.type("EA1ZZ ");
       w.line("7");
       w.end();
     },
     [](LoggingWorld& w) {
       ASSERT_EQ(w.qsoCount(), 1);
       EXPECT_EQ(w.qso(1).substr(2, 5), "EA1ZZ");
       EXPECT_EQ(w.qso(1).substr(32, 4), "7   ");
     }},

    {"a call corrected without emptying it keeps its exchange", 20, "ZQ1ABC", Nothing,
     [](LoggingWorld& w) {
       BackToTheCallAfterASerial(w);
       w.screen.key(keys::Backspace());
       w.screen.type("D");
       w.screen.enter();
       w.end();
     },
     [](LoggingWorld& w) {
       ASSERT_EQ(w.qsoCount(), 1);
       EXPECT_EQ(w.qso(1).substr(2, 5), "G3ABD");
       EXPECT_EQ(w.qso(1).substr(32, 4), "44  ");
     }},

    {"Alt+W in the serial field wipes the QSO", 20, "ZQ1ABC", Nothing,
     [](LoggingWorld& w) {
       w.call("G3ABC");
       w.screen.type("44");
       w.screen.key(keys::Alt('w'));
       w.screen.checkpoint("wiped");
       w.call("EA1ZZ");
       w.line("7");
       w.end();
     },
     [](LoggingWorld& w) {
       EXPECT_EQ(w.screen.textAt("wiped", 23, 18, 20), "............        ");
       ASSERT_EQ(w.qsoCount(), 1);
       EXPECT_EQ(w.qso(1).substr(2, 5), "EA1ZZ");
       EXPECT_EQ(w.qso(1).substr(32, 4), "7   ");
     }},

    {"F11 in the callsign field wipes the QSO", 20, "ZQ1ABC", Nothing,
     [](LoggingWorld& w) {
       w.typeCall("G3ABC");
       w.screen.key(keys::F(11));
       w.screen.checkpoint("wiped");
       w.call("DL1ABC");
       w.line("5");
       w.end();
     },
     [](LoggingWorld& w) {
       EXPECT_EQ(w.screen.textAt("wiped", 23, 18, 12), "............");
       ASSERT_EQ(w.qsoCount(), 1);
       EXPECT_EQ(w.qso(1).substr(2, 6), "DL1ABC");
     }},

    {"the insert state is on show from the first frame", 20, "ZQ1ABC",
     [](LoggingWorld& w) { w.st.tk.settings.insertMode = 1; },
     [](LoggingWorld& w) {
       w.screen.checkpoint("first frame");
       w.screen.key(keys::Insert());
       w.screen.checkpoint("toggled");
       w.end();
     },
     [](LoggingWorld& w) {
       EXPECT_EQ(w.screen.textAt("first frame", 24, 18, 3), "INS");
       EXPECT_EQ(w.screen.textAt("toggled", 24, 18, 3), "OVR");
     }},
};

// Screen texts that must not keep what an earlier text left.
const CycleCase kScreenCases[] = {
    {"a call of the own country shows no distance of the call before", 20, "DL1OWN", Nothing,
     [](LoggingWorld& w) {
       w.typeCall("G4ABC");
       w.screen.checkpoint("far");
       w.screen.esc();
       w.screen.idle(12);
       w.typeCall("DL2XX");
       w.screen.checkpoint("own country");
       w.screen.esc();
       w.end();
     },
     [](LoggingWorld& w) {
       EXPECT_EQ(w.screen.rowAt("far", 1).find(" 0 km"), std::string::npos) << w.screen.rowAt("far", 1);
       EXPECT_NE(w.screen.rowAt("own country", 1).find(" - 0 km"), std::string::npos)
           << w.screen.rowAt("own country", 1);
     }},

    {"SHOW off takes the key-diagnostics panel away", 20, "ZQ1ABC", Nothing,
     [](LoggingWorld& w) {
       w.line("SHOW");
       w.screen.type("X");
       w.screen.checkpoint("panel");
       w.screen.key(keys::Backspace());
       w.line("SHOW");
       w.screen.checkpoint("off");
       w.end();
     },
     [](LoggingWorld& w) {
       EXPECT_NE(w.screen.rowAt("panel", 5).find("Scan Code"), std::string::npos);
       for (int row = 2; row <= 9; ++row) EXPECT_EQ(w.screen.rowAt("off", row).find("Scan Code"), std::string::npos);
       EXPECT_EQ(w.screen.rowAt("off", 5).find("Code Page"), std::string::npos);
     }},
};

TEST(LoggingCycle, ScreenTexts) {
  RunCases(kScreenCases);
}

TEST(LoggingCycle, EntryKeys) {
  RunCases(kEntryKeyCases);
}

// A contest with every way of entering a QSO above, on three bands: what the
// run counted is what a fresh load of its contest file counts.
TEST(LoggingCycle, ScriptedContestScoresAsItsReload) {
  LoggingWorld w(20);
  w.load();
  w.call("ON4QQQ");  // the call corrected after the province
  w.line("3");
  w.screen.type("HT");
  w.screen.tab();
  w.typeCall("Q");
  w.screen.enter();
  w.call("W1AW");  // a foreign station with a province typed
  w.screen.type("1");
  w.screen.tab();
  w.line("LB");
  w.call("ON4LB");
  w.line("2LB");  // serial and province together
  w.call("ON4NEW");
  w.screen.type("5");
  w.screen.tab();
  w.screen.type("LG");
  w.screen.key(keys::ShiftTab());
  w.screen.esc();
  w.line("5AN");
  w.call("ON4LB");  // a dupe with its province
  w.line("3");
  w.line("LB");
  for (const char* word : {"B40", "DL1ABC", "123", "ON4QQQQ", "4", "B20", "DL1ABC", "124", "ON4LB"})
    w.line(word);  // in bursts
  w.screen.type("5");
  w.screen.tab();
  w.line("LG");  // gives way to the earlier LB
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  ASSERT_EQ(w.qsoCount(), 9);
  EXPECT_EQ(w.st.logTables.totalDupes, 1);
  EXPECT_EQ(w.st.logTables.totalPoints, 10 + 1 + 10 + 10 + 3 + 10 + 3 + 10);
  EXPECT_EQ(w.st.logTables.totalMults, 4 + 3 + 3);
  w.expectReloadMatches();
}

}  // namespace
