// A typo corrected in the real logger reaches the Cabrillo log: a QSO logged
// with a wrong call, opened with Up in the empty call field and corrected,
// then the checker writes the log from the same directory.
#include <gtest/gtest.h>

#include <chrono>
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

class QsoCorrection : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    work_ = testing_support::MakeScratchDirectory("qmt-e2e-edit");
    ASSERT_FALSE(work_.empty());
    ASSERT_TRUE(testing_support::CopyShippedReferenceFiles(work_));
  }
  void TearDown() override {
    session_.reset();
    if (!work_.empty()) testing_support::RemoveScratchDirectory(work_);
  }
  void run(const char* binary, const std::string& status) {
    session_.reset();
    TmuxOptions options;
    options.cols = 82;
    options.rows = 28;
    options.workDir = work_;
    options.command = {"sh", "-c", kStatusWrapper, binary, work_ + "/" + status};
    session_ = std::make_unique<TmuxSession>(options);
    ASSERT_TRUE(session_->started());
  }
  void line(const std::string& text) {
    if (!text.empty()) session_->typeText(text);
    session_->sendKeys({"Enter"});
  }

  std::string work_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(QsoCorrection, TheCorrectedCallReachesTheCabrilloLog) {
  run(QMT_BINARY, "logger-status");
  ASSERT_TRUE(session_->waitForText("Contest Name"));
  line("zqa24");
  ASSERT_TRUE(session_->waitForText("Contest Type"));
  line("1");
  ASSERT_TRUE(session_->waitForText("Callsign"));
  for (const char* v : {"on4abc", "Ann Operator", "1 High Street", "Lowtown", "", "", "", "c", "an"}) line(v);
  ASSERT_TRUE(session_->waitForText("Continue?"));
  line("");
  ASSERT_TRUE(session_->waitForText("Srl Pr Pts"));
  line("dl1abd");
  line("7");
  ASSERT_TRUE(session_->waitForText("  002  ......"));
  session_->sendKeys({"Up"});
  ASSERT_TRUE(session_->waitForText("Editing QSO 1"));
  session_->sendKeys({"BSpace"});
  line("c");
  ASSERT_TRUE(session_->waitForText("DL1ABC"));
  line("END");
  ASSERT_TRUE(session_->waitForText("Use QMCHECK to create your Cabrillo log."));
  session_->sendKeys({"Space"});
  ASSERT_TRUE(session_->waitForText("Press any key to close this window."));
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  session_->sendKeys({"Space"});
  ASSERT_EQ(ExitStatus(work_ + "/logger-status"), "0");
  const std::string audit = platform::ReadWholeFile(work_ + "/ZQA24.AUD").value_or("");
  EXPECT_NE(audit.find("05DL1ABC      "), std::string::npos) << audit;
  EXPECT_NE(audit.find(" Edit"), std::string::npos) << audit;

  run(QMCHECK_BINARY, "checker-status");
  ASSERT_TRUE(session_->waitForText("Contest Name ?"));
  line("zqa24");
  ASSERT_TRUE(session_->waitForText("Select Option 1-10", 30000));
  line("1");
  // Every item of the dialogue is taken as proposed, then the declaration.
  bool declared = false;
  for (int i = 0; i < 40 && !declared; ++i) {
    declared = session_->waitForText("Enter Y or N", 300);
    if (!declared) session_->sendKeys({"Enter"});
  }
  ASSERT_TRUE(declared) << "the Cabrillo dialogue never reached its declaration";
  line("Y");
  std::string log;
  for (int i = 0; i < 100 && log.find("END-OF-LOG") == std::string::npos; ++i) {
    log = platform::ReadWholeFile(work_ + "/ZQA24.LOG").value_or("");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_NE(log.find("DL1ABC"), std::string::npos) << log;
  EXPECT_EQ(log.find("DL1ABD"), std::string::npos) << log;
}

}  // namespace
