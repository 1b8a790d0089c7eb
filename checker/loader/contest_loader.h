// LoadContestFile: a finished contest file turned into the loaded log. It
// picks the record layout from the first line, refuses a file whose lines have
// the wrong length or whose contest type is not ours, reads the header records
// into the header values and flags, loads the country file and runs the QSO
// pass and the QTC count.
#pragma once

#include <string>
#include <vector>

#include "checker/checker_state.h"

namespace checker {

// Does nothing when the log is loaded and the editor has not changed the file
// since. A refused file ends the program after its screen.
void LoadContestFile(CheckerState& state);

// The first line (1-based) whose length, once cut to `recordLength`, falls
// short of it; 0 when every line is whole.
int FindShortLine(const std::vector<std::string>& lines, int recordLength);

// The loaded layout adjusted to the contest type: the frequency high
// character from column 40 only for types 19 and 20, the Sprint serial from
// column 27.
void AdjustLayoutToType(LoadedLog& log);

}  // namespace checker
