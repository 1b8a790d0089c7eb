// Until the logging screen exists, the start-up ends here, cleanly, once the
// log is loaded.
#include "console/program_end.h"
#include "logger/logger_state.h"
#include "logger/start_contest.h"

namespace logger {

void RunLoggingScreen(LoggerState& st) { console::EndProgram(st.tk, 0); }

}  // namespace logger
