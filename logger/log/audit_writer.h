// Appends to the running contest's audit files.
#pragma once

#include <string>

#include "contest/audit_trail.h"
#include "logger/shared_names.h"

namespace logger {

struct LoggerState;

// Appends the audit line, and the text line when `textFlag` is not 0. For
// every action but a logged QSO the note is emptied first, for the caller too.
// A failed write is not reported: the contest file is the log.
void WriteAuditRecord(LoggerState& st, int action, const std::string& record, std::string& note, int textFlag);

// The shutdown line, once the log is loaded and holds a QSO: the last QSO as
// it stands in the in-memory log.
void WriteShutdownAuditRecord(LoggerState& st);

}  // namespace logger
