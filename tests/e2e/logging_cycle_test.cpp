// A contest logged end to end through the real logger in a real terminal:
// created, QSOs typed, END, restarted, a logged call typed again and seen as
// a dupe; and a logger killed right after a QSO shows as logged.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "logger/startup/contest_choice.h"
#include "contest/contest_file.h"
#include "refdata/country_band_flags.h"
#include "logger/log/log_load.h"
#include "platform/files.h"
#include "tests/support/exit_status.h"
#include "tests/support/tmux_session.h"
#include "logger/shared_names.h"

namespace {

using testing_support::TmuxOptions;
using testing_support::TmuxSession;
using testing_support::WaitForFile;

// Records its own process id in $1.pid, then becomes the logger, so the
// test can kill the logger itself; the exit status goes to $1.
constexpr const char* kWrapper =
    "sh -c 'echo $$ > \"$1.pid\"; exec \"$0\" </dev/tty' \"$0\" \"$1\"; echo $? > \"$1.tmp\"; mv \"$1.tmp\" \"$1\"; "
    "sleep 60; tmux kill-server";

// The QSO records of a contest file, dates and times masked.
std::string MaskedQsos(const std::string& bytes) {
  std::string out;
  for (size_t at = static_cast<size_t>(contest::RecordOffset(contest::QsoRecordNumber(1)));
       at + contest::kRecordBytes <= bytes.size(); at += contest::kRecordBytes) {
    std::string rec = bytes.substr(at, contest::kRecordBytes);
    rec.replace(14, 12, std::string(12, '#'));
    out += rec;
  }
  return out;
}

class LoggingCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    work_ = testing_support::MakeScratchDirectory("qmt-e2e-log");
    ASSERT_FALSE(work_.empty());
    ASSERT_TRUE(testing_support::CopyShippedReferenceFiles(work_));
  }
  void TearDown() override {
    session_.reset();
    if (!work_.empty()) testing_support::RemoveScratchDirectory(work_);
  }

  void start(const std::string& run) {
    session_.reset();
    result_ = work_ + "/" + run;
    TmuxOptions options;
    options.cols = 82;
    options.rows = 28;
    options.workDir = work_;
    options.command = {"sh", "-c", kWrapper, QMT_BINARY, result_};
    session_ = std::make_unique<TmuxSession>(options);
    ASSERT_TRUE(session_->started());
  }
  void typeLine(const std::string& text) {
    if (!text.empty()) session_->typeText(text);
    session_->sendKeys({"Enter"});
  }
  bool rowHas(int row, const std::string& text) {
    return session_->waitFor([&](const std::vector<std::string>& s) {
      return row <= static_cast<int>(s.size()) && s[static_cast<size_t>(row - 1)].find(text) != std::string::npos;
    });
  }
  // A new home-entrant contest in CW, from the contest prompt to the logging screen.
  void createContest() {
    ASSERT_TRUE(session_->waitForText("Contest Name"));
    typeLine("zqa24");
    ASSERT_TRUE(session_->waitForText("Contest Type"));
    typeLine("1");
    ASSERT_TRUE(session_->waitForText("Callsign"));
    for (const char* v : {"on4abc", "Ann Operator", "1 High Street", "Lowtown", "", "", "", "c", "an"}) typeLine(v);
    ASSERT_TRUE(session_->waitForText("Continue?"));
    typeLine("");
    ASSERT_TRUE(session_->waitForText("Srl Pr Pts")) << "the logging screen never came";
  }
  // The submission notes and the farewell after them, each waiting for a key.
  void closeTheClosingScreens() {
    ASSERT_TRUE(session_->waitForText("Use QMCHECK to create your Cabrillo log."));
    session_->sendKeys({"Space"});
    ASSERT_TRUE(session_->waitFor([&](const std::vector<std::string>& rows) {
      bool prompt = false, notes = false;
      for (const auto& r : rows) {
        prompt = prompt || r.find("Press any key to close this window.") != std::string::npos;
        notes = notes || r.find("Use QMCHECK") != std::string::npos;
      }
      return prompt && !notes;
    }));
    session_->sendKeys({"Space"});
  }
  // Waits until the entry line offers QSO n (the previous one is logged).
  bool entryOffers(int n) {
    char number[8];
    std::snprintf(number, sizeof number, " %03d", n);
    // Row 23 of the work area is row 24 of the 28-row pane with a border of 1.
    return session_->waitFor([&](const std::vector<std::string>& s) {
      for (const std::string& row : s)
        if (row.find(number) != std::string::npos && row.find("m ") != std::string::npos && row.find(':') != std::string::npos)
          return true;
      return false;
    });
  }

  std::string work_;
  std::string result_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(LoggingCycle, ContestLoggedEndedRestartedAndADupeSeen) {
  start("first");
  createContest();
  typeLine("on4xx");
  typeLine("12");
  typeLine("an");
  ASSERT_TRUE(entryOffers(2));
  typeLine("dl1abc");
  typeLine("7");
  ASSERT_TRUE(entryOffers(3));
  typeLine("w1aw");
  typeLine("123");
  ASSERT_TRUE(entryOffers(4));
  typeLine("END");
  closeTheClosingScreens();
  ASSERT_EQ(WaitForFile(result_), "0\n");

  const std::string logged = platform::ReadWholeFile(work_ + "/ZQA24.ALL").value_or("");
  EXPECT_EQ(MaskedQsos(logged),
            "05ON4XX       ############59959912  AN  210  M0001) 01\r\n"
            "05DL1ABC      ############5995997       094  M0002  02\r\n"
            "05W1AW        ############599599123     179  M0003  03\r\n");

  // The audit trail holds each logged QSO as its record and, after END, the
  // last QSO once more with the shutdown word; END also saved the settings.
  const std::string audit = platform::ReadWholeFile(work_ + "/ZQA24.AUD").value_or("");
  const size_t firstQso = static_cast<size_t>(contest::RecordOffset(contest::QsoRecordNumber(1)));
  ASSERT_GE(logged.size(), firstQso + 3 * contest::kRecordBytes);
  EXPECT_EQ(audit.substr(0, 3 * contest::kRecordBytes), logged.substr(firstQso, 3 * contest::kRecordBytes));
  const std::string shutdownLine = audit.substr(std::min(audit.size(), size_t{3 * contest::kRecordBytes}));
  EXPECT_EQ(shutdownLine.substr(0, contest::kRecordTextLength),
            logged.substr(firstQso + 2 * contest::kRecordBytes, contest::kRecordTextLength));
  EXPECT_NE(shutdownLine.find(" Shutdown "), std::string::npos) << shutdownLine;
  const std::string ini = platform::ReadWholeFile(work_ + "/QM.INI").value_or("");
  EXPECT_EQ(ini.substr(0, 5), "MSG1=");
  EXPECT_NE(ini.find("\r\nQM_CALL     =ON4ABC\r\n"), std::string::npos) << ini;

  start("second");
  ASSERT_TRUE(session_->waitForText("Contest Name"));
  typeLine("zqa24");
  ASSERT_TRUE(session_->waitForText("Callsign"));
  // The station form comes back filled in: Enter takes each field as it stands.
  bool asked = false;
  for (int i = 0; i < 12 && !asked; ++i) {
    typeLine("");
    asked = session_->waitForText("Continue?", 1000);
  }
  ASSERT_TRUE(asked);
  typeLine("");
  ASSERT_TRUE(session_->waitForText("Srl Pr Pts"));
  ASSERT_TRUE(entryOffers(4));
  session_->typeText("dl1abc");
  // Row 22 of the work area: "Dupe " at column 18; the rate window's lower
  // edge may stand further right on the same row.
  EXPECT_TRUE(session_->waitFor([](const std::vector<std::string>& s) {
    return s.size() > 22 && testing_support::DecodeUtf8(s[22]).starts_with(U"                  Dupe ");
  })) << "the logged call was not seen as a dupe";
  session_->sendKeys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
  ASSERT_TRUE(session_->waitForText("  004  ............"));
  typeLine("END");
  closeTheClosingScreens();
  ASSERT_EQ(WaitForFile(result_), "0\n");
  EXPECT_EQ(MaskedQsos(platform::ReadWholeFile(work_ + "/ZQA24.ALL").value_or("")), MaskedQsos(logged));
}

