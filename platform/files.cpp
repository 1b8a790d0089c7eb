#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/file_lock.h"

namespace platform {

namespace {

// errno of a failed step, kept across the clean-up calls that follow it.
int Failure() { return errno != 0 ? errno : EIO; }

FileResult ResultOf(int error) {
  if (error == 0) return FileResult::kOk;
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return FileResult::kNoSpace;
  return FileResult::kIoError;
}

// Writes all of `bytes` through the backend, going on after a short write;
// 0 or the errno of the write that failed.
int WriteAll(FileBackend& backend, int fd, std::string_view bytes, long long offset = -1) {
  size_t done = 0;
  while (done < bytes.size()) {
    errno = 0;
    long n = backend.write(fd, bytes.data() + done, bytes.size() - done,
                           offset < 0 ? -1 : offset + static_cast<long long>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure();
    }
    // A write that takes nothing and reports nothing would loop for ever.
    if (n == 0) return ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

int Sync(FileBackend& backend, int fd) {
  errno = 0;
  return backend.sync(fd) == 0 ? 0 : Failure();
}

std::string DirectoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Writes `bytes` to the new file `fd` (named `tmp`), flushes it and renames it
// over `path`; the temporary file goes whatever happens.
FileResult FinishThroughRename(FileBackend& backend, int fd, const std::string& tmp, const std::string& path,
                               std::string_view bytes, RenameFunction renameStep) {
  int error = WriteAll(backend, fd, bytes);
  if (error == 0) error = Sync(backend, fd);
  if (::close(fd) != 0 && error == 0) error = Failure();
  if (error == 0 && renameStep(tmp.c_str(), path.c_str()) != 0) error = Failure();
  if (error != 0) {
    ::unlink(tmp.c_str());
    return ResultOf(error);
  }
  SyncDirectory(DirectoryOf(path));
  return FileResult::kOk;
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

std::optional<long long> FileSize(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<long long>(st.st_size);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string out;
  struct stat st{};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

long FileBackend::write(int fd, const char* data, size_t size, long long offset) {
  return offset < 0 ? static_cast<long>(::write(fd, data, size))
                    : static_cast<long>(::pwrite(fd, data, size, static_cast<off_t>(offset)));
}

int FileBackend::sync(int fd) { return ::fsync(fd); }

FileBackend& SystemFileBackend() {
  static FileBackend backend;
  return backend;
}

FileResult WriteFileAtomic(const std::string& path, std::string_view bytes, FileBackend& backend) {
  std::string tmp = path + ".tmp~";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return ResultOf(Failure());
  return FinishThroughRename(backend, fd, tmp, path, bytes, ::rename);
}

FileResult WriteFileAtomic(const std::string& path, std::string_view bytes, RenameFunction renameStep) {
  if (renameStep == nullptr) renameStep = ::rename;
  std::string tmp = path + ".tmp~";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return ResultOf(Failure());
  return FinishThroughRename(SystemFileBackend(), fd, tmp, path, bytes, renameStep);
}

FileResult ReplaceLockedFile(const std::string& path, std::string_view bytes, FileLock& lock, FileBackend& backend) {
  if (!lock.held() || lock.kind() != LockKind::kExclusive || lock.path() != path) return FileResult::kIoError;
  std::string tmp = path + ".tmp~";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return ResultOf(Failure());
  FileLock fresh;
  if (fresh.acquire(tmp, LockKind::kExclusive) != LockResult::kOk) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return FileResult::kIoError;
  }
  FileResult result = FinishThroughRename(backend, fd, tmp, path, bytes, ::rename);
  if (result != FileResult::kOk) return result;  // the old file and its lock stand as they were
  fresh.renamedTo(path);
  lock = std::move(fresh);  // lets go of the old file, now nameless
  return FileResult::kOk;
}

FileResult AppendDurable(const std::string& path, std::string_view bytes, FileBackend& backend) {
  bool created = false;
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    created = fd >= 0;
  }
  if (fd < 0) return ResultOf(Failure());
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    int error = Failure();
    ::close(fd);
    return ResultOf(error);
  }
  int error = WriteAll(backend, fd, bytes);
  if (error == 0) error = Sync(backend, fd);
  if (error != 0) {
    // Whatever part reached the file goes again, so the file ends where it
    // ended before: a record is on disk whole or not at all.
    if (::ftruncate(fd, st.st_size) == 0) ::fsync(fd);
    ::close(fd);
    if (created) ::unlink(path.c_str());
    return ResultOf(error);
  }
  if (::close(fd) != 0) return ResultOf(Failure());
  if (created) SyncDirectory(DirectoryOf(path));
  return FileResult::kOk;
}

FileResult CopyFileOverwrite(const std::string& from, const std::string& to, FileBackend& backend) {
  auto bytes = ReadWholeFile(from);
  if (!bytes) return FileExists(from) ? FileResult::kIoError : FileResult::kNotFound;
  return WriteFileAtomic(to, *bytes, backend);
}

FileResult CopyFileOwnerOnly(const std::string& from, const std::string& to, FileBackend& backend) {
  auto bytes = ReadWholeFile(from);
  if (!bytes) return FileExists(from) ? FileResult::kIoError : FileResult::kNotFound;
  // mkstemp creates the name exclusively, mode 0600: nothing already there,
  // link or file, is opened.
  std::string tmp = to + ".XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return ResultOf(Failure());
  if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
    int error = Failure();
    ::close(fd);
    ::unlink(tmp.c_str());
    return ResultOf(error);
  }
  return FinishThroughRename(backend, fd, tmp, to, *bytes, ::rename);
}

FileResult RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return FileResult::kOk;
  return errno == ENOENT ? FileResult::kNotFound : FileResult::kIoError;
}

FileResult CreateFileExclusive(const std::string& path, std::string_view bytes, FileBackend& backend) {
  // The content is complete on disk before the name appears, and link() fails
  // rather than replace a file that exists.
  std::string tmp = path + ".new~";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return ResultOf(Failure());
  int error = WriteAll(backend, fd, bytes);
  if (error == 0) error = Sync(backend, fd);
  if (::close(fd) != 0 && error == 0) error = Failure();
  if (error == 0 && ::link(tmp.c_str(), path.c_str()) != 0) error = Failure();
  ::unlink(tmp.c_str());
  if (error != 0) return error == EEXIST ? FileResult::kIoError : ResultOf(error);
  SyncDirectory(DirectoryOf(path));
  return FileResult::kOk;
}

std::optional<std::string> ReadAt(const std::string& path, long long offset, size_t length) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string out(length, '\0');
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::pread(fd, out.data() + done, length - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(done);
  return out;
}

FileResult WriteAtDurable(const std::string& path, long long offset, std::string_view bytes, FileBackend& backend) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return FileResult::kNotFound;
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    int error = Failure();
    ::close(fd);
    return ResultOf(error);
  }
  // What stands there now, to put back if the new bytes do not all arrive.
  std::string before(bytes.size(), '\0');
  ssize_t got = ::pread(fd, before.data(), before.size(), static_cast<off_t>(offset));
  before.resize(got > 0 ? static_cast<size_t>(got) : 0);
  int error = WriteAll(backend, fd, bytes, offset);
  if (error == 0) error = Sync(backend, fd);
  if (error != 0) {
    // The old bytes go back where bytes already stood, which needs no new
    // space, so they go straight to the system. Best effort: the error that
    // is reported is the first one.
    static_cast<void>(WriteAll(SystemFileBackend(), fd, before, offset));
    if (::ftruncate(fd, st.st_size) == 0) ::fsync(fd);
    ::close(fd);
    return ResultOf(error);
  }
  if (::close(fd) != 0) return ResultOf(Failure());
  return FileResult::kOk;
}

