// The logger's start-up from the choice of the contest to the logging screen:
// the contest file and station form, the reference files, the memo file, the
// status record, the log, and the hand-over to the main loop.
#pragma once

#include <string>

namespace logger {

struct LoggerState;

// Runs the start-up from the contest-name prompt on; it never returns.
[[noreturn]] void StartContest(LoggerState& st);

// The steps of other parts of the logger that the start-up hands over to.
void ReloadContestFile(LoggerState& st);
[[noreturn]] void RunLoggingScreen(LoggerState& st);

}  // namespace logger
