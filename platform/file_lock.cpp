#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

int Operation(LockKind kind) { return (kind == LockKind::kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB; }

LockResult LockError(int error) {
  return error == EWOULDBLOCK || error == EAGAIN ? LockResult::kBusy : LockResult::kIoError;
}

}  // namespace

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_), kind_(other.kind_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    kind_ = other.kind_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

LockResult FileLock::acquire(const std::string& path, LockKind kind) {
  if (fd_ >= 0 && path == path_) {
    if (kind == kind_) return LockResult::kOk;
    if (::flock(fd_, Operation(kind)) == 0) {
      kind_ = kind;
      return LockResult::kOk;
    }
    int error = errno;
    // flock may give up the old lock before it fails to take the new one:
    // take the old kind back, so a refused change leaves things as they were.
    if (::flock(fd_, Operation(kind_)) != 0) release();
    return LockError(error);
  }
  release();
  // Read-only is enough for either kind of lock, and opens a file this
  // program may only read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? LockResult::kNotFound : LockResult::kIoError;
  if (::flock(fd, Operation(kind)) != 0) {
    int error = errno;
    ::close(fd);
    return LockError(error);
  }
  fd_ = fd;
  kind_ = kind;
  path_ = path;
  return LockResult::kOk;
}

void FileLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor drops the lock
  fd_ = -1;
  path_.clear();
}

}  // namespace platform
