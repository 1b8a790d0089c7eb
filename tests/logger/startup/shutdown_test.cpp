#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "contest/audit_trail.h"
#include "logger/commands/command_dispatcher.h"
#include "contest/contest_file.h"
#include "logger/startup/run_logger.h"
#include "tests/logger/support/command_world.h"
#include "tests/support/generated_log.h"
#include "logger/shared_names.h"

namespace {

using testing_support::CommandWorld;
using testing_support::MakeQsoRecord;

// A loaded log of `qsos` QSOs on file and in memory.
void LoadLog(CommandWorld& w, int qsos) {
  std::vector<std::string> records;
  for (int n = 1; n <= qsos; ++n) records.push_back(MakeQsoRecord({.call = "ZQ" + std::to_string(n) + "AB"}, n));
  ASSERT_EQ(platform::WriteFileAtomic(w.st.contest.contestFilePath, testing_support::ContestFileOf(records)),
            platform::FileResult::kOk);
  for (int n = 1; n <= qsos; ++n) w.st.logTables.qsoTable[static_cast<size_t>(n)] = records[static_cast<size_t>(n - 1)];
  w.st.logTables.totalQsos = qsos;
  w.st.nextQsoNumber = qsos + 1;
  w.st.contest.status.contestType = contest::ENTRANT_DX;
  w.st.contest.logLoaded = true;
}

struct WhenTheNotesWait {
  std::string statusRecord;
  std::string ini;
  std::string audit;
  bool notesShown = false;
};

// END, with a look at the files once the submission notes wait for their key.
WhenTheNotesWait TypeEnd(CommandWorld& w) {
  WhenTheNotesWait seen;
  w.screen.type(" ");
  w.screen.onFirstRead = [&] {
    seen.statusRecord = contest::GetContestRecord(w.st.contest.contestFilePath, 1).value_or("");
    seen.ini = w.file("QM.INI");
    seen.audit = w.file("ZQA24.AUD");
    seen.notesShown = w.now(15, 18, 40) == "Use QMCHECK to create your Cabrillo log.";
  };
  EXPECT_THROW(w.typed("END"), console::ProgramEnd);
  return seen;
}

TEST(ShutDown, EmptyLogWritesTheStatusAndTheConfigurationButNoAuditLine) {
  CommandWorld w;
  LoadLog(w, 0);
  WhenTheNotesWait seen = TypeEnd(w);
  EXPECT_TRUE(seen.notesShown);
  contest::LogStatus status = contest::ParseLogStatusRecord(seen.statusRecord);
  EXPECT_EQ(status.savedQsoCount, 0);
  EXPECT_GT(status.saveStamp, 0);
  EXPECT_EQ(seen.ini, console::FormatConfiguration(w.st.tk));
  EXPECT_EQ(seen.audit, "");
  EXPECT_FALSE(w.exists("ZQA24.AUD"));
  // The farewell came after the notes, and the program ended on its key.
  EXPECT_EQ(w.now(18, 18, 40), "If you enjoyed using QMT in this contest");
  EXPECT_EQ(w.now(25, 9, 35), "Press any key to close this window.");
  EXPECT_EQ(w.now(15, 18, 10), "          ");
}

TEST(ShutDown, LogWithQsosAppendsTheShutdownLineBeforeTheClosingScreens) {
  CommandWorld w;
  LoadLog(w, 2);
  w.st.tk.settings.auditText = 1;
  WhenTheNotesWait seen = TypeEnd(w);
  EXPECT_TRUE(seen.notesShown);
  EXPECT_EQ(contest::ParseLogStatusRecord(seen.statusRecord).savedQsoCount, 2);
  EXPECT_EQ(seen.ini, console::FormatConfiguration(w.st.tk));
  EXPECT_EQ(seen.audit, w.st.logTables.qsoTable[2] + " Shutdown \r\n");
  EXPECT_EQ(w.file("ZQA24.TXT"),
            contest::FormatAuditTextLine(contest::kAuditShutdown, w.st.logTables.qsoTable[2], "") + "\r\n");
  // The QSO records themselves are untouched.
  EXPECT_EQ(contest::GetContestRecord(w.st.contest.contestFilePath, contest::QsoRecordNumber(2)),
            w.st.logTables.qsoTable[2]);
}

TEST(ShutDown, AFailedConfigurationSaveIsReadableBeforeTheClosingPrompt) {
  CommandWorld w;
  LoadLog(w, 0);
  // A directory where QM.INI belongs: the save's rename cannot replace it.
  ASSERT_EQ(::mkdir((w.st.workDir + "/QM.INI").c_str(), 0755), 0);
  std::string row24, row25;
  w.screen.type(" ");
  w.screen.onFirstRead = [&] {  // the submission notes wait for their key
    row24 = w.now(24, 1, 80);
    row25 = w.now(25, 1, 80);
  };
  EXPECT_THROW(w.typed("END"), console::ProgramEnd);
  const std::string message = console::kConfigSaveFailedText;
  // The prompt has the message line to itself, with the warning above it.
  const std::string prompt = "Press any key to close this window.";
  const std::string promptRow = std::string(8, ' ') + prompt + std::string(80 - 8 - prompt.size(), ' ');
  EXPECT_EQ(row24, message + std::string(80 - message.size(), ' '));
  EXPECT_EQ(row25, promptRow);
  EXPECT_EQ(w.now(25, 1, 80), promptRow);
}

TEST(ShutDown, TheReportLayoutRandomChangedIsSavedAsItWas) {
  CommandWorld w;
  LoadLog(w, 0);
  w.typed("RANDOM");
  ASSERT_EQ(w.st.tk.settings.rstsLayout, "N");
  TypeEnd(w);
  EXPECT_EQ(w.iniValue("QM_RSTS"), "Y");
}

TEST(ShutDown, AQuitWordAtTheContestNamePromptEndsThroughTheClosingScreens) {
  CommandWorld w;
  w.st.contest = {};
  w.screen.type("quit\r ");
  EXPECT_THROW(logger::RunLogger(w.st), console::ProgramEnd);
  // The default border of 1 puts everything one row and column in.
  EXPECT_TRUE(w.shown(16, 19, "Use QMCHECK to create your Cabrillo log."));
  EXPECT_TRUE(w.shown(26, 10, "Press any key to close this window."));
  EXPECT_TRUE(w.exists("QM.INI")) << "the configuration is saved at every end";
  EXPECT_EQ(platform::ListFiles(w.dir.path(), "*").size(), 1u) << "no contest file, no audit file";
}

}  // namespace
