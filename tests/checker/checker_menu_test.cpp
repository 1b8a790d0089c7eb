#include "checker/checker_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/checker_files.h"
#include "checker/loader/contest_loader.h"
#include "checker/station_data.h"
#include "console/program_end.h"
#include "contest/contest_lock.h"
#include "platform/files.h"
#include "tests/checker/checker_world.h"

namespace checker {
namespace {

using testing_support::CheckerWorld;

std::string Fixture(const std::string& name) {
  return platform::ReadWholeFile(std::string(QMT_TEST_DATA) + "/checker/" + name).value_or("");
}

// Runs `body` until the program ends; the exit code, or -1 when it did not.
template <typename Body>
int RunToEnd(Body body) {
  try {
    body();
  } catch (const console::ProgramEnd& end) {
    return end.exitCode;
  }
  return -1;
}

// The name prompt's screen is cleared as the answer is taken, so it is read
// at the first pause of the field.
TEST(CheckerNamePrompt, TextsAndPositions) {
  CheckerWorld w;
  w.write("ZQA19.ALL", Fixture("ZQA19.ALL"));
  w.world.screen.type("ZQA19");
  w.world.screen.enter();
  std::vector<std::string> rows;
  w.onPause = [&](int64_t) {
    if (rows.empty()) {
      for (int r = 1; r <= 25; ++r) rows.push_back(w.seenRow(r));
    }
  };
  AskContestFile(w.state);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[5].substr(4, 14), "Contest Name ?");
  EXPECT_EQ(rows[7].substr(19), "Enter the name of a contest file created by QM/QMK/QMT.");
  EXPECT_EQ(rows[9].substr(19), "END to quit");
  EXPECT_EQ(rows[15].substr(4, 10), "To change ");
  EXPECT_EQ(w.state.files.all, "ZQA19.ALL");
  EXPECT_EQ(w.state.log.qsoCount, 5);
}

// The answer is echoed without its blanks over the field's dots: a
// one-letter name leaves none of them behind.
TEST(CheckerNamePrompt, BlanksAreRemovedAndTheConfiguredNameIsOffered) {
  struct Case {
    std::string typed, name, echo;
  };
  for (const Case& c : std::vector<Case>{{"MY TEST", "MYTEST", "MYTEST     "}, {"Z", "Z", "Z       "}}) {
    CheckerWorld w;
    w.write(c.name + ".ALL", Fixture("ZQA19.ALL"));
    w.world.screen.type(c.typed);
    w.world.screen.enter();
    AskContestFile(w.state);
    EXPECT_EQ(w.state.files.contestName, c.name);
    EXPECT_EQ(w.text(6, 20, static_cast<int>(c.echo.size())), c.echo) << c.typed;
  }

  CheckerWorld c;
  c.write("ZQA20.ALL", Fixture("ZQA20.ALL"));
  c.state.tk.settings.qmContest = "ZQA20";
  c.world.screen.enter();
  AskContestFile(c.state);
  EXPECT_EQ(c.state.log.header.contestType, 20);
}

TEST(CheckerNamePrompt, MissingFileAndUnsafeNamesAskAgain) {
  CheckerWorld w;
  w.write("ZQA19.ALL", Fixture("ZQA19.ALL"));
  std::vector<std::string> messages;
  w.onPause = [&](int64_t ms) {
    if (ms == 3000) messages.push_back(w.seenRow(6).substr(30));
  };
  // A refused name stays in the field for the next try: rub it out first.
  auto rubOut = [&](int n) {
    for (int i = 0; i < n; ++i) w.world.screen.key(platform::CharKey(8));
  };
  w.world.screen.type("FIN");  // a contest name here, not a quit word
  w.world.screen.enter();
  rubOut(3);
  w.world.screen.type("../X");
  w.world.screen.enter();
  rubOut(4);
  w.world.screen.type("ZQA19");
  w.world.screen.enter();
  AskContestFile(w.state);
  ASSERT_GE(messages.size(), 2u);  // the load that follows reports the missing DXCC.CTY
  EXPECT_EQ(messages[0], "The contest file FIN cannot be found.");
  EXPECT_EQ(messages[1], "Use 1 to 8 letters, digits, _ or - only");
  EXPECT_EQ(w.state.files.contestName, "ZQA19");
}

// The checker reads a contest only beside other readers: a logger that has
// it open is still writing it. The name is asked again, and goes through
// once the logger has let go.
TEST(CheckerNamePrompt, AContestALoggerHasOpenIsRefusedUntilItLetsGo) {
  CheckerWorld w;
  w.write("ZQA19.ALL", Fixture("ZQA19.ALL"));
  contest::ContestFileLocks logger;
  ASSERT_EQ(contest::LockContestFiles(logger, w.dir.path(), "ZQA19.ALL", "ZQA19.AUD", platform::LockKind::kExclusive),
            std::nullopt);
  std::vector<std::string> messages;
  w.onPause = [&](int64_t ms) {
    if (ms != 3000) return;
    messages.push_back(w.seenRow(6).substr(30));
    logger = contest::ContestFileLocks{};  // the operator closes the logger
  };
  w.world.screen.type("ZQA19");
  w.world.screen.enter();
  w.world.screen.enter();  // the refused name is still in the field
  AskContestFile(w.state);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "ZQA19.ALL is open in another program.");
  EXPECT_EQ(w.state.log.qsoCount, 5);
  // Now the checker reads it, and a logger is refused in turn.
  EXPECT_EQ(w.state.locks.contestFile.kind(), platform::LockKind::kShared);
  EXPECT_EQ(contest::LockContestFiles(logger, w.dir.path(), "ZQA19.ALL", "ZQA19.AUD", platform::LockKind::kExclusive),
            "ZQA19.ALL");
}

