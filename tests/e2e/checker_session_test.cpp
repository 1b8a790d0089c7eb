// The real checker in a real terminal: tmux runs qmcheck in a directory that
// holds a contest file as the logger writes it, and the test answers its
// prompts as an operator would.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/files.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::TmuxOptions;
using testing_support::TmuxSession;

class CheckerSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    work_ = testing_support::MakeScratchDirectory("qmcheck-e2e");
    ASSERT_FALSE(work_.empty());
    std::string fixture = std::string(QMT_TEST_DATA) + "/checker/ZQA19.ALL";
    ASSERT_EQ(platform::CopyFileOverwrite(fixture, work_ + "/ZQA19.ALL"), platform::FileResult::kOk);
    ASSERT_EQ(platform::CopyFileOverwrite(std::string(QMT_SOURCE_DIR) + "/data/DXCC.CTY", work_ + "/DXCC.CTY"),
              platform::FileResult::kOk);
    TmuxOptions options;
    options.cols = 82;
    options.rows = 28;
    options.workDir = work_;
    options.command = {QMCHECK_BINARY};
    session_ = std::make_unique<TmuxSession>(options);
    ASSERT_TRUE(session_->started());
  }
  void TearDown() override {
    session_.reset();
    testing_support::RemoveScratchDirectory(work_);
  }

  std::string work_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(CheckerSession, LoadsTheContestReachesTheMenuAndQuitsWithTheClosingScreens) {
  ASSERT_TRUE(session_->waitForText("Contest Name ?")) << "the name prompt never appeared";
  EXPECT_TRUE(session_->waitForText("QMCHECK by QQ9QQ  V14.22"));
  session_->typeText("zqa19");
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitForText("Select Option 1-10", 30000)) << "the menu never appeared";
  EXPECT_TRUE(session_->waitForText("1   Cabrillo Log"));
  EXPECT_TRUE(session_->waitForText("ZQA19.LOG"));
  EXPECT_TRUE(session_->waitForText("10   Quit"));
  session_->typeText("10");
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitForText("rename your ZQA19.LOG file to"));
  session_->typeText("x");
  ASSERT_TRUE(session_->waitForText("Press any key to close this window."));
  // The farewell screen discards keys typed before its prompt: wait for it
  // to settle before the last key.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  session_->typeText("x");
  ASSERT_TRUE(session_->waitUntilDead());
  EXPECT_EQ(session_->query("#{pane_dead_status}"), "0");
}

}  // namespace
