// The values the contest-file reload sets for the run and the composer keeps
// between QSOs: band digit and mode, the default report, the edit lock, the
// entry-line columns, the last record written and the backup drive letter.
#pragma once

#include <string>

namespace logger {

// Columns of the QSO entry line (row 23).
struct EntryLineLayout {
  int bandCol = 2;
  int timeCol = 6;
  int qsoNumberCol = 12;
  int callCol = 18;
  int reportSentCol = 31;
  int reportReceivedCol = 31;
  int serialCol = 35;
  int provinceCol = 36;
  int lineEndCol = 44;
  bool operator==(const EntryLineLayout&) const = default;
};

struct LogSession {
  std::string bandDigit;           // "1".."6", following the band index
  std::string modeDigit = "0";     // column 1 of every record: "0" CW, "1" SSB
  std::string defaultReport = "599";
  std::string reportSent = "599";  // the sent report of the QSO being entered
  bool reportSentTyped = false;    // the operator typed the sent report
  // Set for the run once a record longer than 54 was cut at load: the file
  // did not come from this logger, so earlier QSOs may not be edited.
  bool editsLocked = false;
  bool offAirCounted = false;      // the gap since the last save is added once
  bool mainLoopFirstPass = false;  // cleared by every reload
  EntryLineLayout entryLine;

  std::string newRecord;   // the record written last
  std::string backupLetter;  // the drive letter DUMP used last
};

}  // namespace logger
