#include "contest/contest_lock.h"

namespace contest {

std::optional<std::string> LockContestFiles(ContestFileLocks& locks, const std::string& dir,
                                            const std::string& contestFileName, const std::string& auditFileName,
                                            platform::LockKind kind) {
  const platform::LockKind before = locks.contestFile.kind();
  const bool held = locks.contestFile.held();
  if (locks.contestFile.acquire(dir + "/" + contestFileName, kind) != platform::LockResult::kOk)
    return contestFileName;
  switch (locks.auditFile.acquire(dir + "/" + auditFileName, kind)) {
    case platform::LockResult::kOk:
    case platform::LockResult::kNotFound:
      return std::nullopt;
    case platform::LockResult::kBusy:
    case platform::LockResult::kIoError:
      break;
  }
  // Both or neither: the contest file goes back to the lock it had.
  if (held) {
    static_cast<void>(locks.contestFile.acquire(locks.contestFile.path(), before));  // it was ours a moment ago
  } else {
    locks.contestFile.release();
  }
  return auditFileName;
}

void LockNewAuditFile(ContestFileLocks& locks, const std::string& dir, const std::string& auditFileName) {
  if (!locks.contestFile.held() || locks.auditFile.held()) return;
  // Nothing to say if it fails: the audit trail never stops the logging.
  static_cast<void>(locks.auditFile.acquire(dir + "/" + auditFileName, locks.contestFile.kind()));
}

FileInUseText FileInUseLines(const std::string& fileName) {
  return {fileName + " is open in another program.", "Close it there (QMT or QMCHECK) first, then start again."};
}

}  // namespace contest
