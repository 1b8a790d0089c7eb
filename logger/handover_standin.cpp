// Until the log loader and the logging screen exist, the start-up ends here,
// cleanly, once the contest is chosen and its station records are written.
#include "console/program_end.h"
#include "logger/logger_state.h"
#include "logger/start_contest.h"

namespace logger {

void ReloadContestFile(LoggerState&) {}

void RunLoggingScreen(LoggerState& st) { console::EndProgram(st.tk, 0); }

}  // namespace logger
