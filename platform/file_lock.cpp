#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

int Operation(LockKind kind) { return (kind == LockKind::kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB; }

LockResult LockError(int error) {
  return error == EWOULDBLOCK || error == EAGAIN ? LockResult::kBusy : LockResult::kIoError;
}

// Whether `fd` is still the file named `path`. A program that rewrites the
// file renames a new one over it while holding the old one's lock; a lock
// taken on the old one after that guards nothing.
bool StillNamed(int fd, const std::string& path) {
  struct stat opened{}, named{};
  return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// Replacements in a row before the lock is given up as busy: another
// program rewriting the file that often is using it.
constexpr int kReplacedTries = 3;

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
  for (int attempt = 0; attempt < kReplacedTries; ++attempt) {
    // Read-only is enough for either kind of lock, and opens a file this
    // program may only read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? LockResult::kNotFound : LockResult::kIoError;
    if (::flock(fd, Operation(kind)) != 0) {
      int error = errno;
      ::close(fd);
      return LockError(error);
    }
    if (!StillNamed(fd, path)) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    kind_ = kind;
    path_ = path;
    return LockResult::kOk;
  }
  return LockResult::kBusy;
}

void FileLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor drops the lock
  fd_ = -1;
  path_.clear();
}

}  // namespace platform
