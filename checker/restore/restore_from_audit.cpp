#include "checker/restore/restore_from_audit.h"

#include <optional>

#include "checker/checker_locks.h"
#include "checker/checker_screen.h"
#include "checker/checker_text.h"
#include "checker/loader/contest_reader.h"
#include "console/basic_text.h"
#include "contest/contest_file.h"
#include "platform/file_lock.h"
#include "platform/files.h"

namespace checker {

namespace {

constexpr int kQsoNumberCol = 47;
constexpr int kQsoNumberWidth = 4;

std::string PathOf(const CheckerState& state, const std::string& name) {
  return state.workDir + "/" + platform::ResolveFileName(state.workDir, name);
}

// A message shown for `ms`, then cleared, then a pause of `after`.
void Tell(CheckerState& state, const std::string& text, int ms, int after) {
  ClearMessageLine(state);
  state.tk.print(text);
  state.tk.pause(ms);
  ClearMessageLine(state);
  state.tk.pause(after);
}

// The backup must stand complete before the contest file is replaced.
bool CopiedWhole(const std::string& from, const std::string& to) {
  if (platform::CopyFileOverwrite(from, to) != platform::FileResult::kOk) return false;
  std::optional<long long> a = platform::FileSize(from);
  std::optional<long long> b = platform::FileSize(to);
  return a && b && *a == *b;
}

// The contest's files held exclusively for the rebuild, and shared again
// once it is over, however it ends. A contest file that has gone is created
// empty first, so that it is locked before it is written; it goes again when
// nothing was written into it.
class WritingLocks {
 public:
  WritingLocks(CheckerState& state, const std::string& allPath) : state_(state), allPath_(allPath) {
    created_ = !platform::PathExists(allPath) &&
               platform::CreateFileExclusive(allPath, "") == platform::FileResult::kOk;
    taken_ = TakeFilesForWriting(state);
  }
  ~WritingLocks() {
    if (created_ && !written_) static_cast<void>(platform::RemoveFile(allPath_));  // the empty stand-in only
    if (taken_) ReturnFilesToReading(state_);
  }
  WritingLocks(const WritingLocks&) = delete;
  WritingLocks& operator=(const WritingLocks&) = delete;

  bool taken() const { return taken_; }
  bool created() const { return created_; }
  void written() { written_ = true; }

