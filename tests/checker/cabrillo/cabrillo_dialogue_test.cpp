#include "checker/cabrillo/cabrillo_dialogue.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "checker/checker_files.h"
#include "checker/checker_menu.h"
#include "checker/loader/contest_loader.h"
#include "console/program_end.h"
#include "platform/files.h"
#include "platform/terminal/test_console.h"
#include "tests/checker/checker_world.h"
#include "tests/console/field/field_keys.h"

namespace checker {
namespace {

using platform::KeyEvent;
using testing_support::CheckerWorld;
namespace keys = testing_support::keys;

// What the dialogue must show before the entrant answers, and the answer.
struct Answer {
  int row;
  int col;
  std::string text;
  std::vector<KeyEvent> keys;
};

std::vector<KeyEvent> Typed(std::string_view text) {
  std::vector<KeyEvent> out;
  for (char c : text) out.push_back(platform::CharKey(static_cast<uint8_t>(c)));
  return out;
}

// The item whose label stands on the item row, answered with `keys`.
Answer Item(std::string label, std::vector<KeyEvent> keys) { return {22, 5, std::move(label), std::move(keys)}; }
// Enter on the offered default.
Answer Keep(std::string label) { return Item(std::move(label), {keys::Enter()}); }
// The default cleared with Esc, `text` typed and Enter.
Answer Type(std::string label, std::string_view text) {
  std::vector<KeyEvent> k = {keys::Esc()};
  for (const KeyEvent& e : Typed(text)) k.push_back(e);
  k.push_back(keys::Enter());
  return Item(std::move(label), std::move(k));
}
Answer PressAnyKey(int row) { return {row, 25, "Press any key to continue.", {keys::Enter()}}; }

// Answers each item once the dialogue shows it: whenever the program waits
// with no key pending and the screen shows the next answer's text, its keys
// are queued. A dialogue that asks something else waits until the script
// runs dry, and the test fails there naming the item it waited at.
class Entrant {
 public:
  Entrant(CheckerWorld& w, std::vector<Answer> answers) : w_(w), answers_(answers.begin(), answers.end()) {
    w_.onPause = [this](int64_t) { Offer(); };
  }
  ~Entrant() { w_.onPause = nullptr; }
  bool done() const { return answers_.empty(); }
  std::string waitingAt() const {
    std::string next = answers_.empty() ? "(no more answers)" : answers_.front().text;
    return "item row [" + w_.world.screen.text(22, 1, 80) + "], next answer for [" + next + "]";
  }

 private:
  void Offer() {
    if (answers_.empty() || w_.world.screen.pendingKeys() > 0) return;
    const Answer& a = answers_.front();
    if (w_.world.screen.text(a.row, a.col, static_cast<int>(a.text.size())) != a.text) return;
    for (const KeyEvent& e : a.keys) w_.world.screen.key(e);
    answers_.pop_front();
  }

