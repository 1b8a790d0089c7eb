// The real programs against faults an operator meets: a second logger, or
// the checker, started on a contest file a logger still has open, and contest
// files that cannot be loaded. Every message stays readable: on the screen
// until a key, and on standard error after the program has gone.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "contest/contest_file.h"
#include "platform/files.h"
#include "tests/support/generated_log.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::TmuxOptions;
using testing_support::TmuxSession;

// Runs $0 with the contest name $2; standard error goes to $1.err and the exit
// status to $1.
constexpr const char* kWrapper =
    "\"$0\" \"$2\" </dev/tty 2>\"$1.err\"; echo $? > \"$1.tmp\"; mv \"$1.tmp\" \"$1\"; sleep 60; tmux kill-server";

std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 300; ++i) {
    if (auto text = platform::ReadWholeFile(path); text && !text->empty()) return *text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

class FileFaultsInATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    work_ = testing_support::MakeScratchDirectory("qmt-e2e-faults");
    ASSERT_FALSE(work_.empty());
    ASSERT_TRUE(testing_support::CopyShippedReferenceFiles(work_));
  }
  void TearDown() override {
    first_.reset();
    second_.reset();
    if (!work_.empty()) testing_support::RemoveScratchDirectory(work_);
  }
  std::unique_ptr<TmuxSession> start(const std::string& run, const char* binary = QMT_BINARY) {
    TmuxOptions options;
    options.cols = 82;
    options.rows = 28;
    options.workDir = work_;
    options.command = {"sh", "-c", kWrapper, binary, work_ + "/" + run, "zqa24"};
    auto session = std::make_unique<TmuxSession>(options);
    EXPECT_TRUE(session->started());
    return session;
  }
  // A DX-entrant contest on file, with its callsign and mode in the station
  // records, and `qsos` after them.
  void writeContest(const std::vector<std::string>& qsos) {
    std::string bytes = testing_support::ContestFileOf(qsos);
    for (auto [record, value] : {std::pair{2, "ON4ABC"}, std::pair{9, "CW"}}) {
      const size_t at = static_cast<size_t>(contest::RecordOffset(record));
      bytes.replace(at, contest::kRecordTextLength,
                    contest::RewriteStationRecord(bytes.substr(at, contest::kRecordTextLength), record, value));
    }
    ASSERT_EQ(platform::WriteFileAtomic(work_ + "/ZQA24.ALL", bytes), platform::FileResult::kOk);
  }
  // The station form, its empty fields confirmed as they are.
  static void confirmStationForm(TmuxSession& s) {
    ASSERT_TRUE(s.waitForText("Callsign"));
    for (int i = 0; i < 6 && !s.waitForText("Continue?", 300); ++i) s.sendKeys({"Enter"});
    ASSERT_TRUE(s.waitForText("Continue?"));
    s.sendKeys({"Enter"});
  }

  std::string work_;
  std::unique_ptr<TmuxSession> first_, second_;
};

TEST_F(FileFaultsInATerminal, ASecondLoggerOnAnOpenContestIsRefusedAndTheFirstLogsOn) {
  writeContest({});
  first_ = start("first");
  confirmStationForm(*first_);
  ASSERT_TRUE(first_->waitForText("Srl Pr Pts")) << "the first logger never reached its logging screen";

  second_ = start("second");
  ASSERT_TRUE(second_->waitForText("ZQA24.ALL is open in another program."));
  EXPECT_TRUE(second_->waitForText("Close it there (QMT or QMCHECK) first, then start again."));
  second_->sendKeys({"Space"});
  EXPECT_EQ(WaitForFile(work_ + "/second"), "1\n");
  EXPECT_NE(WaitForFile(work_ + "/second.err").find("ZQA24.ALL is open in another program."), std::string::npos);

  first_->typeText("dl1abc");
  first_->sendKeys({"Enter"});
  first_->typeText("7");
  first_->sendKeys({"Enter"});
  first_->typeText("END");
  first_->sendKeys({"Enter"});
  ASSERT_TRUE(first_->waitForText("Use QMCHECK to create your Cabrillo log."));
  first_->sendKeys({"Space"});
  ASSERT_TRUE(first_->waitForText("Press any key to close this window."));
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  first_->sendKeys({"Space"});
  EXPECT_EQ(WaitForFile(work_ + "/first"), "0\n");

  const std::string bytes = platform::ReadWholeFile(work_ + "/ZQA24.ALL").value_or("");
  ASSERT_EQ(bytes.size(), 13u * contest::kRecordBytes);
  EXPECT_EQ(bytes.substr(12 * 56 + 2, 12), "DL1ABC      ");
  EXPECT_EQ(bytes.substr(12 * 56 + 46, 4), "0001");
  EXPECT_EQ(contest::ParseLogStatusRecord(bytes.substr(0, 54)).savedQsoCount, 1);
}

TEST_F(FileFaultsInATerminal, AFatalLoadErrorStaysOnScreenAndGoesToStandardError) {
  testing_support::QsoFields unknown{.country = 999, .countryMult = true};
  writeContest({testing_support::MakeQsoRecord(unknown, 1)});
  first_ = start("first");
  confirmStationForm(*first_);
  ASSERT_TRUE(first_->waitForText("Country reference number")) << "no message";
  // Still there a while later: it waits for a key.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_TRUE(first_->waitForText("not present in the .CTY file", 100));
  EXPECT_FALSE(platform::FileExists(work_ + "/first"));
  first_->sendKeys({"Space"});
  EXPECT_EQ(WaitForFile(work_ + "/first"), "1\n");
  const std::string err = WaitForFile(work_ + "/first.err");
  EXPECT_NE(err.find("Country reference number"), std::string::npos) << err;
  EXPECT_NE(err.find("not present in the .CTY file"), std::string::npos) << err;
}

// Two programs, not two files of one: the checker is refused the contest
// the logger has open, and the end on another program's contest file is
// still readable once the checker has gone.
TEST_F(FileFaultsInATerminal, TheCheckerIsRefusedALoggersContestAndKeepsItsFatalTextOnStandardError) {
  writeContest({});
  std::string other = testing_support::ContestFileOf({});
  other.replace(0, 4, "  21");
  ASSERT_EQ(platform::WriteFileAtomic(work_ + "/OTHER.ALL", other), platform::FileResult::kOk);
  first_ = start("first");
  confirmStationForm(*first_);
  ASSERT_TRUE(first_->waitForText("Srl Pr Pts")) << "the first logger never reached its logging screen";

  second_ = start("checker", QMCHECK_BINARY);
  ASSERT_TRUE(second_->waitForText("Contest Name ?"));
  second_->typeText("zqa24");
  second_->sendKeys({"Enter"});
  ASSERT_TRUE(second_->waitForText("ZQA24.ALL is open in another program."));
  // The refused name is asked again; the other program's file ends the run.
  for (int i = 0; i < 5; ++i) second_->sendKeys({"BSpace"});
  second_->typeText("other");
  second_->sendKeys({"Enter"});
  EXPECT_EQ(WaitForFile(work_ + "/checker"), "1\n");
  EXPECT_NE(WaitForFile(work_ + "/checker.err").find("OTHER.ALL: This is not an QM, QMK, or QMT contest file"),
            std::string::npos);
  EXPECT_EQ(platform::ReadWholeFile(work_ + "/OTHER.ALL"), other);
}

}  // namespace
