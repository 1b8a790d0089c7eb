// Two programs on one contest: the locks the logger and the checker take on
// NAME.ALL and NAME.AUD. flock locks of two open files conflict even inside
// one process, so each "program" here is one ContestFileLocks.
#include "contest/contest_lock.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

using contest::ContestFileLocks;
using contest::LockContestFiles;
using platform::LockKind;

struct ContestLocks : ::testing::Test {
  ContestLocks() {
    dir.write("ZQA24.ALL", "records\r\n");
    dir.write("ZQA24.AUD", "audit\r\n");
  }
  std::optional<std::string> lock(ContestFileLocks& locks, LockKind kind) {
    return LockContestFiles(locks, dir.path(), "ZQA24.ALL", "ZQA24.AUD", kind);
  }
  testing_support::TempDir dir;
};

TEST_F(ContestLocks, WhoMayOpenTheFilesBesideWhom) {
  struct Case {
    const char* name;
    LockKind first, second;
    bool secondRefused;
  };
  const Case cases[] = {
      {"logger then logger", LockKind::kExclusive, LockKind::kExclusive, true},
      {"logger then checker", LockKind::kExclusive, LockKind::kShared, true},
      {"checker then logger", LockKind::kShared, LockKind::kExclusive, true},
      {"checker then checker", LockKind::kShared, LockKind::kShared, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContestFileLocks first, second;
    ASSERT_EQ(lock(first, c.first), std::nullopt);
    auto refused = lock(second, c.second);
    if (c.secondRefused) {
      EXPECT_EQ(refused, "ZQA24.ALL");
      EXPECT_FALSE(second.contestFile.held());
    } else {
      EXPECT_EQ(refused, std::nullopt);
    }
  }
}

TEST_F(ContestLocks, TheLockGoesWithItsHolder) {
  ContestFileLocks later;
  {
    ContestFileLocks logger;
    ASSERT_EQ(lock(logger, LockKind::kExclusive), std::nullopt);
    EXPECT_EQ(lock(later, LockKind::kExclusive), "ZQA24.ALL");
  }
  EXPECT_EQ(lock(later, LockKind::kExclusive), std::nullopt);
}

TEST_F(ContestLocks, AnAuditFileInUseRefusesBothAndKeepsNothing) {
  platform::FileLock other;
  ASSERT_EQ(other.acquire(dir.file("ZQA24.AUD"), LockKind::kExclusive), platform::LockResult::kOk);
  ContestFileLocks locks;
  EXPECT_EQ(lock(locks, LockKind::kExclusive), "ZQA24.AUD");
  EXPECT_FALSE(locks.contestFile.held());
  ContestFileLocks third;
  other.release();
  EXPECT_EQ(lock(third, LockKind::kExclusive), std::nullopt);
}

TEST_F(ContestLocks, TheEditorsChangeToExclusiveIsRefusedWhileAnotherReads) {
  ContestFileLocks editor, reader;
  ASSERT_EQ(lock(editor, LockKind::kShared), std::nullopt);
  ASSERT_EQ(lock(reader, LockKind::kShared), std::nullopt);
  EXPECT_EQ(lock(editor, LockKind::kExclusive), "ZQA24.ALL");
  // Refused, the editor still reads: a logger stays shut out.
  ContestFileLocks logger;
  EXPECT_TRUE(editor.contestFile.held());
  EXPECT_EQ(editor.contestFile.kind(), LockKind::kShared);
  EXPECT_EQ(lock(logger, LockKind::kExclusive), "ZQA24.ALL");
  reader = ContestFileLocks{};
  EXPECT_EQ(lock(editor, LockKind::kExclusive), std::nullopt);
  EXPECT_EQ(lock(editor, LockKind::kShared), std::nullopt);
  EXPECT_EQ(lock(logger, LockKind::kShared), std::nullopt);
}

TEST_F(ContestLocks, AnAuditFileCreatedLaterIsLockedAsTheContestFile) {
  ASSERT_EQ(platform::RemoveFile(dir.file("ZQA24.AUD")), platform::FileResult::kOk);
  ContestFileLocks logger, other;
  ASSERT_EQ(lock(logger, LockKind::kExclusive), std::nullopt);
  EXPECT_FALSE(logger.auditFile.held());
  dir.write("ZQA24.AUD", "first line\r\n");
  contest::LockNewAuditFile(logger, dir.path(), "ZQA24.AUD");
  EXPECT_TRUE(logger.auditFile.held());
  EXPECT_EQ(other.auditFile.acquire(dir.file("ZQA24.AUD"), LockKind::kShared), platform::LockResult::kBusy);
}

}  // namespace
