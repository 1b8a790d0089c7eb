// The real logger in a real terminal: tmux runs it in a window of the size
// the screen needs, and the test reads what an operator would see.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "console/edition_texts.h"
#include "platform/terminal/codepage.h"
#include "platform/files.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::DecodeUtf8;
using testing_support::TmuxOptions;
using testing_support::TmuxSession;

// The default border of 1 makes the console 82 x 27; one line to spare.
constexpr int kCols = 82;
constexpr int kRows = 28;
constexpr int kBorder = 1;

// Runs the program given as $0 with the terminal's settings noted before and
// after; writes "<exit status> same|changed" to the file $1 and then stays, so
// that tmux still shows the pane as the program left it; it ends its tmux
// server itself a minute later should the test not have. The program's pid
// goes to $1.pid, so that a test can signal it.
constexpr const char* kWrapper =
    "b=$(stty -g); \"$0\" </dev/tty & echo $! > \"$1.pid\"; wait $!; rc=$?; a=$(stty -g); "
    "if [ \"$b\" = \"$a\" ]; then s=same; else s=changed; fi; "
    "echo \"$rc $s\" > \"$1.tmp\"; mv \"$1.tmp\" \"$1\"; sleep 60; tmux kill-server";

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Waits for the wrapper's result file (real time, briefly).
std::string WaitForResult(const std::string& path) {
  for (int i = 0; i < 300; ++i) {
    std::string text = ReadFileText(path);
    if (!text.empty()) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

// Code points of a screen row from a 1-based work-area column on.
std::u32string At(const std::vector<std::string>& screen, int workRow, int workCol, size_t length) {
  size_t row = static_cast<size_t>(workRow + kBorder - 1);
  if (row >= screen.size()) return {};
  std::u32string text = DecodeUtf8(screen[row]);
  size_t col = static_cast<size_t>(workCol + kBorder - 1);
  if (col >= text.size()) return {};
  return text.substr(col, length);
}

std::u32string Shown(const std::string& codePageBytes) {
  return DecodeUtf8(platform::BytesToUtf8(437, codePageBytes));
}

// One program in a tmux window, run through the wrapper.
class ProgramInTmux {
 protected:
  void start(const char* binary, const char* term, int cols, int rows) {
    work_ = testing_support::MakeScratchDirectory("qmt-e2e");
    ASSERT_FALSE(work_.empty());
    result_ = work_ + "/result";
    TmuxOptions options;
    options.cols = cols;
    options.rows = rows;
    options.workDir = work_;
    options.command = {"sh", "-c", kWrapper, binary, result_};
    options.term = term;
    session_ = std::make_unique<TmuxSession>(options);
    ASSERT_TRUE(session_->started());
  }
  void stop() {
    session_.reset();
    testing_support::RemoveScratchDirectory(work_);
  }

  // The submission notes and the farewell after them, each waiting for a key.
  void CloseTheClosingScreens() {
    auto shows = [](const std::vector<std::string>& rows, std::string_view text) {
      for (const auto& r : rows)
        if (r.find(text) != std::string::npos) return true;
      return false;
    };
    ASSERT_TRUE(session_->waitForText("Use QMCHECK to create your Cabrillo log."));
    session_->sendKeys({"Space"});
    ASSERT_TRUE(session_->waitFor([&](const std::vector<std::string>& rows) {
      return shows(rows, "Press any key to close this window.") && !shows(rows, "Use QMCHECK");
    }));
    session_->sendKeys({"Space"});
  }

  std::string work_;
  std::string result_;
  std::unique_ptr<TmuxSession> session_;
};

class StartScreen : public ::testing::TestWithParam<const char*>, protected ProgramInTmux {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    start(QMT_BINARY, GetParam(), kCols, kRows);
  }
  void TearDown() override { stop(); }
};

const std::string kTitle = "   ZQA Contest - QMT V14.22   ";

TEST_P(StartScreen, ShowsFrameTitleAndTitleLineThenEndsOnTheQuitWord) {
  ASSERT_TRUE(session_->waitForText("ZQA Contest - QMT")) << "the start screen never appeared";
  auto screen = session_->screen();

  EXPECT_EQ(At(screen, 1, 1, 80), Shown("\xC9" + std::string(78, '\xCD') + "\xBB"));
  EXPECT_EQ(At(screen, 2, 1, 1), Shown("\xBA"));
  EXPECT_EQ(At(screen, 2, 20, kTitle.size()), Shown(kTitle));
  EXPECT_EQ(At(screen, 2, 80, 1), Shown("\xBA"));
  const std::string titleLine = " QMT" + console::EditionTexts{}.titleNotice;
  EXPECT_EQ(At(screen, 22, 4, titleLine.size()), Shown(titleLine));
  EXPECT_EQ(At(screen, 23, 1, 80), Shown("\xC8" + std::string(78, '\xCD') + "\xBC"));
  EXPECT_EQ(session_->query("#{alternate_on}"), "1");

  // END at the contest-name prompt ends the program through the closing
  // screens, each left with a key.
  ASSERT_TRUE(session_->waitForText("Contest Name"));
  session_->typeText("end");
  session_->sendKeys({"Enter"});
  CloseTheClosingScreens();
  EXPECT_EQ(WaitForResult(result_), "0 same");
  // Back on the normal screen with the cursor shown: the frame is gone.
  EXPECT_EQ(session_->query("#{alternate_on}"), "0");
  EXPECT_EQ(session_->query("#{cursor_flag}"), "1");
  EXPECT_TRUE(session_->waitFor([](const std::vector<std::string>& rows) {
    for (const auto& r : rows)
      if (r.find("ZQA Contest") != std::string::npos) return false;
    return true;
  }));
}

TEST_P(StartScreen, TerminationSignalRestoresTheTerminal) {
  ASSERT_TRUE(session_->waitForText("ZQA Contest - QMT"));
  pid_t pid = static_cast<pid_t>(std::stol(ReadFileText(result_ + ".pid")));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(WaitForResult(result_), std::to_string(128 + SIGTERM) + " same");
  EXPECT_EQ(session_->query("#{alternate_on}"), "0");
  EXPECT_EQ(session_->query("#{cursor_flag}"), "1");
}

class SmallWindow : public ::testing::Test, protected ProgramInTmux {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    start(QMT_BINARY, "screen", 80, 24);
  }
  void TearDown() override { stop(); }
};

