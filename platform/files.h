// Files in the working directory. Contents are bytes (code-page text), never
// converted. Every rewrite of a whole file goes through a temporary file and a
// rename; every append is one write, flushed to disk before it returns, and an
// append that fails leaves the file at its old length, so a file of records
// always holds whole records.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every result of a file operation is looked at: one dropped on purpose says
// so with a cast to void and the reason.
enum class [[nodiscard]] FileResult { kOk, kNotFound, kIoError, kNoSpace };

// The system calls under every write of the file layer. The system backend
// passes them on; the test backend (test_files.h) fails chosen ones the way a
// full disk or a failing device does, so that every writer can be shown to
// keep its file whole.
class FileBackend {
 public:
  virtual ~FileBackend() = default;
  // As write(2), or pwrite(2) when `offset` is not negative: the bytes
  // written, or -1 with errno set.
  virtual long write(int fd, const char* data, size_t size, long long offset);
  // As fsync(2): 0, or -1 with errno set.
  virtual int sync(int fd);
};

// The backend of a real run.
FileBackend& SystemFileBackend();

bool FileExists(const std::string& path);
// Whether anything (a file, a directory, a link) stands at `path`.
bool PathExists(const std::string& path);
[[nodiscard]] std::optional<long long> FileSize(const std::string& path);

// The whole file, or nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes `bytes` to a temporary file in the same directory, flushes it to
// disk and renames it over `path`: a crash leaves the old file or the new one,
// and so does a failed write.
FileResult WriteFileAtomic(const std::string& path, std::string_view bytes,
                           FileBackend& backend = SystemFileBackend());

// The last step of WriteFileAtomic, replaceable so that a test can stop a
// rewrite between writing the temporary file and renaming it.
using RenameFunction = int (*)(const char* from, const char* to);
// nullptr means the system rename.
FileResult WriteFileAtomic(const std::string& path, std::string_view bytes, RenameFunction renameStep);

class FileLock;

// WriteFileAtomic for a file that `lock` holds exclusively (kIoError when it
// does not). The new file is locked before it is renamed into place, and
// `lock` then holds it: at no moment does a file of that name stand unlocked
// for another program to take.
FileResult ReplaceLockedFile(const std::string& path, std::string_view bytes, FileLock& lock,
                             FileBackend& backend = SystemFileBackend());

// Appends `bytes` in a single write and flushes it to disk. When any of it
// cannot be written or flushed, the file is cut back to its old length (and
// flushed again), and a file this call created is removed: the file never
// ends in part of `bytes`. A file it creates has its directory entry flushed
// too.
FileResult AppendDurable(const std::string& path, std::string_view bytes,
                         FileBackend& backend = SystemFileBackend());

// Copies `from` over `to` (through a temporary file and a rename).
FileResult CopyFileOverwrite(const std::string& from, const std::string& to,
                             FileBackend& backend = SystemFileBackend());

// Copies `from` over `to` as a file only its owner may read and write: the
// copy is written to a new temporary file beside `to` and renamed over it, so
// a symbolic link standing at `to` is replaced, never followed.
FileResult CopyFileOwnerOnly(const std::string& from, const std::string& to,
                             FileBackend& backend = SystemFileBackend());

FileResult RemoveFile(const std::string& path);

// Creates `path` holding `bytes`, flushed to disk, only when no file of that
// name exists: an existing file is never overwritten (kIoError).
FileResult CreateFileExclusive(const std::string& path, std::string_view bytes,
                               FileBackend& backend = SystemFileBackend());

// `length` bytes from `offset`; fewer at the end of the file, nothing when the
// file cannot be read.
[[nodiscard]] std::optional<std::string> ReadAt(const std::string& path, long long offset, size_t length);

// Overwrites bytes in place at `offset` of an existing file in one write and
// flushes them to disk; the rest of the file is untouched. When the write or
// the flush fails, the bytes that stood there are put back and the file keeps
// its old length.
FileResult WriteAtDurable(const std::string& path, long long offset, std::string_view bytes,
                          FileBackend& backend = SystemFileBackend());

// Whether a directory takes new files: the logger tells a directory it may
// not write from a bad file name.
bool DirectoryWritable(const std::string& dir);

// Names in `dir` matching a DOS pattern ("*.ALL", "F?.WAV"), compared without
// regard to case, sorted.
std::vector<std::string> ListFiles(const std::string& dir, std::string_view pattern);

// The name under which a file of the fixed upper-case name (`QM.INI`,
// `DXCC.CTY`, ...) exists in `dir`, whatever its case on disk; `name` itself
// when no such file exists (so it is created in upper case).
std::string ResolveFileName(const std::string& dir, const std::string& name);

// Whether a name taken from input or from a file may become a file name: 1 to
// 8 letters, digits, "_" or "-", with no separator and no "..". Every path
// built from such a name is checked here at the moment it is built.
bool IsSafeBaseName(std::string_view name);

// `base` + "." + `extension` when `base` is a safe base name.
std::optional<std::string> MakeFileName(std::string_view base, std::string_view extension);

bool MatchDosPattern(std::string_view pattern, std::string_view name);

}  // namespace platform
