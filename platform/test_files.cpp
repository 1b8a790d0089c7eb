#include "platform/test_files.h"

#include <cerrno>

namespace platform {

long FaultyFileBackend::write(int fd, const char* data, size_t size, long long offset) {
  ++writes_;
  if (full_ || fullOnce_) {
    fullOnce_ = false;
    errno = ENOSPC;
    return -1;
  }
  if (!armed_ || plan_.fault == FileFault::kSyncError || writes_ != plan_.at)
    return FileBackend::write(fd, data, size, offset);
  armed_ = false;
  full_ = plan_.persists;
  switch (plan_.fault) {
    case FileFault::kShortWrite:
      if (size > plan_.shortBytes) size = plan_.shortBytes;
      return FileBackend::write(fd, data, size, offset);
    case FileFault::kDiskFull: {
      size_t part = plan_.shortBytes < size ? plan_.shortBytes : 0;
      fullOnce_ = true;
      if (part > 0) return FileBackend::write(fd, data, part, offset);
      errno = ENOSPC;
      return -1;
    }
    case FileFault::kNoSpace:
      errno = ENOSPC;
      return -1;
    case FileFault::kIoError:
    case FileFault::kSyncError:
      break;
  }
  errno = EIO;
  return -1;
}

int FaultyFileBackend::sync(int fd) {
  ++syncs_;
  if (armed_ && plan_.fault == FileFault::kSyncError && syncs_ == plan_.at) {
    armed_ = false;
    errno = EIO;
    return -1;
  }
  return FileBackend::sync(fd);
}

}  // namespace platform
