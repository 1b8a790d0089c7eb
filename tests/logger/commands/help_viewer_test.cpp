#include "logger/commands/help_viewer.h"

#include <set>
#include <string_view>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/configuration.h"
#include "logger/commands/command_dispatcher.h"
#include "logger/logger_state.h"
#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/terminal/test_console.h"
#include "platform/sound/tones.h"
#include "tests/support/temp_dir.h"

namespace {

// What the help window's text rows and the message line showed when each key
// was taken.
struct Seen {
  std::vector<std::string> lines;  // rows 3..24 from column 48, 31 wide, trailing blanks cut
  std::string messageLine;  // columns 1-45 of row 25, left of the window
};

struct SnapshotBackend : platform::TestConsoleBackend {
  std::optional<platform::KeyEvent> readKey() override {
    if (console) {
      console->present();
      Seen s;
      for (int row = 3; row <= 24; ++row) {
        std::string t = text(row, 48, 31);
        t.erase(t.find_last_not_of(' ') + 1);
        s.lines.push_back(t);
      }
      s.messageLine = text(25, 1, 45);
      s.messageLine.erase(s.messageLine.find_last_not_of(' ') + 1);
      seen.push_back(s);
    }
    return TestConsoleBackend::readKey();
  }
  platform::Console* console = nullptr;
  std::vector<Seen> seen;
};

constexpr uint8_t kPageUp = 73, kPageDown = 81, kUp = 72, kDown = 80;

struct HelpWorld {
  HelpWorld() : con(screen, 25, 80), tones(clock), st(con, clock, tones) {
    screen.console = &con;
    st.workDir = dir.path();
    console::SetConfigurationDefaults(st.tk);
    // A home entrant has no province window to bring back over the area.
    st.contest.status.contestType = contest::ENTRANT_ON;
  }
  void helpFile(int lines) {
    std::string text;
    for (int n = 1; n <= lines; ++n) text += "line " + std::to_string(n) + "\r\n";
    dir.write("HELP.TXT", text);
  }
  void run() {
    logger::ShowHelpFile(st);
    con.present();
  }
  // The first and last non-empty lines of the window when key `n` was taken.
  std::string first(size_t n) const { return screen.seen.at(n).lines.front(); }
  int shownLines(size_t n) const {
    int count = 0;
    for (const auto& l : screen.seen.at(n).lines) count += l.empty() ? 0 : 1;
    return count;
  }

