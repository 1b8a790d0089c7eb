#include "logger/startup/contest_choice.h"

#include <gtest/gtest.h>

#include "contest/contest_file.h"
#include "platform/test_files.h"
#include "tests/logger/support/startup_screen_fixture.h"
#include "logger/shared_names.h"

namespace {

using namespace logger;
using testing_support::StartupScreen;

std::string Line(std::string_view text) { return RecordText(text) + "\r\n"; }

TEST(ContestName, FromTheCommandLine) {
  struct Case {
    std::string commandLine, name;
  };
  const Case cases[] = {
      {"", ""},
      {"zqa24", "ZQA24"},
      {"\"zq a24test\"", "ZQA24TES"},
      {"  \"My Contest 2024\"  ", "MYCONTES"},
      {"../../etc", "../../ET"},
  };
  for (const auto& c : cases) EXPECT_EQ(ContestNameFromCommandLine(c.commandLine), c.name) << c.commandLine;
}

TEST(ContestName, OnlyPlainNamesThatAreNotTheProgramsOwn) {
  struct Case {
    std::string name;
    ContestNameVerdict verdict;
  };
  const Case cases[] = {
      {"ZQA24", ContestNameVerdict::kAccepted},   {"ZQA_SSB-", ContestNameVerdict::kAccepted},
      {"../X", ContestNameVerdict::kUnsafe},      {"A.B", ContestNameVerdict::kUnsafe},
      {"C:X", ContestNameVerdict::kUnsafe},       {"A\\B", ContestNameVerdict::kUnsafe},
      {"", ContestNameVerdict::kUnsafe},          {"HELP", ContestNameVerdict::kReserved},
      {"QM", ContestNameVerdict::kReserved},      {"QMCONFIG", ContestNameVerdict::kReserved},
      {"MASTER", ContestNameVerdict::kReserved},  {"DXCC", ContestNameVerdict::kReserved},
      {"CQWW", ContestNameVerdict::kReserved},    {"ZQA", ContestNameVerdict::kReserved},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckContestName(c.name), c.verdict) << c.name;
}

TEST(ContestFileLines, EveryLineFiftyFourBytesAndCrLfWithAllHeaderRecords) {
  const std::string good = NewContestFileBytes(ENTRANT_ON);
  std::string lfOnly = good;
  lfOnly.erase(56 * 3 + 54, 1);  // the CR of line 4
  struct Case {
    std::string name, bytes;
    bool ok;
    int line, length;
    bool missingCrLf;
  };
  const Case cases[] = {
      {"new file", good, true, 0, 0, false},
      {"with QSOs", good + Line("QSO1") + Line("QSO2"), true, 0, 0, false},
      {"53 bytes", good + Line("QSO1") + std::string(53, 'X') + "\r\n", false, 14, 53, false},
      {"55 bytes", std::string(55, 'X') + "\r\n" + good.substr(56), false, 1, 55, false},
      {"line feed only", lfOnly, false, 4, 54, true},
      {"last line cut", good + std::string(54, 'Q'), false, 13, 54, true},
      {"eleven lines", good.substr(0, 56 * 11), false, 12, 0, false},
      {"four lines", good.substr(0, 56 * 4), false, 5, 0, false},
      {"empty", "", false, 1, 0, false},
  };
  for (const auto& c : cases) {
    LineCheck r = CheckContestFileLines(c.bytes);
    EXPECT_EQ(r.ok, c.ok) << c.name;
    if (c.ok) continue;
    EXPECT_EQ(r.lineNumber, c.line) << c.name;
    EXPECT_EQ(r.length, c.length) << c.name;
    EXPECT_EQ(r.missingCrLf, c.missingCrLf) << c.name;
  }
}

TEST(ContestType, RefusedTypesNameTheirProgram) {
  EXPECT_EQ(ProgramForContestType(16), "QMR");
  EXPECT_EQ(ProgramForContestType(15), "QMK");
  EXPECT_EQ(ProgramForContestType(3), "QM");
  EXPECT_EQ(ProgramForContestType(0), "QM");
  EXPECT_EQ(ProgramForContestType(17), "");
  EXPECT_EQ(ProgramForContestType(23), "");
}

struct ChooseContest : StartupScreen {
  Outcome choose() { return run([](LoggerState& s) { ChooseContestFile(s); }); }
  void configureStation() {
    st.tk.settings.configCall = "ZQ1ABC";
    st.tk.settings.operatorName = "Ann Operator";
    st.tk.settings.addressLine = {"1 High Street", "Lowtown", "North", "ZQ-1234", "Zedland"};
  }
  // A complete file of the given type with one QSO.
  std::string completeFile(int type) {
    LogStatus s;
    s.contestType = type;
    std::string bytes = Line(FormatLogStatusRecord(s));
    const char* values[] = {"ZQ1ABC", "Ann Operator", "1 High Street", "Lowtown", "North", "ZQ-1234", "Zedland", "CW", "AN", "", ""};
    for (const char* v : values) bytes += Line(MarkHeaderRecord(v));
    return bytes + Line("01ZQ2XYZ");
  }
};

TEST_F(ChooseContest, NewHomeEntrantFileIsCreatedAndFilledFromTheForm) {
  configureStation();
  screen.type("zqa24");
  screen.enter();
  screen.type("1");
  screen.enter();
  screen.type("s");  // the form stops at the empty mode field ...
  screen.enter();
  screen.type("an");  // ... and at the empty province field
  screen.enter();
  screen.enter();  // Continue? Y
  ASSERT_EQ(choose(), kReturned);

  EXPECT_TRUE(shown(6, 5, "Contest Name   "));
  EXPECT_TRUE(shown(7, 32, "END to quit "));
  EXPECT_TRUE(shown(6, 32, "Esc to clear "));
  EXPECT_TRUE(shown(10, 13, "Choose a name for a new file - for example ZQASSB09"));
  EXPECT_TRUE(shown(11, 13, "or enter the name of an QMT contest file to reload it."));
  EXPECT_TRUE(shown(16, 5, "To change the size of this window, open the menu of your terminal,"));
  EXPECT_TRUE(shown(18, 5, "Save the profile to keep your new settings."));
  EXPECT_TRUE(shown(8, 32, "1 = ON Entrants"));
  EXPECT_TRUE(shown(9, 32, "2 = DX Entrants"));
  EXPECT_TRUE(shown(9, 5, "Contest Type "));
  EXPECT_TRUE(shown(3, 23, "ON Entrants"));
  EXPECT_TRUE(shown(6, 48, "Creating new file"));
  EXPECT_TRUE(shown(8, 5, "Callsign"));
  EXPECT_TRUE(shown(8, 20, "ZQ1ABC"));
  EXPECT_TRUE(shown(16, 20, "Zedland"));
  EXPECT_TRUE(shown(8, 48, "SSB or CW "));
  EXPECT_TRUE(shown(12, 48, "Province"));
  EXPECT_TRUE(shown(19, 61, "Continue?"));

  std::string expected = Line("  19         0         0         0     0        V14.22");
  const char* values[] = {"ZQ1ABC", "Ann Operator", "1 High Street", "Lowtown", "North", "ZQ-1234", "Zedland", "SSB", "AN", "", ""};
  for (const char* v : values) expected += Line(MarkHeaderRecord(v));
  EXPECT_EQ(fileBytes("ZQA24.ALL"), expected);
  EXPECT_EQ(st.contest.contestName, "ZQA24");
  EXPECT_EQ(st.contest.status.contestType, ENTRANT_ON);
  EXPECT_TRUE(st.contest.newFile);
  EXPECT_EQ(st.modeText, "SSB");
}

TEST_F(ChooseContest, NewDxEntrantFileHasNoProvinceField) {
  configureStation();
  screen.type("zqadx");
  screen.enter();
  screen.type("2");
  screen.enter();
  screen.type("c");
  screen.enter();
  screen.enter();
  ASSERT_EQ(choose(), kReturned);
  EXPECT_TRUE(shown(3, 23, "DX Entrants"));
  EXPECT_FALSE(shown(12, 48, "Province"));
  EXPECT_FALSE(shown(6, 48, "Information below is required"));
  std::string bytes = fileBytes("ZQADX.ALL");
  ASSERT_EQ(bytes.size(), 672u);
  EXPECT_EQ(bytes.substr(0, 4), "  20");
  EXPECT_EQ(bytes.substr(RecordOffset(9), 56), Line(MarkHeaderRecord("CW")));
  EXPECT_EQ(bytes.substr(RecordOffset(10), 56), Line(MarkHeaderRecord("")));
}

TEST_F(ChooseContest, ContestTypeOtherThanOneOrTwoIsRefusedAndEndQuitsWithoutAFile) {
  screen.type("zqa24");
  screen.enter();
  screen.type("3");
  screen.enter();
  screen.type("END");
  screen.enter();
  EXPECT_EQ(choose(), kEnded);
  EXPECT_TRUE(shown(25, 1, "    Enter 1 or 2 only, or END to quit.   "));
  EXPECT_FALSE(platform::FileExists(dir.file("ZQA24.ALL")));
  EXPECT_EQ(tones.calls.size(), 2u);  // one beep
}

// A valid name that cannot be created is never blamed on its characters.
TEST(ChooseContestFaults, ANewFileThatCannotBeCreatedSaysWhy) {
  struct Case {
    const char* what;
    bool directoryGone;  // root writes any directory whatever its mode: one that is not there cannot be written either
    const char* why;
  };
  const Case cases[] = {
      {"unwritable directory", true, "This directory cannot be written - check its permissions."},
      {"full disk", false, "The disk is full."},
  };
  struct Run : ChooseContest {
    void TestBody() override {}
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run r;
    if (c.directoryGone) r.st.workDir = r.dir.file("gone");
    platform::FaultyFileBackend disk;
    if (!c.directoryGone) disk.plan({platform::FileFault::kNoSpace, 1, 0, true});
    r.st.tk.fileBackend = &disk;
    r.screen.type("zqa24");
    r.screen.enter();
    r.screen.type("1");
    r.screen.enter();
    EXPECT_EQ(r.choose(), StartupScreen::kEnded);
    EXPECT_TRUE(r.shown(12, 10, "Cannot create ZQA24.ALL"));
    EXPECT_TRUE(r.shown(13, 10, c.why));
    EXPECT_FALSE(r.shown(13, 10, "You've used an illegal character in its name."));
    EXPECT_FALSE(platform::PathExists(r.dir.file("ZQA24.ALL")));
  }
}

TEST_F(ChooseContest, CommandLineNameSkipsThePrompt) {
  st.commandLine = "\"zq a24test\"";
  EXPECT_EQ(choose(), kWaitingForKeys);  // at the contest type
  EXPECT_TRUE(shown(6, 20, "ZQA24TES"));
  EXPECT_EQ(now(9, 5, 13), "Contest Type ");
  EXPECT_EQ(st.contest.contestFileName, "ZQA24TES.ALL");
}

TEST_F(ChooseContest, FormFromACommandLineNameLeavesNoPromptTextBehind) {
  configureStation();
  writeFile("ZQA24.ALL", completeFile(ENTRANT_ON));
  st.commandLine = "zqa24";
  screen.enter();  // Continue? Y
  ASSERT_EQ(choose(), kReturned);
  EXPECT_EQ(now(10, 5, 4), "Name");
  EXPECT_EQ(now(10, 32, 40), std::string(40, ' '));  // "... for example ZQASSB09"
  EXPECT_EQ(now(11, 2, 78), std::string(78, ' '));   // "or enter the name ..."
  EXPECT_EQ(now(17, 2, 78), std::string(78, ' '));   // the window-size hint
  EXPECT_EQ(now(6, 32, 13), std::string(13, ' '));   // "Esc to clear"
  EXPECT_EQ(now(6, 20, 5), "ZQA24");
}

TEST_F(ChooseContest, NameClashShowsTheMessageAndAsksAgain) {
  writeFile("ZQA24.MLT", "x\r\n");
  st.commandLine = "zqa24";
  screen.type("zqa24");
  screen.enter();
  EXPECT_EQ(choose(), kWaitingForKeys);
  EXPECT_TRUE(shown(24, 2, "This name clashes with another reference or log file."));
  EXPECT_TRUE(shown(25, 2, "Please choose a different name."));
  // Once from the command line, once typed: each held for 7 s.
  EXPECT_GE(clock.totalSleptMs(), 14000);
  EXPECT_EQ(now(24, 2, 20), std::string(20, ' '));
  EXPECT_FALSE(platform::FileExists(dir.file("ZQA24.ALL")));
}

TEST_F(ChooseContest, NamesThatCouldLeaveTheDirectoryAreRefused) {
  st.commandLine = "../../x";
  screen.type("..\\QM");
  screen.enter();
  screen.type("help");
  screen.enter();
  EXPECT_EQ(choose(), kWaitingForKeys);
  EXPECT_TRUE(shown(24, 2, "A contest name has 1 to 8 letters, digits, _ or - only."));
  EXPECT_TRUE(shown(24, 2, "This name clashes with another reference or log file."));
  EXPECT_EQ(platform::ListFiles(dir.path(), "*").size(), 3u);  // the reference files only
  EXPECT_TRUE(st.contest.contestFileName.empty());
}

TEST_F(ChooseContest, QuitWordAtTheNamePromptEndsWithoutAFile) {
  screen.type("quit");
  screen.enter();
  EXPECT_EQ(choose(), kEnded);
  EXPECT_EQ(platform::ListFiles(dir.path(), "*").size(), 3u);  // the reference files only
}

TEST_F(ChooseContest, ShortLineStopsTheProgramWithTheRuler) {
  std::string bytes = NewContestFileBytes(ENTRANT_ON) + Line("QSO1") + std::string(53, 'X') + "\r\n";
  writeFile("ZQA24.ALL", bytes);
  screen.type("zqa24");
  screen.enter();
  screen.enter();  // "Press any key to exit"
  EXPECT_EQ(choose(), kEnded);
  EXPECT_TRUE(shown(9, 2, "Record 14 in ZQA24.ALL is 53 characters long - it should be 54 "));
  EXPECT_TRUE(shown(12, 7, "[" + std::string(53, 'X') + "]"));
  EXPECT_TRUE(shown(14, 7, "[.........1.........2.........3.........4.........5....]"));
  EXPECT_TRUE(shown(17, 2, "Cannot continue until this is fixed - with Notepad or another text editor."));
  EXPECT_TRUE(shown(22, 2, "Press any key to exit "));
  EXPECT_FALSE(shown(15, 7, "The line does not end in CR LF."));
  EXPECT_EQ(fileBytes("ZQA24.ALL"), bytes);
}

TEST_F(ChooseContest, LineWithoutCrAndMissingHeaderRecordsAreReported) {
  std::string lfOnly = NewContestFileBytes(ENTRANT_ON);
  lfOnly.erase(56 * 2 + 54, 1);
  writeFile("LF.ALL", lfOnly);
  screen.type("lf");
  screen.enter();
  screen.enter();
  EXPECT_EQ(choose(), kEnded);
  EXPECT_TRUE(shown(9, 2, "Record 3 in LF.ALL is 54 characters long - it should be 54 "));
  EXPECT_TRUE(shown(15, 7, "The line does not end in CR LF."));
}

TEST_F(ChooseContest, TruncatedHeaderReportsTheFirstMissingRecord) {
  writeFile("CUT.ALL", NewContestFileBytes(ENTRANT_ON).substr(0, 56 * 4));
  screen.type("cut");
  screen.enter();
  screen.enter();
  EXPECT_EQ(choose(), kEnded);
  EXPECT_TRUE(shown(9, 2, "Record 5 in CUT.ALL is 0 characters long - it should be 54 "));
}

TEST_F(ChooseContest, TypeSixteenIsRefusedWithQmr) {
  LogStatus s;
  s.contestType = 16;
  writeFile("OLD.ALL", Line(FormatLogStatusRecord(s)) + NewContestFileBytes(ENTRANT_ON).substr(56));
  screen.type("old");
  screen.enter();
  EXPECT_EQ(choose(), kEnded);
  EXPECT_TRUE(shown(12, 1, "Please try again with QMR"));
  EXPECT_GE(clock.totalSleptMs(), 5000);
}

TEST_F(ChooseContest, TypeTwentyOneIsAccepted) {
  writeFile("OTHER.ALL", completeFile(21));
  screen.type("other");
  screen.enter();
  EXPECT_EQ(choose(), kWaitingForKeys);
  EXPECT_EQ(st.contest.status.contestType, 21);
  EXPECT_EQ(now(3, 23, 11), "DX Entrants");
}

TEST_F(ChooseContest, ReloadOfACompleteFileRunsStraightToContinue) {
  configureStation();
  writeFile("ZQA24.ALL", completeFile(ENTRANT_ON));
  screen.type("ZQA24");
  screen.enter();
  EXPECT_EQ(choose(), kWaitingForKeys);
  EXPECT_EQ(now(19, 61, 9), "Continue?");
  EXPECT_EQ(now(19, 71, 1), "Y");
  EXPECT_EQ(now(8, 59, 2), "CW");
  EXPECT_EQ(now(12, 59, 2), "AN");
  EXPECT_TRUE(tones.calls.empty());
  EXPECT_FALSE(st.contest.newFile);
}

TEST_F(ChooseContest, AnsweringNoStartsAgainAtTheCallsignWithoutAutoAdvance) {
  configureStation();
  writeFile("ZQA24.ALL", completeFile(ENTRANT_ON));
  screen.type("ZQA24");
  screen.enter();
  screen.type("\bN");
  screen.enter();
  EXPECT_EQ(choose(), kWaitingForKeys);
  EXPECT_EQ(now(19, 61, 19), std::string(19, ' '));
  EXPECT_EQ(screen.shownCursor().row, 7);  // in the callsign field, row 8
  EXPECT_EQ(screen.shownCursor().col, 19 + 6);
}

}  // namespace

namespace {

TEST_F(ChooseContest, ConfiguredDefaultNameStartsTheField) {
  st.tk.settings.qmtContest = "zqa23";
  EXPECT_EQ(choose(), kWaitingForKeys);
  EXPECT_EQ(now(6, 20, 5), "ZQA23");
}

}  // namespace
