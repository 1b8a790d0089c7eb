#include "logger/log/audit_writer.h"

#include "logger/startup/contest_choice.h"
#include "logger/logger_state.h"
#include "platform/files.h"

namespace logger {

namespace {


void AppendLine(LoggerState& st, std::string_view extension, const std::string& line) {
  auto name = ContestFileSetName(st.contest.contestName, extension);
  if (!name) return;
  // The audit trail is silent by rule: a line that cannot be written is
  // dropped (the file is left as it was) and the logging goes on.
  static_cast<void>(platform::AppendDurable(st.workDir + "/" + *name, line + std::string(kRecordLineEnd),
                                            st.tk.files()));
}

}  // namespace


void WriteAuditRecord(LoggerState& st, int action, const std::string& record, std::string& note, int textFlag) {
  if (action != kAuditLogged) note.clear();
  AppendLine(st, "AUD", FormatAuditLine(action, record));
  LockNewAuditFile(st.contest.locks, st.workDir, st.contest.auditFileName);
  if (textFlag == 0) return;
  AppendLine(st, "TXT", FormatAuditTextLine(action, record, note));
}


void WriteShutdownAuditRecord(LoggerState& st) {
  const int last = st.logTables.totalQsos;
  if (!st.contest.logLoaded || last < 1) return;
  std::string note;
  WriteAuditRecord(st, kAuditShutdown, st.logTables.qsoTable[static_cast<size_t>(last)], note,
                   st.tk.settings.auditText);
}

}  // namespace logger
