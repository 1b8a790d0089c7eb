// The file backend of the tests: the real file system, except for the writes
// and flushes a test picks to fail, as a full disk (a short write, then
// ENOSPC) or a failing device (EIO) fails them.
#pragma once

#include <cstddef>

#include "platform/files.h"

namespace platform {

enum class FileFault {
  kShortWrite,  // the write takes only `shortBytes`; what follows goes on as usual
  kDiskFull,    // the write takes `shortBytes` (0: nothing), and the write after it gets ENOSPC
  kNoSpace,     // ENOSPC, nothing written
  kIoError,     // EIO, nothing written
  kSyncError,   // the flush after the write reports EIO
};

struct FaultPlan {
  FileFault fault = FileFault::kNoSpace;
  // The write (or, for kSyncError, the flush) that fails, counted from 1 from
  // the moment the plan is set.
  int at = 1;
  size_t shortBytes = 8;
  // The disk stays full: every write after the failing one fails with ENOSPC
  // until clear().
  bool persists = false;
};

class FaultyFileBackend : public FileBackend {
 public:
  void plan(const FaultPlan& plan) {
    plan_ = plan;
    armed_ = true;
    full_ = fullOnce_ = false;
    writes_ = syncs_ = 0;
  }
  // Space freed, device mended: everything works again.
  void clear() { armed_ = full_ = fullOnce_ = false; }

  long write(int fd, const char* data, size_t size, long long offset) override;
  int sync(int fd) override;

  int writes() const { return writes_; }
  int syncs() const { return syncs_; }

 private:
  FaultPlan plan_;
  bool armed_ = false;
  bool full_ = false;
  bool fullOnce_ = false;  // the disk fills for the one write after a short one
  int writes_ = 0;
  int syncs_ = 0;
};

}  // namespace platform