TEST_F(SmallWindow, ShowsTheSizeNeededUntilTheWindowIsLargeEnough) {
  ASSERT_TRUE(session_->waitForText("It needs 82 columns and 27 lines;"));
  EXPECT_TRUE(session_->waitForText("it has 80 columns and 24 lines."));
  session_->resize(81, 27);
  EXPECT_TRUE(session_->waitForText("it has 81 columns and 27 lines."));
  // Large enough: the start screen comes back whole.
  session_->resize(kCols, kRows);
  ASSERT_TRUE(session_->waitForText("ZQA Contest - QMT"));
  auto screen = session_->screen();
  EXPECT_EQ(At(screen, 1, 1, 80), Shown("\xC9" + std::string(78, '\xCD') + "\xBB"));
  EXPECT_EQ(At(screen, 22, 4, 4), Shown(" QMT"));
  session_->typeText("end");
  session_->sendKeys({"Enter"});
  CloseTheClosingScreens();
  EXPECT_EQ(WaitForResult(result_), "0 same");
}

// Keys typed while the notice hides the screen wait: they act only once the
// operator can see what they do.
TEST_F(SmallWindow, KeysWaitUntilTheScreenIsBack) {
  ASSERT_TRUE(session_->waitForText("It needs 82 columns and 27 lines;"));
  session_->typeText("zqa24");
  session_->sendKeys({"Enter"});
  session_->typeText("2");
  session_->sendKeys({"Enter"});
  const std::string file = work_ + "/ZQA24.ALL";
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  EXPECT_FALSE(platform::FileExists(file)) << "the keys made a contest file behind the notice";
  EXPECT_TRUE(session_->waitForText("The window is too small.", 100));
  session_->resize(kCols, kRows);
  ASSERT_TRUE(session_->waitForText("ZQA Contest - QMT"));
  EXPECT_TRUE(session_->waitFor([&](const std::vector<std::string>&) { return platform::FileExists(file); }))
      << "the keys typed ahead were lost";
}

class CheckerInTmux : public ::testing::Test, protected ProgramInTmux {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    start(QMCHECK_BINARY, "screen", kCols, kRows);
  }
  void TearDown() override { stop(); }
};

TEST_F(CheckerInTmux, StartsAndEndsCleanly) {
  ASSERT_TRUE(session_->waitForText("Contest Name ?"));
  session_->typeText("END");
  session_->sendKeys({"Enter"});
  EXPECT_EQ(WaitForResult(result_), "0 same");
  EXPECT_EQ(session_->query("#{alternate_on}"), "0");
}

// An 8-colour terminal (bright colours drawn bold) and a 256-colour one.
INSTANTIATE_TEST_SUITE_P(Terminals, StartScreen, ::testing::Values("screen", "tmux-256color"));

}  // namespace
