// The locks on a contest's files. The logger holds NAME.ALL and NAME.AUD
// exclusively for as long as it has them open, so a second logger, or the
// checker, cannot read a log that is still growing or write into it. The
// checker holds shared locks while it reads, and exclusive ones while its
// editor or its restore rewrites the file.
#pragma once

#include <optional>
#include <string>

#include "platform/file_lock.h"

namespace contest {

struct ContestFileLocks {
  platform::FileLock contestFile;  // NAME.ALL
  platform::FileLock auditFile;    // NAME.AUD, once it exists
};

// Takes or changes the locks: NAME.ALL (`contestFileName` in `dir`, which
// must exist) and NAME.AUD when it exists. Nothing when both are held as
// `kind`; otherwise the name of the file another program has open (or that
// could not be locked), for FileInUseLines. A refused change leaves the locks
// as they were.
std::optional<std::string> LockContestFiles(ContestFileLocks& locks, const std::string& dir,
                                            const std::string& contestFileName, const std::string& auditFileName,
                                            platform::LockKind kind);

// Locks NAME.AUD as the contest file is locked, once the first audit line has
// created it; does nothing while the contest file is not locked.
void LockNewAuditFile(ContestFileLocks& locks, const std::string& dir, const std::string& auditFileName);

// The refusal, in two lines: the file and that another program has it open,
// then what to do.
struct FileInUseText {
  std::string first;
  std::string second;
};
FileInUseText FileInUseLines(const std::string& fileName);

}  // namespace contest