  testing_support::TempDir dir;
  platform::VirtualClock clock;
  SnapshotBackend screen;
  platform::Console con;
  platform::RecordingTones tones;
  logger::LoggerState st;
};

TEST(HelpViewer, PagesThroughAFileOfSeveralPagesAndBack) {
  HelpWorld w;
  w.helpFile(50);  // pages of 22, 22 and 6 lines
  w.screen.extended(kPageDown);
  w.screen.extended(kDown);
  w.screen.extended(kPageDown);  // at the end of the file: ignored
  w.screen.extended(kPageUp);
  w.screen.extended(kUp);
  w.screen.extended(kPageUp);  // on page 1: ignored
  w.screen.esc();
  w.run();
  ASSERT_EQ(w.screen.seen.size(), 7u);
  EXPECT_EQ(w.first(0), "line 1");
  EXPECT_EQ(w.shownLines(0), 22);
  EXPECT_EQ(w.screen.seen[0].lines.back(), "line 22");
  EXPECT_EQ(w.screen.seen[0].messageLine, " Page Up, Page Down or Esc to exit");
  EXPECT_EQ(w.first(1), "line 23");
  EXPECT_EQ(w.first(2), "line 45");
  EXPECT_EQ(w.shownLines(2), 6);
  EXPECT_EQ(w.first(3), "line 45") << "Page Down at the end did nothing";
  EXPECT_EQ(w.first(4), "line 23");
  EXPECT_EQ(w.first(5), "line 1");
  EXPECT_EQ(w.first(6), "line 1") << "Page Up on page 1 did nothing";
  // Esc left without asking for another key; the window is blanked.
  EXPECT_EQ(w.screen.pendingKeys(), 0u);
  EXPECT_EQ(w.screen.text(3, 48, 31), std::string(31, ' '));
  EXPECT_EQ(w.screen.text(1, 46, 35), std::string(35, ' '));
  EXPECT_EQ(w.st.helpViewer.pagingKeyCode, logger::kPagingNone);
}

TEST(HelpViewer, ExactlyOnePageIgnoresPageDown) {
  HelpWorld w;
  w.helpFile(22);
  w.screen.extended(kPageDown);
  w.screen.type(" ");
  w.run();
  ASSERT_EQ(w.screen.seen.size(), 2u);
  EXPECT_EQ(w.shownLines(1), 22);
  EXPECT_EQ(w.first(1), "line 1");
}

TEST(HelpViewer, TheTwentyThirdLineIsThePageAfter) {
  HelpWorld w;
  w.helpFile(23);
  w.screen.extended(kPageDown);
  w.screen.extended(kPageUp);
  w.screen.type("-");
  w.run();
  ASSERT_EQ(w.screen.seen.size(), 3u);
  EXPECT_EQ(w.first(1), "line 23");
  EXPECT_EQ(w.shownLines(1), 1);
  EXPECT_EQ(w.first(2), "line 1");
  EXPECT_EQ(w.shownLines(2), 22);
}

TEST(HelpViewer, LinesAreCutAtThirtyOneAndItsBytesShownAsTheyStand) {
  HelpWorld w;
  // A code-page line-drawing byte and an escape byte are cells, never
  // terminal control.
  w.dir.write("HELP.TXT", std::string("\xC4\x1B") + std::string(40, 'x') + "\r\nend\n");
  w.screen.enter();
  w.run();
  ASSERT_EQ(w.screen.seen.size(), 1u);
  EXPECT_EQ(w.screen.seen[0].lines[0], std::string("\xC4\x1B") + std::string(29, 'x'));
  EXPECT_EQ(w.screen.seen[0].lines[1], "end");
  EXPECT_EQ(w.screen.seen[0].lines[2], "");
}

TEST(HelpViewer, AMissingFileIsSaidInTheWindowAndWaitsForAnyKey) {
  HelpWorld w;
  w.screen.type("q");
  w.run();
  ASSERT_EQ(w.screen.seen.size(), 1u);
  EXPECT_TRUE(w.st.helpViewer.fileMissing);
  EXPECT_EQ(w.screen.seen[0].messageLine, " Any key to continue");
  w.con.present();
  EXPECT_EQ(w.screen.text(3, 50, 24), std::string(24, ' ')) << "blanked after the key";

  // A later HELP tries the file again.
  w.helpFile(3);
  w.screen.esc();
  w.run();
  EXPECT_FALSE(w.st.helpViewer.fileMissing);
  EXPECT_EQ(w.screen.seen.back().lines[2], "line 3");
}

TEST(HelpViewer, TheWindowFrameAndTitle) {
  HelpWorld w;
  w.helpFile(1);
  w.screen.esc();
  EXPECT_NO_THROW(w.run());
  // The frame was drawn where the window descriptor says.
  EXPECT_EQ(w.st.tk.window.boxTitle, "  Help  ");
  EXPECT_EQ(w.st.tk.window.boxLeft, 46);
  EXPECT_EQ(w.st.tk.window.boxRows, 25);
  EXPECT_EQ(w.st.tk.window.boxCols, 35);
}

}  // namespace

namespace {

TEST(ShippedHelpFile, FitsTheWindowAndNamesEveryCommand) {
  const std::string text =
      platform::ReadWholeFile(std::string(QMT_SOURCE_DIR) + "/data/" + logger::kHelpFileName).value_or("");
  ASSERT_FALSE(text.empty());
  std::set<std::string> words;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    const std::string line = text.substr(pos, end - pos);
    EXPECT_LE(line.size(), static_cast<size_t>(logger::kHelpLineWidth)) << line;
    for (unsigned char ch : line) EXPECT_GE(ch, 32) << line;
    std::string word;
    for (char ch : line + " ") {
      if (std::string_view(" .-(),/").find(ch) != std::string_view::npos) {
        if (!word.empty()) words.insert(word);
        word.clear();
      } else {
        word += ch;
      }
    }
    pos = end + 2;
  }
  for (const logger::TypedCommandRow& row : logger::TypedCommandRows()) {
    const std::string first(row.words.substr(0, row.words.find(' ')));
    EXPECT_EQ(words.count(first), 1u) << first << " is not in HELP.TXT";
  }
}

}  // namespace
