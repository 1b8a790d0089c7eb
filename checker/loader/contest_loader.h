// LoadContestFile: a finished contest file turned into the loaded log. It
// picks the record layout from the first line, refuses a file whose lines have
// the wrong length or whose contest type is not ours, reads the header records
// into the header values and flags, loads the country file and runs the QSO
// pass and the QTC count.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/checker_state.h"
#include "checker/loader/contest_reader.h"

namespace checker {

// Does nothing when the log is loaded and the editor has not changed the file
// since. A refused file ends the program after its screen.
void LoadContestFile(CheckerState& state);

// What the contest file's bytes alone decide, before any other file is read.
enum class FileVerdict {
  Accepted,
  ShortLine,  // a line falls short of the record length: `lineNumber`, `line`
  Iota,       // contest type 16
  NotOurs,    // another program's type, or fewer than the twelve header records
};

struct ContestFileCheck {
  FileVerdict verdict = FileVerdict::Accepted;
  int lineNumber = 0;
  std::string line;
  // Past the header records, at the first QSO record (once the header was read).
  std::optional<ContestFileReader> reader;
};

// The record checks of a load, over the file's bytes: the layout from the
// first line, the length of every line, the header records into the header
// values, flags and multiplier sources of `log`, and the contest type.
ContestFileCheck CheckContestFile(std::string_view bytes, const StationData& station, LoadedLog& log);

// The own station's country, prefix and state, from the country tables.
void FindOwnStation(LoadedLog& log, const CheckerCountryTables& countries);

// What the QSO pass has the screen show, in order: the count every 20 QSOs,
// a call to edit, and the invalid band that ends the load (the last event).
struct QsoPassEvent {
  enum class Kind { Progress, EditCall, InvalidBand };
  Kind kind;
  std::string record;
  int qsoCount;  // the QSOs taken so far
};

// The QSO pass over the records after the header: each accounted into `log`.
std::vector<QsoPassEvent> AccountQsoRecords(LoadedLog& log, const CheckerCountryTables& countries,
                                            ContestFileReader& reader);

// The first line (1-based) whose length, once cut to `recordLength`, falls
// short of it; 0 when every line is whole.
int FindShortLine(const std::vector<std::string>& lines, int recordLength);

// The loaded layout adjusted to the contest type: the frequency high
// character from column 40 only for types 19 and 20, the Sprint serial from
// column 27.
void AdjustLayoutToType(LoadedLog& log);

}  // namespace checker
