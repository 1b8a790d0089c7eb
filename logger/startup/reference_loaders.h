// Loading the list, memo and multiplier files of the running contest into
// the logger's state, with their messages on the screen.
#pragma once

#include <string>

namespace logger {

struct LoggerState;

// Loads name.LST (the name as typed or configured; it is upper-cased) and
// makes it the configured list (QM_LOAD). A name that cannot be a file name,
// or a missing file, is reported and the lists loaded before stay. Returns
// whether the file was read.
bool LoadListFile(LoggerState& state, const std::string& name);

// The common end of a list load: the message line is blanked.
void CloseListFile(LoggerState& state);

// Reads the contest's memo file into the sked list; without one (or with a
// contest name that cannot be a file name) the list stays as it was.
void LoadMemoFile(LoggerState& state, const std::string& contestName);

// Loads ZQA.MLT from the working directory once per run; a missing or
// corrupt file ends the program.
void LoadMultiplierFile(LoggerState& state);

}  // namespace logger
