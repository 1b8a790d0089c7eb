// DUMP: copies of the contest file and the audit file to the directory that
// stands for a drive letter (QM_DRIVE_X), as NAME.ALB and NAME.AUB.
#pragma once

#include <string>

#include "platform/files.h"

namespace logger {

struct LoggerState;

// Both copies into `directory`; the first failure ends the backup.
platform::FileResult CopyContestFilesTo(const LoggerState& st, const std::string& directory);

// Asks for the letter (the one used last is offered), copies, and reports on
// the message line. Logging goes on either way.
void BackupToDrive(LoggerState& st);

}  // namespace logger