TEST_F(LoggingCycle, KilledRightAfterAQsoTheQsoIsOnDiskAndReloads) {
  start("killed");
  createContest();
  typeLine("dl1abc");
  typeLine("7");
  ASSERT_TRUE(entryOffers(2)) << "the QSO was never acknowledged";
  const std::string pid = WaitForFile(result_ + ".pid");
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(::kill(std::stoi(pid), SIGKILL), 0);
  ASSERT_EQ(WaitForFile(result_), "137\n");

  const std::string all = platform::ReadWholeFile(work_ + "/ZQA24.ALL").value_or("");
  const std::string audit = platform::ReadWholeFile(work_ + "/ZQA24.AUD").value_or("");
  ASSERT_EQ(all.size(), 13u * contest::kRecordBytes);
  const std::string record = all.substr(12 * contest::kRecordBytes);
  EXPECT_EQ(audit, record);
  EXPECT_TRUE(logger::CheckContestFileLines(all).ok);
  EXPECT_EQ(contest::ParseLogStatusRecord(all.substr(0, contest::kRecordTextLength)).savedQsoCount, 1);

  logger::LogTables log;
  refdata::CountryBandFlags flags;
  flags.entries.assign(601, "000000EU   XX");
  refdata::ProvinceTable provinces;
  struct Quiet : logger::LoadObserver {} quiet;
  logger::LoadOutcome out =
      logger::LoadQsoLines(logger::SkipLines(all, contest::kHeaderRecordCount), {log, flags, provinces, 600}, quiet);
  EXPECT_EQ(out.stop, logger::LoadStop::kEndOfFile);
  EXPECT_EQ(log.totalQsos, 1);
  EXPECT_EQ(log.totalPoints, 2);
}

}  // namespace
