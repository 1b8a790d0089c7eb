// Loading the contest file into the in-memory log at start-up, and the
// contest-file reload that ONLINE and OFFLINE go back through.
//
// The record loop itself is pure: LoadQsoLines checks and enters every QSO
// line and tells an observer what the operator is to see while it runs; what
// stops a load comes back in its outcome, which LoadQsoRecords turns into the
// operator's message and the end of the program.
#pragma once

#include <string>
#include <string_view>

#include "refdata/country_band_flags.h"
#include "logger/log/log_tables.h"
#include "refdata/multiplier_file.h"
#include "logger/shared_names.h"

namespace logger {

struct LoggerState;

enum class LoadStop {
  kEndOfFile,
  kShortLine,       // lineNumber, length
  kQsoLimit,        // a line after MAX_QSOS
  kBadBand,         // lineNumber
  kUnknownCountry,  // lineNumber, countryIndex: a new country outside the country file
};

struct LoadOutcome {
  LoadStop stop = LoadStop::kEndOfFile;
  int lineNumber = 0;
  int length = 0;
  int countryIndex = 0;
  bool longLineCut = false;  // a line longer than 54 was cut
  std::string lastCall;      // the call of the last record loaded, trimmed
};

// What the operator sees while the records load. Each of the first two is
// told once per load, when it first happens.
class LoadObserver {
 public:
  virtual ~LoadObserver() = default;
  virtual void longLine(int /*lineNumber*/, int /*length*/) {}
  virtual void outOfSequence() {}
  virtual void progress(int /*recordsLoaded*/) {}  // every 20 records
};

struct LoadTargets {
  LogTables& log;
  CountryBandFlags& countryFlags;
  ProvinceTable& provinces;
  int countryCount;  // countries of the loaded country file
};

// Enters the QSO lines of `qsoLines` (the file after its twelve header lines)
// into empty tables.
LoadOutcome LoadQsoLines(std::string_view qsoLines, LoadTargets targets, LoadObserver& observer);

// The part of a contest file after its first `count` lines.
std::string_view SkipLines(std::string_view bytes, int count);

// The record loop on the contest file, with its messages; a fault it cannot
// load past ends the program.
void LoadQsoRecords(LoggerState& st, std::string_view qsoLines);

// Once per load, before the out-of-sequence record is entered.
void WarnQsoOutOfSequence(LoggerState& st);

// Prepares the run (off-air time, band, mode, ports) and, the first time,
// loads the log and leaves the contest file ready for appending. In offline
// entry it returns after the off-air time: the log-date prompt, which the
// caller runs, comes in place of the rest.
void ReloadContestFile(LoggerState& st);

}  // namespace logger