bool DirectoryWritable(const std::string& dir) { return ::access(dir.c_str(), W_OK | X_OK) == 0; }

bool MatchDosPattern(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> ListFiles(const std::string& dir, std::string_view pattern) {
  std::vector<std::string> out;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (MatchDosPattern(pattern, name) && FileExists(dir + "/" + name)) out.push_back(name);
  }
  ::closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

std::string ResolveFileName(const std::string& dir, const std::string& name) {
  if (FileExists(dir + "/" + name)) return name;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return name;
  std::string found = name;
  while (dirent* e = ::readdir(d)) {
    std::string candidate = e->d_name;
    if (candidate.size() != name.size()) continue;
    if (std::equal(candidate.begin(), candidate.end(), name.begin(), [](char a, char b) { return Upper(a) == Upper(b); })) {
      found = candidate;
      break;
    }
  }
  ::closedir(d);
  return found;
}

bool IsSafeBaseName(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u < 128 && std::isalnum(u)) || c == '_' || c == '-';
  });
}

std::optional<std::string> MakeFileName(std::string_view base, std::string_view extension) {
  if (!IsSafeBaseName(base)) return std::nullopt;
  std::string out(base);
  if (!extension.empty()) {
    out += '.';
    out += extension;
  }
  return out;
}

}  // namespace platform
