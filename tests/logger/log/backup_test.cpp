#include "logger/log/backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "logger/startup/contest_choice.h"
#include "logger/logger_state.h"
#include "platform/environment.h"
#include "tests/logger/support/startup_screen_fixture.h"
#include "logger/log/contest_file_access.h"

namespace {

using namespace logger;

struct Backup : testing_support::StartupScreen {
  Backup() {
    st.tk.startupPhase = 0;
    SetContestName(st, "ZQA24");
    writeFile("ZQA24.ALL", NewContestFileBytes(ENTRANT_DX));
    writeFile("ZQA24.AUD", "audit line\r\n");
    ::setenv("QM_DRIVE_X", drive.path().c_str(), 1);
    ::unsetenv("QM_DRIVE_Q");
  }
  ~Backup() override { ::unsetenv("QM_DRIVE_X"); }

  unsigned modeOf(const std::string& path) const {
    struct stat s{};
    return ::lstat(path.c_str(), &s) == 0 ? (s.st_mode & 07777) : 0;
  }

  testing_support::TempDir drive;
};

TEST(DriveLetterDirectory, LettersOnlyAndOnlyWhenNamed) {
  ::setenv("QM_DRIVE_E", "/media/stick", 1);
  EXPECT_EQ(platform::DriveLetterDirectory('e').value_or(""), "/media/stick");
  EXPECT_EQ(platform::DriveLetterDirectory('E').value_or(""), "/media/stick");
  ::setenv("QM_DRIVE_E", "", 1);
  EXPECT_FALSE(platform::DriveLetterDirectory('E'));
  ::unsetenv("QM_DRIVE_E");
  EXPECT_FALSE(platform::DriveLetterDirectory('E'));
  EXPECT_FALSE(platform::DriveLetterDirectory('/'));
  EXPECT_FALSE(platform::DriveLetterDirectory('1'));
}

TEST_F(Backup, CopiesBothFilesOwnerReadWrite) {
  screen.type("x");
  screen.enter();
  ASSERT_EQ(run([](LoggerState& s) { BackupToDrive(s); }), kReturned);
  EXPECT_TRUE(shown(25, 1, "Enter backup device ID letter"));
  EXPECT_TRUE(shown(25, 1, " Backup Completed to X:"));
  EXPECT_EQ(drive.read("ZQA24.ALB"), fileBytes("ZQA24.ALL"));
  EXPECT_EQ(drive.read("ZQA24.AUB"), "audit line\r\n");
  EXPECT_EQ(modeOf(drive.file("ZQA24.ALB")), 0600u);
  EXPECT_EQ(modeOf(drive.file("ZQA24.AUB")), 0600u);
  EXPECT_EQ(st.session.backupLetter, "X");
  EXPECT_EQ(clock.totalSleptMs() >= 1020, true);
}

TEST_F(Backup, OffersTheLetterUsedLastAndReplacesAnOldCopy) {
  drive.write("ZQA24.ALB", "old copy");
  st.session.backupLetter = "X";
  screen.enter();
  ASSERT_EQ(run([](LoggerState& s) { BackupToDrive(s); }), kReturned);
  EXPECT_EQ(drive.read("ZQA24.ALB"), fileBytes("ZQA24.ALL"));
}

TEST_F(Backup, ALinkAtTheTargetIsReplacedNotFollowed) {
  testing_support::TempDir elsewhere;
  elsewhere.write("precious", "keep me");
  ASSERT_EQ(::symlink(elsewhere.file("precious").c_str(), drive.file("ZQA24.ALB").c_str()), 0);
  screen.type("X");
  screen.enter();
  ASSERT_EQ(run([](LoggerState& s) { BackupToDrive(s); }), kReturned);
  EXPECT_EQ(elsewhere.read("precious"), "keep me");
  struct stat s{};
  ASSERT_EQ(::lstat(drive.file("ZQA24.ALB").c_str(), &s), 0);
  EXPECT_TRUE(S_ISREG(s.st_mode));
  EXPECT_EQ(drive.read("ZQA24.ALB"), fileBytes("ZQA24.ALL"));
}

struct BackupFailureCase {
  const char* what;
  const char* letter;
  void (*prepare)(Backup&);
};

void PrintTo(const BackupFailureCase& c, std::ostream* os) { *os << c.what; }

struct BackupFailure : Backup, ::testing::WithParamInterface<BackupFailureCase> {};

TEST_P(BackupFailure, ReportsAndLoggingGoesOn) {
  GetParam().prepare(*this);
  screen.type(GetParam().letter);
  screen.enter();
  ASSERT_EQ(run([](LoggerState& s) { BackupToDrive(s); }), kReturned);
  EXPECT_TRUE(shown(25, 1, " Error - backup not done  "));
  EXPECT_GE(clock.totalSleptMs(), 3000);
  const std::string before = fileBytes("ZQA24.ALL");
  EXPECT_TRUE(AppendQsoRecordLine(st, BlankRecord()));
  EXPECT_EQ(fileBytes("ZQA24.ALL"), before + BlankRecord() + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, BackupFailure,
    ::testing::Values(
        BackupFailureCase{"UnmappedLetter", "Q", [](Backup&) {}},
        BackupFailureCase{"MissingDirectory", "X",
                          [](Backup& b) { ::setenv("QM_DRIVE_X", b.drive.file("gone").c_str(), 1); }},
        BackupFailureCase{"NoAuditFileYet", "X", [](Backup& b) { EXPECT_NE(platform::RemoveFile(b.dir.file("ZQA24.AUD")), platform::FileResult::kIoError); }}),
    [](const ::testing::TestParamInfo<BackupFailureCase>& p) { return std::string(p.param.what); });

}  // namespace