 private:
  CheckerState& state_;
  std::string allPath_;
  bool created_ = false;
  bool taken_ = false;
  bool written_ = false;
};

}  // namespace

RebuiltContestFile RebuildFromAudit(const std::vector<std::string>& headerRecords, std::string_view auditBytes,
                                    int recordLength) {
  RebuiltContestFile out;
  std::vector<std::string> slots(static_cast<size_t>(kMaxQsos) + 1);
  std::vector<std::string> lines = SplitLines(auditBytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    int number = line.size() >= static_cast<size_t>(recordLength)
                     ? contest::ParseQsoNumber(GetColumns(line, kQsoNumberCol, kQsoNumberWidth))
                     : 0;
    if (number < 1 || number > kMaxQsos) {
      out.damagedLine = static_cast<int>(i) + 1;
      return out;
    }
    slots[static_cast<size_t>(number)] = line.substr(0, static_cast<size_t>(recordLength));
    out.highestQso = std::max(out.highestQso, number);
  }
  for (const std::string& header : headerRecords) {
    out.bytes += header.substr(0, std::min(header.size(), static_cast<size_t>(recordLength)));
    out.bytes += "\r\n";
  }
  for (int n = 1; n <= out.highestQso; ++n) {
    if (Trim(slots[static_cast<size_t>(n)]).empty()) {
      out.firstMissingQso = n;
      break;
    }
    out.bytes += slots[static_cast<size_t>(n)];
    out.bytes += "\r\n";
    out.qsosRestored = n;
  }
  return out;
}

std::string FreeOldBackupName(const CheckerState& state) {
  for (char digit = '1'; digit <= '9'; ++digit) {
    std::string name = state.files.contestName + ".OL" + digit;
    if (!platform::FileExists(PathOf(state, name))) return name;
  }
  return {};
}

RestoreResult RestoreFromAudit(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  const CheckerFileSet& f = state.files;
  const int recordLength = state.log.recordLength;
  const std::string allPath = PathOf(state, f.all);
  const std::string oldPath = PathOf(state, f.old);
  // Held from before either file is read. A refusal does not use up the one
  // run: the operator closes the other program and tries again.
  WritingLocks locks(state, allPath);
  if (!locks.taken()) return RestoreResult::InUse;
  ClearMessageLine(state);
  tk.pause(5);
  if (state.restoreDone) {
    Tell(state, "Restart QMCHECK to repeat this option", 3000, 500);
    return RestoreResult::AlreadyRun;
  }
  state.restoreDone = true;
  std::optional<std::string> audit = platform::ReadWholeFile(PathOf(state, f.aud));
  if (!audit) {
    Tell(state, "Audit file " + f.aud + " not found", 3000, 1000);
    return RestoreResult::NoAuditFile;
  }
  std::optional<std::string> contestBytes;
  if (!locks.created()) contestBytes = platform::ReadWholeFile(allPath);
  long long contestLength = contestBytes ? static_cast<long long>(contestBytes->size()) : 0;
  if (contestLength > static_cast<long long>(audit->size()) + kHeaderRecords * (recordLength + 2)) {
    Tell(state, "Cannot continue - Audit file too small.", 5000, 500);
    return RestoreResult::AuditTooSmall;
  }

  // The header records of the file as it stands; when it has lost them (or
  // is gone), those read when the log was loaded.
  std::vector<std::string> header;
  if (contestBytes) {
    std::vector<std::string> lines = SplitLines(*contestBytes);
    if (lines.size() >= static_cast<size_t>(kHeaderRecords)) header.assign(lines.begin(), lines.begin() + kHeaderRecords);
  }
  if (header.empty()) header = state.log.headerRecords;
  if (header.size() != static_cast<size_t>(kHeaderRecords)) {
    Tell(state, "No header records for " + f.all + " - nothing changed", 5000, 500);
    return RestoreResult::NoHeaderRecords;
  }
  RebuiltContestFile rebuilt = RebuildFromAudit(header, *audit, recordLength);
  if (rebuilt.damagedLine > 0) {
    Tell(state, f.aud + " is damaged at line" + console::JoinedNumber(rebuilt.damagedLine) + " - nothing changed",
         5000, 500);
    return RestoreResult::AuditDamaged;
  }

  if (contestBytes) {
    Tell(state, "Backup copy of " + f.all + " to " + f.old, 5000, 500);
    bool kept = true;
    if (platform::FileExists(oldPath)) {
      std::string keep = FreeOldBackupName(state);
      kept = !keep.empty() && CopiedWhole(oldPath, PathOf(state, keep));
    }
    if (!kept || !CopiedWhole(allPath, oldPath)) {
      Tell(state, "Backup copy failed - nothing changed", 5000, 500);
      return RestoreResult::BackupFailed;
    }
    Tell(state, "Done", 2000, 500);
  }

  ClearMessageLine(state);
  tk.print("Restoring " + f.all);
  tk.pause(5000);
  // The rebuilt file is locked before it takes the old one's name.
  if (platform::ReplaceLockedFile(allPath, rebuilt.bytes, state.locks.contestFile) != platform::FileResult::kOk) {
    Tell(state, "Cannot write " + f.all + " - nothing changed", 5000, 500);
    return RestoreResult::WriteFailed;
  }
  locks.written();
  state.log.fileChanged = true;
  tk.pause(5);
  if (rebuilt.firstMissingQso > 0) {
    Tell(state,
         "QSO" + console::JoinedNumber(rebuilt.firstMissingQso) + " missing -" +
             console::JoinedNumber(rebuilt.qsosRestored) + " of" + console::JoinedNumber(rebuilt.highestQso) +
             " QSOs restored",
         8000, 1000);
    return RestoreResult::RestoredToGap;
  }
  Tell(state, "Done", 3000, 1000);
  return RestoreResult::Restored;
}

}  // namespace checker