// A contest file whose name has another case on disk is read and locked
// under that name.
TEST(CheckerNamePrompt, AFileNamedInLowerCaseIsOpenedAndLocked) {
  CheckerWorld w;
  w.write("zqa19.all", Fixture("ZQA19.ALL"));
  w.world.screen.type("ZQA19");
  w.world.screen.enter();
  AskContestFile(w.state);
  EXPECT_EQ(w.state.log.qsoCount, 5);
  EXPECT_TRUE(w.state.locks.contestFile.held());
}

TEST(CheckerNamePrompt, EndQuitsAtOnce) {
  for (std::string word : {"END", "QUIT"}) {
    CheckerWorld w;
    w.world.screen.type(word);
    w.world.screen.enter();
    EXPECT_EQ(RunToEnd([&] { AskContestFile(w.state); }), 0) << word;
  }
}

void LoadFixture(CheckerWorld& w, const std::string& name) {
  w.write(name + ".ALL", Fixture(name + ".ALL"));
  w.state.files = BuildCheckerFileSet(name);
  LoadContestFile(w.state);
}

TEST(CheckerMenu, TextsAndPositions) {
  CheckerWorld w;
  LoadFixture(w, "ZQA19");
  DrawCheckerTitle(w.state);
  DrawMainMenu(w.state);
  EXPECT_EQ(w.text(10, 17, 11), "END to quit");
  EXPECT_EQ(w.world.attr(10, 17), platform::MakeAttribute(14, w.state.tk.window.windowColour));
  struct Row {
    int row, col;
    std::string text;
    std::string file;
  };
  const std::vector<Row> rows = {
      {8, 31, "1   Cabrillo Log", "ZQA19.LOG"},
      {9, 31, "2   Edit .ALL File", "ZQA19.ALL"},
      {10, 31, "3   Multiplier Summary", "ZQA19.MUL"},
      {11, 31, "4   Dupe Sheets", "ZQA19.DUP"},
      {12, 31, "5   Print File", "ZQA19.PRT"},
      {13, 31, "6   Export Log as ADIF", "ZQA19.ADI"},
      {14, 31, "7   Export Log as Text", "ZQA19.CSV"},
      {15, 31, "8   QSO Rate Analysis", "ZQA19.RTE"},
      {16, 31, "9   Restore .ALL file from .AUD Audit file", ""},
      {18, 30, "10   Quit ", ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(w.text(r.row, r.col, static_cast<int>(r.text.size())), r.text) << r.row;
    EXPECT_EQ(w.world.attr(r.row, r.col), platform::MakeAttribute(14, w.state.tk.window.windowColour)) << r.row;
    if (!r.file.empty()) {
      EXPECT_EQ(w.text(r.row, 56, 9), r.file) << r.row;
    }
  }
}

TEST(CheckerMenu, PromptPosition) {
  CheckerWorld w;
  LoadFixture(w, "ZQA19");
  w.world.screen.type("5");
  w.world.screen.enter();
  // The print file's questions: all bands, no serial sent, no other data.
  for (const char* answer : {"Y", "N", ""}) {
    w.world.screen.type(answer);
    w.world.screen.enter();
  }
  RunMainMenu(w.state);
  EXPECT_EQ(w.text(8, 5, 19), "Select Option 1-10 ");
  EXPECT_EQ(w.text(8, 25, 1), "5");
}

TEST(CheckerMenu, Answers) {
  struct Case {
    std::string answer;
    int endCode;  // -1: the pass returns to the menu
    int beeps;
    int keyTestMode;
    std::string cabrilloKeys = "";  // what option 1 (or 99) is answered with
  };
  // Option 99 asks first and "N" leaves it. Option 1 first shows its help
  // until a key; "CAB" stops there, "1" goes on
  // to the contest name, where END leaves the dialogue.
  const std::vector<Case> cases = {
      {"3", -1, 0, 0},  {"99", -1, 0, 0, "N\r"}, {"11", -1, 1, 0},          {"W", -1, 1, 0},
      {"SHX", -1, 0, 1}, {"SH", -1, 0, 1}, {"CAB", -1, 0, 0, " "}, {"1", -1, 0, 0, " \x1b" "END\r"},
      {"9", -1, 0, 0},
  };
  for (const Case& c : cases) {
    CheckerWorld w;
    LoadFixture(w, "ZQA19");
    w.world.screen.type(c.answer);
    w.world.screen.enter();
    w.world.screen.type(c.cabrilloKeys);
    size_t beepsBefore = w.world.tones.messageBeeps.size();
    EXPECT_EQ(RunToEnd([&] { RunMainMenu(w.state); }), c.endCode) << c.answer;
    EXPECT_EQ(static_cast<int>(w.world.tones.messageBeeps.size() - beepsBefore), c.beeps) << c.answer;
    EXPECT_EQ(w.state.tk.fieldInput.keyTestMode, c.keyTestMode) << c.answer;
    EXPECT_FALSE(w.state.menu.cabAnswerMark) << c.answer;
  }
}

// The key panel of "SH" is drawn over the title and the menu; switched off,
// it leaves them as they were.
TEST(CheckerMenu, KeyPanelSwitchedOffGivesTheMenuBack) {
  CheckerWorld w;
  LoadFixture(w, "ZQA19");
  DrawCheckerTitle(w.state);
  DrawMainMenu(w.state);
  for (int pass = 0; pass < 2; ++pass) {
    w.world.screen.type("SH");
    w.world.screen.enter();
    RunMainMenu(w.state);
  }
  EXPECT_EQ(w.state.tk.fieldInput.keyTestMode, 0);
  for (int row = 2; row <= 10; ++row) {
    EXPECT_EQ(w.text(row, 1, 80).find("QM Sees"), std::string::npos) << row;
  }
  EXPECT_EQ(w.text(2, 22, 22), "   QMCHECK by QQ9QQ  V");
  EXPECT_EQ(w.text(8, 31, 16), "1   Cabrillo Log");
  EXPECT_EQ(w.text(9, 31, 18), "2   Edit .ALL File");
}

TEST(CheckerMenu, QuitWordsShowTheClosingScreens) {
  // "QUIT" is one of the words too, but the three-character field never
  // delivers it.
  for (std::string answer : {"END", "FIN", "0", "10"}) {
    CheckerWorld w;
    LoadFixture(w, "ZQA19");
    w.state.tk.edition.contestName = "ZQA19";
    w.world.screen.type(answer);
    w.world.screen.enter();
    std::string notes;
    std::string prompt;
    w.onPause = [&](int64_t) {
      std::string row5 = w.seenRow(5);
      if (row5.find("To submit your entry") != std::string::npos && w.world.screen.pendingKeys() == 0) {
        notes = row5;
        w.world.screen.type(" ");
      }
      if (!notes.empty() && row5.empty() && w.seenRow(25).find("Press any key") != std::string::npos &&
          w.world.screen.pendingKeys() == 0) {
        prompt = w.seenRow(25);
        w.world.screen.type(" ");
      }
    };
    EXPECT_EQ(RunToEnd([&] { RunMainMenu(w.state); }), 0) << answer;
    EXPECT_NE(notes.find("rename your ZQA19.LOG file to"), std::string::npos) << answer << notes;
    EXPECT_NE(prompt.find("Press any key to close this window."), std::string::npos) << answer;
  }
}

TEST(CheckerMenu, SprintLogsCannotBeEdited) {
  CheckerWorld w;
  LoadFixture(w, "ZQA19");
  w.state.log.header.contestType = kTypeSprint;
  w.world.screen.type("2");
  w.world.screen.enter();
  RunMainMenu(w.state);
  EXPECT_EQ(w.text(6, 31, 26), "Not implemented for Sprint");
  EXPECT_EQ(w.world.tones.messageBeeps.size(), 1u);
}

TEST(CheckerMenu, OptionsOnAnEmptyLogSayNothingToDo) {
  CheckerWorld w;
  std::string header;
  for (int i = 0; i < 12; ++i) header += std::string(53, ' ') + "^\r\n";
  header.replace(0, 4, "  19");
  w.write("EMPTY.ALL", header);
  w.state.files = BuildCheckerFileSet("EMPTY");
  LoadContestFile(w.state);
  ASSERT_EQ(w.state.log.qsoCount, 0);
  w.world.screen.type("4");
  w.world.screen.enter();
  std::string shown;
  w.onPause = [&](int64_t ms) {
    if (ms == 2000) shown = w.seenText(6, 31, 30);
  };
  RunMainMenu(w.state);
  EXPECT_EQ(shown, "No QSOs logged - Nothing to do");
}

}  // namespace
}  // namespace checker

