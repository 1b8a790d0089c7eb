// The quick-start targets as an operator uses them: a contest logged through
// `make run` keeps its files through `make clean`, and the next `make run`
// starts on them. The contest folder and the cleaned build folder are the
// test's own; the programs come from the build the tests run from.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "contest/contest_file.h"
#include "platform/files.h"
#include "tests/support/run_program.h"
#include "tests/support/exit_status.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_support::TmuxOptions;
using testing_support::TmuxSession;
using testing_support::WaitForFile;

// make -C <source> run BUILD=$1 CONTESTS=$2 on the terminal; the status goes
// to $3 when it ends.
constexpr const char* kMakeRun =
    "make -s -C \"$0\" run BUILD=\"$1\" CONTESTS=\"$2\" </dev/tty; echo $? > \"$3.tmp\"; mv \"$3.tmp\" \"$3\"; "
    "sleep 60; tmux kill-server";

class MakeTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    if (!testing_support::ProgramAvailable("make")) GTEST_SKIP() << "make is not installed";
    work_ = testing_support::MakeScratchDirectory("qmt-e2e-make");
    ASSERT_FALSE(work_.empty());
    contests_ = work_ + "/contests";
  }
  void TearDown() override {
    session_.reset();
    if (!work_.empty()) testing_support::RemoveScratchDirectory(work_);
  }

  void makeRun(const std::string& run) {
    session_.reset();
    result_ = work_ + "/" + run;
    TmuxOptions options;
    options.cols = 82;
    options.rows = 28;
    options.workDir = work_;
    const std::string build = std::filesystem::path(QMT_BINARY).parent_path().string();
    options.command = {"sh", "-c", kMakeRun, QMT_SOURCE_DIR, build, contests_, result_};
    session_ = std::make_unique<TmuxSession>(options);
    ASSERT_TRUE(session_->started());
  }
  void typeLine(const std::string& text) {
    if (!text.empty()) session_->typeText(text);
    session_->sendKeys({"Enter"});
  }
  void end() {
    typeLine("END");
    ASSERT_TRUE(session_->waitForText("Use QMCHECK to create your Cabrillo log."));
    session_->sendKeys({"Space"});
    ASSERT_TRUE(session_->waitForText("Press any key to close this window."));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    session_->sendKeys({"Space"});
    ASSERT_EQ(WaitForFile(result_, 600), "0\n");
  }

  std::string work_, contests_, result_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(MakeTargets, ContestFilesOutliveMakeCleanAndTheNextRunStartsOnThem) {
  makeRun("first");
  ASSERT_TRUE(session_->waitForText("Contest Name", 120000)) << "make run never reached the start screen";
  typeLine("zqa24");
  ASSERT_TRUE(session_->waitForText("Contest Type"));
  typeLine("2");
  ASSERT_TRUE(session_->waitForText("Callsign"));
  for (const char* v : {"zq1abc", "", "", "", "", "", "", "c"}) typeLine(v);
  ASSERT_TRUE(session_->waitForText("Continue?"));
  typeLine("");
  ASSERT_TRUE(session_->waitForText("Srl Pr Pts"));
  typeLine("dl1abc");
  typeLine("7");
  ASSERT_TRUE(session_->waitForText(" 002  ............"));
  end();
  const std::string logged = platform::ReadWholeFile(contests_ + "/ZQA24.ALL").value_or("");
  ASSERT_EQ(logged.size(), 13u * contest::kRecordBytes);

  // The operator's own edit of a shipped file stays.
  ASSERT_EQ(platform::WriteFileAtomic(contests_ + "/HELP.TXT", "MY OWN HELP\r\n"), platform::FileResult::kOk);

  // make clean removes the build folder it is given, and nothing else.
  const std::string build = work_ + "/build";
  std::filesystem::create_directories(build + "/demo");
  ASSERT_EQ(platform::WriteFileAtomic(build + "/demo/x", "x"), platform::FileResult::kOk);
  EXPECT_EQ(testing_support::RunProgram({"make", "-s", "-C", QMT_SOURCE_DIR, "clean", "BUILD=" + build,
                                          "CONTESTS=" + contests_})
                .status,
            0);
  EXPECT_FALSE(std::filesystem::exists(build));
  for (const char* name : {"ZQA24.ALL", "ZQA24.AUD", "QM.INI", "ZQA.MLT"})
    EXPECT_TRUE(std::filesystem::exists(contests_ + "/" + name)) << name;

  makeRun("second");
  ASSERT_TRUE(session_->waitForText("Contest Name", 120000));
  typeLine("zqa24");
  ASSERT_TRUE(session_->waitForText("Callsign"));
  bool asked = false;
  for (int i = 0; i < 12 && !asked; ++i) {
    typeLine("");
    asked = session_->waitForText("Continue?", 1000);
  }
  ASSERT_TRUE(asked);
  typeLine("");
  // The QSO of the first run is in the log: the entry line offers QSO 2.
  ASSERT_TRUE(session_->waitForText(" 002  ............"));
  end();
  EXPECT_EQ(platform::ReadWholeFile(contests_ + "/ZQA24.ALL").value_or("").size(), 13u * contest::kRecordBytes);
  EXPECT_EQ(platform::ReadWholeFile(contests_ + "/HELP.TXT"), "MY OWN HELP\r\n");
}

// A dry run of make run in a fresh build folder builds the two programs and
// the MASTER.DTA tool, not the tests or benchmarks.
TEST_F(MakeTargets, TheFirstRunBuildsOnlyThePrograms) {
  const testing_support::ProgramRun dry = testing_support::RunProgram(
      {"make", "-n", "-C", QMT_SOURCE_DIR, "run", "BUILD=" + work_ + "/fresh", "CONTESTS=" + contests_});
  ASSERT_EQ(dry.status, 0) << dry.output;
  EXPECT_NE(dry.output.find("--target qmt qmcheck qmt-master-dta"), std::string::npos) << dry.output;
  size_t builds = 0;
  for (size_t at = dry.output.find("cmake --build"); at != std::string::npos; at = dry.output.find("cmake --build", at + 1)) {
    ++builds;
    const std::string line = dry.output.substr(at, dry.output.find('\n', at) - at);
    EXPECT_NE(line.find("--target"), std::string::npos) << "a build of everything: " << line;
  }
  EXPECT_EQ(builds, 1u) << dry.output;
}

}  // namespace
