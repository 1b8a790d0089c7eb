// Advisory whole-file locks (flock), held for as long as the FileLock lives.
// Two programs on one contest file agree through them: a writer holds an
// exclusive lock, readers hold shared ones, and whoever cannot get the lock
// it needs is told at once instead of waiting.
#pragma once

#include <string>

namespace platform {

enum class LockKind { kShared, kExclusive };

enum class [[nodiscard]] LockResult {
  kOk,
  kBusy,      // another program holds a lock that excludes this one
  kNotFound,  // no file of that name
  kIoError,
};

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { release(); }
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Locks the file at `path` (which must exist) without waiting. A lock
  // already held on the same path changes to `kind`; one on another path is
  // given up first. The lock is on the file that stands at `path` once it is
  // taken: a file replaced through a rename while it was being locked is
  // locked anew. A file replaced later is a new file; ReplaceLockedFile
  // rewrites a file without letting go of it.
  LockResult acquire(const std::string& path, LockKind kind);
  void release();

  // The locked file has been renamed to `path`: the lock goes with it.
  void renamedTo(const std::string& path) { path_ = path; }

  bool held() const { return fd_ >= 0; }
  LockKind kind() const { return kind_; }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  LockKind kind_ = LockKind::kShared;
  std::string path_;
};

}  // namespace platform