  CheckerWorld& w_;
  std::deque<Answer> answers_;
};

std::string Fixture(const std::string& name) {
  return platform::ReadWholeFile(std::string(QMT_TEST_DATA) + "/cabrillo/" + name).value_or("");
}

void Load(CheckerWorld& w, const std::string& name) {
  w.write(name + ".ALL", Fixture(name + ".ALL"));
  w.state.files = BuildCheckerFileSet(name);
  LoadContestFile(w.state);
}

// Runs option 1 with the entrant's answers; false when the program ended.
bool RunOption(CheckerWorld& w, std::vector<Answer> answers) {
  Entrant entrant(w, std::move(answers));
  try {
    MakeCabrilloLog(w.state);
  } catch (const console::ProgramEnd&) {
    EXPECT_TRUE(entrant.done()) << entrant.waitingAt();
    return false;
  } catch (const platform::ScriptExhausted&) {
    ADD_FAILURE() << "the dialogue waited at " << entrant.waitingAt();
    return true;
  }
  EXPECT_TRUE(entrant.done()) << entrant.waitingAt();
  return true;
}

std::string Written(CheckerWorld& w, const std::string& name) { return w.dir.read(name + ".LOG"); }

void ExpectGolden(const std::string& written, const std::string& golden) {
  std::string expected = Fixture(golden);
  EXPECT_EQ(written, expected);
  if (written == expected) return;
  // Keeps what was written in the build tree for a look at the difference.
  std::filesystem::create_directories(std::string(QMT_TEST_OUTPUT) + "/cabrillo");
  (void)platform::WriteFileAtomic(std::string(QMT_TEST_OUTPUT) + "/cabrillo/" + golden + ".new", written);
}

TEST(CabrilloDialogue, HomeEntrantCwLogWithStepsBack) {
  CheckerWorld w;
  Load(w, "ZQA19CW");
  w.state.station.email = "Pat@Example.ORG ";
  bool running = RunOption(w, {
                            PressAnyKey(14),
                            Keep("Contest Name    : "),
                            Keep("Callsign        : "),
                            Keep("Op Category     : "),
                            // Shift+Tab on the band category goes back to the callsign.
                            Item("Band Category   : ", {keys::ShiftTab()}),
                            Keep("Callsign        : "),
                            Type("Op Category     : ", "single-op"),
                            Keep("Band Category   : "),
                            Type("Power Category  : ", "LOW"),
                            Keep("Operators       : "),
                            Keep("Name            : "),
                            Keep("Address Line 1  : "),
                            Keep("Address Line 2  : "),
                            Type("Address Line 3  : ", "Far Province"),
                            Keep("Address Line 4  : "),
                            Keep("Email Address   : "),
                            Type("Club Name (if any)", "Zone Radio Club"),
                            Keep("Your radios     : "),
                            // Up goes back one item too.
                            Item("Your antennas   : ", {keys::Up()}),
                            Type("Your radios     : ", "Transceiver 100 W"),
                            Type("Your antennas   : ", "Dipole at 12 m"),
                            Type("Comments 1      : ", "Good conditions on 80 m."),
                            Keep("Comments 2      : "),
                            Keep("Comments 3      : "),
                            Keep("Comments 4      : "),
                            Keep("Comments 5      : "),
                            Type("Enter Y or N    : ", "Y"),
                            {12, 5, "Your Log is named ZQA19CW.LOG.    You should rename it", {}},
                            {13, 5, "to QA4XYZ.LOG before you email it : ", {}},
                            {16, 5, "SOAPBOX records in ZQA19CW.LOG, but don't edit the others.", {}},
                            PressAnyKey(21),
                        });
  EXPECT_TRUE(running);
  // Nothing follows the colon for a contest without a submission address.
  EXPECT_EQ(w.seenRow(13), "    to QA4XYZ.LOG before you email it :");
  ExpectGolden(Written(w, "ZQA19CW"), "ZQA19CW.LOG");
}

TEST(CabrilloDialogue, DxEntrantSsbLog) {
  CheckerWorld w;
  Load(w, "ZQA20SSB");
  EXPECT_TRUE(RunOption(w, {
                         PressAnyKey(14),
                         Keep("Contest Name    : "),
                         Keep("Callsign        : "),
                         Keep("Op Category     : "),
                         Keep("Band Category   : "),
                         Keep("Power Category  : "),
                         Type("Operators       : ", "QB1ZZ QB1ZY"),
                         Keep("Name            : "),
                         Keep("Address Line 1  : "),
                         Keep("Address Line 2  : "),
                         Keep("Address Line 3  : "),
                         Keep("Address Line 4  : "),
                         Keep("Email Address   : "),
                         Keep("Club Name (if any)"),
                         Keep("Your radios     : "),
                         Keep("Your antennas   : "),
                         Keep("Comments 1      : "),
                         Keep("Comments 2      : "),
                         Keep("Comments 3      : "),
                         Keep("Comments 4      : "),
                         Keep("Comments 5      : "),
                         Type("Enter Y or N    : ", "Y"),
                         PressAnyKey(21),
                     }));
  ExpectGolden(Written(w, "ZQA20SSB"), "ZQA20SSB.LOG");
}

TEST(CabrilloDialogue, EndAtTheContestNameWritesNothing) {
  CheckerWorld w;
  Load(w, "ZQA19CW");
  EXPECT_TRUE(RunOption(w, {PressAnyKey(14), Type("Contest Name    : ", "END")}));
  EXPECT_FALSE(platform::FileExists(w.dir.file("ZQA19CW.LOG")));
  // A second run of the option offers the answers again, without the first-time help.
  EXPECT_TRUE(RunOption(w, {Type("Contest Name    : ", "END")}));
}

// The first-time help stands on the menu's screen: the menu's lines in the
// help area are blanked, so that none of them shows between its words.
TEST(CabrilloDialogue, TheFirstTimeHelpClearsTheMenuBehindIt) {
  CheckerWorld w;
  Load(w, "ZQA19CW");
  DrawMainMenu(w.state);
  auto helpRow = [](int row, const std::string& text) {
    std::string line = "  " + text;
    line.resize(74, ' ');
    return Answer{row, 3, line, {}};
  };
  EXPECT_TRUE(RunOption(w, {
                               helpRow(11, "To move from one data item to another, use TAB, ENTER,"),
                               helpRow(12, "or Down Arrow.  You can change direction with Up Arrow or Shift_Tab."),
                               helpRow(13, ""),
                               PressAnyKey(14),
                               Type("Contest Name    : ", "END"),
                           }));
}

TEST(CabrilloDialogue, NoAtTheDeclarationEndsTheChecker) {
  CheckerWorld w;
  Load(w, "ZQA19CW");
  std::vector<Answer> answers = {PressAnyKey(14)};
  for (const char* label : {"Contest Name    : ", "Callsign        : ", "Op Category     : ", "Band Category   : ",
                            "Power Category  : ", "Operators       : ", "Name            : ", "Address Line 1  : ",
                            "Address Line 2  : ", "Address Line 3  : ", "Email Address   : ", "Club Name (if any)",
                            "Your radios     : ", "Your antennas   : ", "Comments 1      : ", "Comments 2      : ",
                            "Comments 3      : ", "Comments 4      : ", "Comments 5      : "}) {
    answers.push_back(Keep(label));
  }
  // Anything but Y or N beeps and asks again.
  answers.push_back(Type("Enter Y or N    : ", "X"));
  answers.push_back(Type("Enter Y or N    : ", "N"));
  EXPECT_FALSE(RunOption(w, answers));
  EXPECT_FALSE(platform::FileExists(w.dir.file("ZQA19CW.LOG")));
  EXPECT_EQ(w.world.tones.messageBeeps.size(), 1u);
}

TEST(CabrilloDialogue, CabAnswerStopsBeforeTheFirstItem) {
  CheckerWorld w;
  Load(w, "ZQA19CW");
  w.state.menu.cabAnswerMark = true;
  EXPECT_TRUE(RunOption(w, {PressAnyKey(14)}));
  EXPECT_FALSE(w.state.menu.cabAnswerMark);
  EXPECT_FALSE(platform::FileExists(w.dir.file("ZQA19CW.LOG")));
}

TEST(CabrilloDialogue, LogWithoutQsosNeverShowsTheDialogue) {
  CheckerWorld w;
  std::string header = Fixture("ZQA19CW.ALL").substr(0, 12 * 56);
  w.write("EMPTY.ALL", header);
  w.state.files = BuildCheckerFileSet("EMPTY");
  LoadContestFile(w.state);
  std::string seen;
  w.onPause = [&](int64_t) { seen = w.seenText(6, 31, 30); };
  MakeCabrilloLog(w.state);
  EXPECT_EQ(seen, "No QSOs logged - Nothing to do");
}

TEST(CabrilloDialogue, CallsignTooLongForTheQsoLinesIsRefused) {
  CheckerWorld w;
  Load(w, "ZQA19CW");
  EXPECT_TRUE(RunOption(w, {
                         PressAnyKey(14),
                         Keep("Contest Name    : "),
                         Type("Callsign        : ", "QA4XYZ/QB1234"),
                         {25, 5, "The QSO lines hold a callsign of at most 12 characters", {}},
                         Type("Callsign        : ", "QA4XYZ/P"),
                         Item("Op Category     : ", {keys::Up()}),
                         Item("Callsign        : ", {keys::Up()}),
                         Type("Contest Name    : ", "END"),
                     }));
  EXPECT_EQ(w.state.cabrillo.cabrilloCallsign, "QA4XYZ/P");
}

TEST(CabrilloDialogue, ABlankAddressLineEndsTheAddress) {
  CheckerWorld w;
  Load(w, "ZQA20SSB");
  EXPECT_TRUE(RunOption(w, {
                         PressAnyKey(14),
                         Keep("Contest Name    : "),
                         Keep("Callsign        : "),
                         Keep("Op Category     : "),
                         Keep("Band Category   : "),
                         Keep("Power Category  : "),
                         Keep("Operators       : "),
                         Keep("Name            : "),
                         Keep("Address Line 1  : "),
                         Item("Address Line 2  : ", {keys::Esc(), keys::Enter()}),
                         Item("Email Address   : ", {keys::Up()}),
                         Item("Address Line 1  : ", {keys::ShiftTab()}),
                         Item("Name            : ", {keys::ShiftTab()}),
                         Item("Operators       : ", {keys::ShiftTab()}),
                         Item("Op Category     : ", {keys::ShiftTab()}),
                         Item("Callsign        : ", {keys::ShiftTab()}),
                         Type("Contest Name    : ", "END"),
                     }));
  EXPECT_EQ(w.state.cabrillo.address[1], "");
  EXPECT_EQ(w.state.cabrillo.address[2], "");  // "Farland" of the header is not kept after the gap
}

}  // namespace
}  // namespace checker
