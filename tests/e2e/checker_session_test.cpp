// The real checker in a real terminal: tmux runs qmcheck in a directory that
// holds a contest file as the logger writes it, and the test answers its
// prompts as an operator would.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "tests/support/exit_status.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::TmuxOptions;
using testing_support::TmuxSession;

using testing_support::ExitStatus;
using testing_support::kStatusWrapper;

// The farewell screen: its prompt shown and the submission notes gone. It
// discards the keys typed before its prompt, so a moment is left for that.
bool WaitForFarewell(const TmuxSession& session) {
  bool shown = session.waitFor([](const std::vector<std::string>& rows) {
    bool prompt = false;
    for (const auto& r : rows) {
      if (r.find("rename your") != std::string::npos) return false;
      if (r.find("Press any key to close this window.") != std::string::npos) prompt = true;
    }
    return prompt;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return shown;
}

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
    options.command = {"sh", "-c", kStatusWrapper, QMCHECK_BINARY, work_ + "/status"};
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
  ASSERT_TRUE(WaitForFarewell(*session_));
  session_->typeText("x");
  EXPECT_EQ(ExitStatus(work_ + "/status"), "0");
}

// A contest created by the real logger, then checked: the file holds the
// header records qmt wrote and no QSO yet.
TEST_F(CheckerSession, ChecksAContestTheLoggerCreated) {
  {
    TmuxOptions options;
    options.cols = 82;
    options.rows = 28;
    options.workDir = work_;
    options.command = {"sh", "-c", kStatusWrapper, QMT_BINARY, work_ + "/logger-status"};
    ASSERT_TRUE(testing_support::CopyShippedReferenceFiles(work_));
    TmuxSession logger(options);
    ASSERT_TRUE(logger.started());
    auto line = [&](const std::string& text) {
      if (!text.empty()) logger.typeText(text);
      logger.sendKeys({"Enter"});
    };
    ASSERT_TRUE(logger.waitForText("Contest Name"));
    line("newzqa");
    ASSERT_TRUE(logger.waitForText("Contest Type"));
    line("1");
    ASSERT_TRUE(logger.waitForText("Callsign"));
    for (const char* answer : {"on4abc", "Ann Operator", "1 High Street", "Lowtown", "", "", "", "c", "an"}) {
      line(answer);
    }
    ASSERT_TRUE(logger.waitForText("Continue?"));
    line("");
    // The logging screen follows; END ends the run through its two closing screens.
    ASSERT_TRUE(logger.waitForText("Srl Pr Pts"));
    line("END");
    ASSERT_TRUE(logger.waitForText("Use QMCHECK to create your Cabrillo log."));
    logger.sendKeys({"Space"});
    ASSERT_TRUE(logger.waitForText("Press any key to close this window."));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    logger.sendKeys({"Space"});
    ASSERT_EQ(ExitStatus(work_ + "/logger-status"), "0");
  }
  ASSERT_TRUE(session_->waitForText("Contest Name ?"));
  session_->typeText("newzqa");
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitForText("Select Option 1-10", 30000));
  EXPECT_TRUE(session_->waitForText("NEWZQA.LOG"));
  session_->typeText("4");
  session_->sendKeys({"Enter"});
  EXPECT_TRUE(session_->waitForText("No QSOs logged - Nothing to do"));
  session_->typeText("10");
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitForText("rename your NEWZQA.LOG file to"));
  session_->typeText("x");
  ASSERT_TRUE(WaitForFarewell(*session_));
  session_->typeText("x");
  EXPECT_EQ(ExitStatus(work_ + "/status"), "0");
}

}  // namespace
