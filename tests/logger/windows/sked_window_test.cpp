#include "logger/windows/sked_list.h"

#include <gtest/gtest.h>

#include "logger/commands/sked_commands.h"
#include "logger/startup/startup_links.h"
#include "logger/windows/logging_hooks.h"
#include "tests/logger/support/logging_world.h"

namespace {

using testing_support::LoggingWorld;

TEST(SkedList, TypedTimesAreCompletedAndChecked) {
  struct Case {
    const char* typed;
    const char* time;
    const char* message;
    int cursor;
  } cases[] = {
      {"9", "0900", "", 0},      {"93", "9300", " Hours must be 00 - 23", 1}, {"930", "0930", "", 0},
      {"1430", "1430", "", 0},   {"2359", "2359", "", 0},                     {"2400", "2400", " Hours must be 00 - 23", 1},
      {"1260", "1260", " Minutes must be 00 - 59", 3},
      {"2460", "2460", " Minutes must be 00 - 59", 3},  // both wrong: the minutes' message stands
      {"", "", "", 0},
  };
  for (const Case& c : cases) {
    const logger::SkedTimeCheck got = logger::CompleteSkedTime(c.typed);
    EXPECT_EQ(got.time, c.time) << c.typed;
    EXPECT_EQ(got.message, c.message) << c.typed;
    EXPECT_EQ(got.cursor, c.cursor) << c.typed;
  }
}

TEST(SkedList, KeptSortedAndTheHundredFirstReplacesTheLast) {
  refdata::SkedList list;
  for (int i = 0; i < refdata::MAX_SKEDS; ++i) {
    char e[16];
    std::snprintf(e, sizeof e, "%04dK%d", 2300 - i, i);
    EXPECT_FALSE(logger::AddSked(list, e));
  }
  EXPECT_TRUE(std::is_sorted(list.entries.begin(), list.entries.end()));
  EXPECT_EQ(list.entries.back(), "2300K0");
  EXPECT_TRUE(logger::AddSked(list, "0001NEW"));
  EXPECT_EQ(list.skedCount(), refdata::MAX_SKEDS);
  EXPECT_EQ(list.entries.front(), "0001NEW");
  EXPECT_EQ(list.entries.back(), "2299K1");
}

TEST(SkedList, TheWindowStartsAtTheNextSkedAndWrapsRound) {
  refdata::SkedList list{{"0800G4ABC", "1200DL1ABC 14025", "1800W1AW"}};
  EXPECT_EQ(logger::SkedWindowLines(list, "1300", 7),
            (std::vector<std::string>{"18:00  W1AW", "08:00  G4ABC", "12:00  DL1ABC 14025"}));
  EXPECT_EQ(logger::SkedWindowLines(list, "1200", 2), (std::vector<std::string>{"12:00  DL1ABC 14025", "18:00  W1AW"}));
  EXPECT_EQ(logger::SkedWindowLines(list, "1900", 7).front(), "08:00  G4ABC");
}

// Skeds typed on the logging screen: the memo file's lines, the window,
// the alarms of the idle tick, and the list a restart loads.
TEST(Skeds, EnteredStoredSortedShownAlarmedAndReloaded) {
  LoggingWorld w(19);
  w.load();
  w.line("MEMO");
  w.line("15");
  w.line("DL1ABC 14025");
  w.line("M");
  w.line("1430");
  w.line("W1AW");
  w.screen.checkpoint("window");
  w.screen.type("G4ABC");  // F7 with a call typed: the note starts with it
  w.screen.extended(65);
  w.line("");              // no time: a reminder
  w.line("QRV 40M");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  EXPECT_EQ(w.dir.read("ZQA24.MMO"),
            "12:00 1500DL1ABC 14025\r\n"
            "12:00 1430W1AW\r\n"
            "12:00     G4ABC\xfaQRV 40M\r\n");
  EXPECT_EQ(w.st.skedList.entries, (std::vector<std::string>{"1430W1AW", "1500DL1ABC 14025"}));
  // The window of 12:00 local time: 14:30 first, bright.
  EXPECT_NE(w.screen.rowAt("window", 1).find(" Skeds and Reminders "), std::string::npos);
  EXPECT_EQ(w.screen.textAt("window", 3, 5, 11), "14:30  W1AW");
  EXPECT_EQ(w.screen.textAt("window", 4, 5, 19), "15:00  DL1ABC 14025");

  w.clock.set({2024, 3, 2, 14, 29, 10});
  logger::RunIdleTick(w.st);
  w.con.present();
  EXPECT_TRUE(w.screen.everShown(13, 1, " 14:30  W1AW "));
  w.clock.set({2024, 3, 2, 14, 59, 20});
  logger::RunIdleTick(w.st);
  w.con.present();
  EXPECT_FALSE(w.screen.everShown(13, 1, " 15:00  DL1ABC"));

  // A restart loads the skeds from the memo file, the reminder left out.
  LoggingWorld again(19);
  again.dir.write("ZQA24.MMO", w.dir.read("ZQA24.MMO"));
  logger::LoadMemoFileAtStart(again.st);
  EXPECT_EQ(again.st.skedList.entries, w.st.skedList.entries);
}

TEST(Skeds, MinusCancelsTheEntryAndTheWindowThatWouldFollow) {
  LoggingWorld w(19);
  w.load();
  w.line("M");
  w.screen.type("12");
  w.screen.type("-");
  w.screen.checkpoint("cancelled");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_EQ(w.dir.read("ZQA24.MMO"), "<missing>");
  EXPECT_EQ(w.screen.rowAt("cancelled", 1).find("Skeds"), std::string::npos);
}

// The sked entry blanks the entry line and the row below it: the empty
// callsign field and the status bar come back after it, whether the entry
// was started by F7 or by the typed command.
TEST(Skeds, TheEntryLineComesBackAfterASked) {
  for (const bool byKey : {true, false}) {
    LoggingWorld w(19);
    w.load();
    if (byKey) {
      w.screen.extended(65);
    } else {
      w.line("M");
    }
    w.line("1000");
    w.line("ON4XX 3.720");
    w.screen.checkpoint("after");
    w.end();
    ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
    EXPECT_EQ(w.dir.read("ZQA24.MMO"), "12:00 1000ON4XX 3.720\r\n");
    EXPECT_EQ(w.screen.textAt("after", 23, 18, 12), "............") << (byKey ? "F7" : "M");
    EXPECT_EQ(w.screen.textAt("after", 24, 18, 5), "OVRCW") << (byKey ? "F7" : "M");
  }
}

}  // namespace
