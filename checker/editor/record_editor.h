// The record editor: a full-screen character editor over the QSO records of
// the loaded log, for the corrections the logger cannot make. One character
// of a record is overtyped at a time, within the rule of its column, and a
// changed record is written back in place, by its record number, in the
// layout's record length.
#pragma once

#include <string>
#include <string_view>

#include "checker/checker_state.h"

namespace checker {

inline constexpr int kEditorRows = 11;

// The help line of a cursor column; `previous` stays where the column has no
// help of its own (the last call column).
std::string EditorHelp(int column, int recordLength, int contestType, const std::string& previous);

// Whether `c` (already upper-cased) may be stored at `column` of a record of
// `layout`.
bool EditorAccepts(const RecordLayout& layout, int column, char c);

// Whether the contest file consists of whole records of `recordLength`
// characters and CR LF only, so that record n lies at its fixed offset.
bool HasFixedLengthRecords(std::string_view bytes, int recordLength);

// Menu option 2. Returns whether a record was changed (the menu then reloads
// the log).
bool EditAllFile(CheckerState& state);

}  // namespace checker
