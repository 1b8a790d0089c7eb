#include "console/closing_texts.h"

#include <gtest/gtest.h>

#include "platform/terminal/test_console.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestWorld;

TEST(ClosingTexts, TitleLineIsTheEditionNameAndNotice) {
  TestWorld w(27, 82);
  w.tk.screenRowOffset = w.tk.screenColOffset = 1;
  w.tk.window.windowColour = 1;
  w.tk.edition.editionName = " QM";
  w.tk.edition.titleNotice = " notice";
  console::DrawTitleLine(w.tk);
  w.show();
  EXPECT_EQ(w.text(23, 5, 10), " QM notice");
  EXPECT_EQ(w.attr(23, 5), platform::MakeAttribute(11, 1));
}

TEST(ClosingTexts, LoggerNotesNameTheCheckerAndNoSubmission) {
  TestWorld w;
  w.tk.deskColour = 3;
  w.tk.printAt(5, 9, "left from the shutdown screen");
  w.screen.type("q");
  console::ShowSubmissionNotes(w.tk);
  EXPECT_EQ(w.screen.pendingKeys(), 0u);  // the key is read
  EXPECT_EQ(w.text(5, 9, 9), "left from");  // the logger does not clear
  EXPECT_EQ(w.screen.rowText(6), "");
  EXPECT_EQ(w.text(12, 9, 10), w.tk.edition.helpLine1.substr(0, 10));
  EXPECT_EQ(w.attr(12, 9), platform::MakeAttribute(7, 3));
  EXPECT_EQ(w.text(15, 18, 40), "Use QMCHECK to create your Cabrillo log.");
  EXPECT_EQ(w.text(18, 18, 40), "If you enjoyed using QMT in this contest");
  EXPECT_EQ(w.attr(18, 18), platform::MakeAttribute(14, 3));
  EXPECT_EQ(w.text(19, 15, 10), w.tk.edition.acknowledgment1.substr(0, 10));
  EXPECT_EQ(w.attr(19, 15), platform::MakeAttribute(15, 3));
  EXPECT_EQ(w.text(22, 23, 10), w.tk.edition.acknowledgment2.substr(0, 10));
  EXPECT_EQ(w.text(25, 9, 35), "Press any key to close this window.");
  EXPECT_EQ(w.attr(25, 9), platform::MakeAttribute(7, 3));
  EXPECT_TRUE(w.screen.shownCursor().visible);
}

TEST(ClosingTexts, CheckerNotesAreAboutSubmittingAndNotTheChecker) {
  TestWorld w;
  w.tk.program = console::Program::kChecker;
  w.tk.edition.editionName = " QM";
  w.tk.edition.contestName = "ZQA24";
  w.tk.printAt(3, 1, "menu");
  w.screen.type("q");
  console::ShowSubmissionNotes(w.tk);
  EXPECT_EQ(w.screen.rowText(3), "");  // cleared first
  EXPECT_EQ(w.screen.rowText(5), "        To submit your entry, rename your ZQA24.LOG file to");
  EXPECT_EQ(w.screen.rowText(6), "        your own callsign, for example QQ9QQ.LOG - then email");
  EXPECT_EQ(w.screen.rowText(7), "        it as an attached file.");
  EXPECT_EQ(w.screen.rowText(15), "");
  EXPECT_EQ(w.text(18, 18, 39), "If you enjoyed using QM in this contest");
}

// Keys typed before the prompt are discarded; the key typed after it is
// waited for and left for the caller.
struct TypeAheadBackend : platform::TestConsoleBackend {
  void flushInput() override {
    flushed = pendingKeys();
    TestConsoleBackend::flushInput();
    type("z");
  }
  size_t flushed = 0;
};

TEST(ClosingTexts, ClosingPromptDiscardsTypeAheadAndLeavesTheKeyUnread) {
  platform::VirtualClock clock;
  TypeAheadBackend screen;
  platform::Console con(screen);
  platform::RecordingTones tones(clock);
  console::Toolkit tk(con, clock, tones);
  tk.deskColour = 1;
  tk.printAt(5, 1, "notes");
  screen.type("ab");
  console::ShowClosingPrompt(tk);
  EXPECT_EQ(screen.flushed, 2u);
  EXPECT_EQ(screen.pendingKeys(), 1u);
  EXPECT_GE(clock.totalSleptMs(), 2000);
  EXPECT_EQ(screen.rowText(5), "");
  EXPECT_EQ(screen.text(18, 18, 40), "If you enjoyed using QMT in this contest");
  EXPECT_EQ(screen.attr(18, 18), platform::MakeAttribute(14, 1));
  EXPECT_EQ(screen.text(19, 15, 10), tk.edition.acknowledgment1.substr(0, 10));
  EXPECT_EQ(screen.text(25, 9, 35), "Press any key to close this window.");
  EXPECT_EQ(screen.attr(25, 9), platform::MakeAttribute(7, 1));
  EXPECT_TRUE(screen.shownCursor().visible);
}

// The texts fit the screen where they are printed.
TEST(ClosingTexts, ConfigurableTextsFitTheirRows) {
  console::EditionTexts t;
  EXPECT_LE(4 + (" QMT" + t.titleNotice).size() - 1, 79u);  // inside the title box
  EXPECT_LE(9 + t.helpLine1.size() - 1, 80u);
  EXPECT_LE(9 + t.helpLine2.size() - 1, 80u);
  EXPECT_LE(15 + t.acknowledgment1.size() - 1, 80u);
  EXPECT_LE(23 + t.acknowledgment2.size() - 1, 80u);
}

}  // namespace
