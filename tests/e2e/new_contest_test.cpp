// A new contest created through the real logger in a real terminal, as an
// operator types it, and the contest file checked on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "contest/contest_file.h"
#include "platform/files.h"
#include "tests/support/tmux_session.h"
#include "logger/shared_names.h"

namespace {

using testing_support::TmuxOptions;
using testing_support::TmuxSession;

// Runs $0 on the terminal and writes its exit status to $1 when it ends.
constexpr const char* kWrapper =
    "\"$0\" </dev/tty; echo $? > \"$1.tmp\"; mv \"$1.tmp\" \"$1\"; sleep 60; tmux kill-server";

std::string Line(std::string_view text) { return contest::RecordText(text) + "\r\n"; }

std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 300; ++i) {
    if (auto text = platform::ReadWholeFile(path); text && !text->empty()) return *text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

class NewContest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    work_ = testing_support::MakeScratchDirectory("qmt-e2e-new");
    ASSERT_FALSE(work_.empty());
    ASSERT_TRUE(testing_support::CopyShippedReferenceFiles(work_));
    TmuxOptions options;
    options.cols = 82;
    options.rows = 28;
    options.workDir = work_;
    options.command = {"sh", "-c", kWrapper, QMT_BINARY, work_ + "/result"};
    session_ = std::make_unique<TmuxSession>(options);
    ASSERT_TRUE(session_->started());
  }
  void TearDown() override {
    session_.reset();
    if (!work_.empty()) testing_support::RemoveScratchDirectory(work_);
  }
  void typeLine(const std::string& text) {
    if (!text.empty()) session_->typeText(text);
    session_->sendKeys({"Enter"});
  }

  std::string work_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(NewContest, HomeEntrantFileIsCreatedAndItsStationRecordsWritten) {
  ASSERT_TRUE(session_->waitForText("Contest Name"));
  typeLine("zqa24");
  ASSERT_TRUE(session_->waitForText("Contest Type"));
  typeLine("1");
  ASSERT_TRUE(session_->waitForText("Callsign"));
  typeLine("on4abc");
  typeLine("Ann Operator");
  typeLine("1 High Street");
  typeLine("Lowtown");
  typeLine("");
  typeLine("");
  typeLine("");
  typeLine("s");
  typeLine("an");
  ASSERT_TRUE(session_->waitForText("Continue?")) << "the station form never asked";

  // Created, with its header records still blank until the form is confirmed.
  const std::string path = work_ + "/ZQA24.ALL";
  EXPECT_EQ(platform::ReadWholeFile(path), contest::NewContestFileBytes(contest::ENTRANT_ON));
  EXPECT_TRUE(session_->waitForText("ON Entrants"));

  typeLine("");  // Y
  // The logging screen follows; END leaves it, and writes the status record.
  ASSERT_TRUE(session_->waitForText("Srl Pr Pts")) << "the logging screen never came";
  typeLine("END");
  ASSERT_TRUE(session_->waitForText("Use QMCHECK to create your Cabrillo log."));
  session_->sendKeys({"Space"});
  ASSERT_TRUE(session_->waitForText("Press any key to close this window."));
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  session_->sendKeys({"Space"});
  EXPECT_EQ(WaitForFile(work_ + "/result"), "0\n");
  std::string expected;
  const char* values[] = {"ON4ABC", "Ann Operator", "1 High Street", "Lowtown", "", "", "", "SSB", "AN", "", ""};
  for (const char* v : values) expected += Line(contest::MarkHeaderRecord(v));
  const std::string bytes = platform::ReadWholeFile(path).value_or("");
  ASSERT_EQ(bytes.size(), 12u * contest::kRecordBytes);
  EXPECT_EQ(bytes.substr(contest::kRecordBytes), expected);
  contest::LogStatus status = contest::ParseLogStatusRecord(bytes.substr(0, contest::kRecordTextLength));
  EXPECT_EQ(status.contestType, 19);
  EXPECT_EQ(status.savedQsoCount, 0);
}

}  // namespace
