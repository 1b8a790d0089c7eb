// The running contest's file: its share of the logger's state and the
// record operations the logger makes on it, each reporting a failed write on
// the message line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "contest/contest_file.h"
#include "contest/contest_lock.h"
#include "logger/shared_names.h"

namespace logger {

struct LoggerState;

// The contest file's share of the logger's state.
struct ContestFileState {
  std::string contestName;      // 1 to 8 upper-case letters, digits, "_", "-"
  std::string contestFileName;  // contestName + ".ALL"
  std::string contestFilePath;  // in the working directory
  std::string vhfFileName;      // + ".VHF"
  std::string memoFileName;     // + ".MMO"
  std::string auditFileName;    // + ".AUD"
  std::string auditTextFileName;  // + ".TXT"
  LogStatus status;             // as read at start-up; kept for every save
  int32_t lastSaveStamp = 0;
  bool newFile = false;         // created in this run
  bool recordPassOpen = false;  // a rewrite pass has switched to record access
  // Set once the log is loaded: only from then on does the shutdown write the
  // status record and the shutdown audit line.
  bool logLoaded = false;
  StationValues station;
  // Held from the choice of the contest to the end of the run.
  contest::ContestFileLocks locks;
};

// The record operations on the running contest's file. A failed write is
// reported on the message line and returns false.
void ReadLogStatusRecord(LoggerState& st);
bool WriteLogStatusRecord(LoggerState& st);
bool UpdateLogStatusRecord(LoggerState& st);
void ReopenContestFileForRecords(LoggerState& st);
void EndContestRecordPass(LoggerState& st);
// Rewrites QSO n (1..nextQsoNumber - 1) in place; any other number ends the
// program with "File access error".
bool WriteQsoRecord(LoggerState& st, int qsoNumber, std::string_view recordText);
bool AppendQsoRecordLine(LoggerState& st, std::string_view recordText);

// "Cannot write NAME.ALL - check the disk" on the message line.
void ReportContestFileWriteError(LoggerState& st);

}  // namespace logger