namespace checker {
namespace {

TEST(RunCheckerStartUp, ConfigurationKeyMapBorderAndTheConfiguredContest) {
  CheckerWorld w;
  w.write("ZQA20.ALL", Fixture("ZQA20.ALL"));
  w.write("QM.INI", "QM_CONTEST  =ZQA20\r\nQM_BORDER   =2\r\nQM_NAME     =Dee Ex\r\nQM_CLUB     =Far Club\r\n");
  w.write("QM.MAP", "a b\r\nxy\r\n");
  w.world.screen.enter();  // the configured name is offered
  w.world.screen.type("10");
  w.world.screen.enter();
  bool menuSeen = false;
  w.onPause = [&](int64_t) {
    if (w.seenText(8 + 2, 31 + 2, 16) == "1   Cabrillo Log") menuSeen = true;
    bool closing = w.seenRow(25 + 2).find("Press any key to close this window.") != std::string::npos;
    if (closing && w.world.screen.pendingKeys() == 0) w.world.screen.type(" ");
  };
  int code = -1;
  try {
    RunChecker(w.state);
  } catch (const console::ProgramEnd& end) {
    code = end.exitCode;
  }
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(menuSeen);
  EXPECT_EQ(w.state.tk.keyMapTable, (std::vector<std::string>{"ab", "xy"}));
  EXPECT_EQ(w.state.tk.screenRowOffset, 2);
  EXPECT_EQ(w.world.con.rows(), 29);
  EXPECT_EQ(w.world.con.cols(), 84);
  EXPECT_EQ(w.state.files.contestName, "ZQA20");
  EXPECT_EQ(w.state.log.header.contestType, 20);
  EXPECT_EQ(w.state.station.name, "Dee Ex");
  EXPECT_EQ(w.state.station.club, "Far Club");
}

}  // namespace
}  // namespace checker
