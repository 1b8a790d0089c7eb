// A whole-file rewrite of a locked file: the rename gives the name to a new
// file, and the lock must be on that one, or another program takes the file
// the moment it is written.
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/test_files.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

struct LockedRewrite : ::testing::Test {
  LockedRewrite() { dir.write("ZQA24.ALL", "old records\r\n"); }
  LockResult other(LockKind kind) {
    FileLock theirs;
    return theirs.acquire(path, kind);
  }
  testing_support::TempDir dir;
  std::string path = dir.file("ZQA24.ALL");
  FileLock lock;
};

TEST_F(LockedRewrite, TheNewFileIsHeldFromTheMomentItHasTheName) {
  ASSERT_EQ(lock.acquire(path, LockKind::kExclusive), LockResult::kOk);
  ASSERT_EQ(ReplaceLockedFile(path, "new records\r\n", lock), FileResult::kOk);
  EXPECT_EQ(dir.read("ZQA24.ALL"), "new records\r\n");
  EXPECT_EQ(lock.path(), path);
  EXPECT_EQ(other(LockKind::kShared), LockResult::kBusy);
  EXPECT_EQ(other(LockKind::kExclusive), LockResult::kBusy);
  // And it is the same lock: it changes kind and goes as before.
  ASSERT_EQ(lock.acquire(path, LockKind::kShared), LockResult::kOk);
  EXPECT_EQ(other(LockKind::kShared), LockResult::kOk);
  lock.release();
  EXPECT_EQ(other(LockKind::kExclusive), LockResult::kOk);
  EXPECT_FALSE(PathExists(path + ".tmp~"));
}

TEST_F(LockedRewrite, NothingIsWrittenWithoutTheExclusiveLock) {
  FileLock elsewhere;
  dir.write("OTHER.ALL", "x\r\n");
  ASSERT_EQ(elsewhere.acquire(dir.file("OTHER.ALL"), LockKind::kExclusive), LockResult::kOk);
  EXPECT_EQ(ReplaceLockedFile(path, "new\r\n", lock), FileResult::kIoError);
  EXPECT_EQ(ReplaceLockedFile(path, "new\r\n", elsewhere), FileResult::kIoError);
  ASSERT_EQ(lock.acquire(path, LockKind::kShared), LockResult::kOk);
  EXPECT_EQ(ReplaceLockedFile(path, "new\r\n", lock), FileResult::kIoError);
  EXPECT_EQ(dir.read("ZQA24.ALL"), "old records\r\n");
}

TEST_F(LockedRewrite, AFailedRewriteKeepsTheOldFileAndItsLock) {
  ASSERT_EQ(lock.acquire(path, LockKind::kExclusive), LockResult::kOk);
  FaultyFileBackend disk;
  disk.plan({FileFault::kDiskFull, 1, 4, true});
  EXPECT_EQ(ReplaceLockedFile(path, "new records\r\n", lock, disk), FileResult::kNoSpace);
  EXPECT_EQ(dir.read("ZQA24.ALL"), "old records\r\n");
  EXPECT_FALSE(PathExists(path + ".tmp~"));
  EXPECT_TRUE(lock.held());
  EXPECT_EQ(other(LockKind::kShared), LockResult::kBusy);
}

}  // namespace
}  // namespace platform
