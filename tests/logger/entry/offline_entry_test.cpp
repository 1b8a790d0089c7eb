#include "logger/entry/offline_entry.h"

#include <gtest/gtest.h>

#include "tests/logger/support/logging_world.h"

namespace {

using logger::OfflineTimeKind;
using testing_support::ExpectedQso;
using testing_support::LoggingWorld;

TEST(OfflineEntry, LogDatesNeedDigitsSeparatorsAndRealDaysAndMonths) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"12/03/08", true}, {"12-03-08", true}, {"31-12-99", true}, {"01/01/00", true},
      {"12.03.08", false}, {"32-01-08", false}, {"00-01-08", false}, {"15-13-08", false},
      {"15-00-08", false}, {"12-03-0", false},  {"1A-03-08", false}, {"12-03-0X", false},
      {"12-3/-08", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(logger::IsLogDate(c.text), c.ok) << c.text;
}

TEST(OfflineEntry, TimesAsHhmmOrMinutesWithinTheHour) {
  logger::OfflineEntryState s;
  struct Step {
    const char* typed;
    OfflineTimeKind kind;
    const char* hour;
    const char* minute;
    const char* message;
  } steps[] = {
      {"", OfflineTimeKind::kAgain, "", "", ""},  // no time yet: asked again
      {"35", OfflineTimeKind::kAgain, "", "", " Hour Needed - HHMM "},
      {"143", OfflineTimeKind::kAgain, "", "", " Enter as MM or HHMM"},
      {"2460", OfflineTimeKind::kAgain, "", "", ""},
      {"1460", OfflineTimeKind::kAgain, "", "", ""},
      {"1432", OfflineTimeKind::kAccepted, "14", "32", ""},
      {"35", OfflineTimeKind::kAccepted, "14", "35", ""},
      {"30", OfflineTimeKind::kAgain, "14", "35", " Hour Needed - HHMM "},
      {"75", OfflineTimeKind::kAgain, "14", "35", ""},  // minutes are checked in the short form too
      {"", OfflineTimeKind::kAccepted, "14", "35", ""},  // the previous time again
      {"B20", OfflineTimeKind::kWord, "14", "35", ""},
      {"2359", OfflineTimeKind::kAccepted, "23", "59", ""},
      {"0005", OfflineTimeKind::kNewDay, "00", "59", ""},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.typed);
    const logger::OfflineTimeAnswer a = logger::TakeOfflineTime(s, st.typed);
    EXPECT_EQ(a.kind, st.kind);
    EXPECT_EQ(a.message, st.message);
    EXPECT_EQ(a.beep, st.kind == OfflineTimeKind::kAgain && std::string(st.typed) != "");
    EXPECT_EQ(s.offlineHour, st.hour);
    EXPECT_EQ(s.offlineMinute, st.minute);
  }
}

// The paper log: OFFLINE, a refused and an accepted log date, QSOs with
// typed times, and midnight, after which the date is asked again.
TEST(OfflineEntry, PaperLogQsosTakeTheLogDateAndTypedTimes) {
  LoggingWorld w(19);
  w.load();
  w.line("OFFLINE");
  w.line("32-01-08");  // refused
  w.screen.checkpoint("date asked");
  w.line("12/03/08");
  w.line("2358");
  w.call("DL1ABC");
  w.line("1");
  w.line("59");
  w.call("F5XYZ");
  w.line("2");
  w.line("0005");  // past midnight: the date again
  w.screen.checkpoint("new day");
  w.line("13/03/08");
  w.line("0005");
  w.call("G4ABC");
  w.line("3");
  w.line("B20");  // a band word at the time prompt
  w.line("0010");
  w.call("W1AW");
  w.line("4");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  EXPECT_EQ(w.screen.textAt("date asked", 15, 22, 24), "Date for Log (DD-MM-YY) ");
  EXPECT_EQ(w.screen.textAt("new day", 15, 22, 24), "Date for Log (DD-MM-YY) ");
  ASSERT_EQ(w.qsoCount(), 4);
  const std::string all = w.contestFile();
  auto dateTime = [&](int n) {
    return all.substr(static_cast<size_t>(contest::RecordOffset(contest::QsoRecordNumber(n))) + 14, 12);
  };
  EXPECT_EQ(dateTime(1), "120308235800");
  EXPECT_EQ(dateTime(2), "120308235900");
  EXPECT_EQ(dateTime(3), "130308000500");
  EXPECT_EQ(dateTime(4), "130308001000");
  EXPECT_EQ(w.qso(4).substr(0, 2), "03");  // logged on 20 m
}

// The short words the time prompt hands on are the callsign field's own:
// ON goes back to real-time logging and QUIT ends the logger; neither is
// taken as a call.
TEST(OfflineEntry, ShortWordsAtTheTimePromptAreCommands) {
  struct Case {
    const char* word;
    int onlineMode;  // after the word
  } cases[] = {{"ON", 1}, {"QUIT", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    LoggingWorld w(19);
    w.load();
    w.line("OFFLINE");
    w.line("12/03/08");
    w.line(c.word);
    w.end();
    ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
    EXPECT_EQ(w.qsoCount(), 0);
    EXPECT_EQ(w.st.tk.settings.onlineMode, c.onlineMode);
    EXPECT_FALSE(w.screen.everShown(23, 18, std::string(c.word) + "."));
  }
}

}  // namespace
