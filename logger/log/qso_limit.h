// The end of the log: the logger keeps at most MAX_QSOS QSOs.
#pragma once

namespace logger {

struct LoggerState;

// Ends the program, without the shutdown, once nextQsoNumber passes MAX_QSOS.
void CheckQsoLimit(LoggerState& st);

}  // namespace logger
