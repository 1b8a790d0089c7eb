// The edges every report shares: the QSO records read afresh from the contest
// file, the answers asked on the message line, and the report file written
// anew through a temporary file and a rename.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/checker_state.h"

namespace checker {

// The QSO records of the contest file (every line after the twelve header
// records), read from its start and each cut to the loaded record length.
// Nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadQsoRecords(const CheckerState& state);

// Tells, with a beep and for 3 seconds on the message line, that the contest
// file could not be read again ("Cannot read NAME.ALL - nothing written"): a
// report that stops there writes nothing and must not look as if it had.
void ReportContestFileUnreadable(CheckerState& state);

// The path of a report: the contest name + "." + `extension` in the working
// directory.
std::optional<std::string> ReportPath(const CheckerState& state, std::string_view extension);

// Writes a report. A failure is told on the message line for 3 seconds
// ("Cannot write NAME.DUP - check the disk") and false is returned.
bool WriteReportFile(CheckerState& state, std::string_view extension, std::string_view text);

// A prompt on the message line and a field right after it (window row 5),
// read in colour 14 on the window colour; the answer is upper-cased.
std::string AskOnMessageLine(CheckerState& state, std::string_view prompt, std::string_view mode, int minLen,
                             int maxLen);

// A field at a window position, the prompt printed there first.
std::string AskAt(CheckerState& state, int row, int col, std::string_view prompt, std::string_view mode, int minLen,
                  int maxLen);

// Asks `prompt` on the message line until the answer is "Y" or "N".
bool AskYesNo(CheckerState& state, std::string_view prompt);

}  // namespace checker
