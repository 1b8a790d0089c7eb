// The log window: the six QSOs before logWindowEnd on rows 16 to 21.
#pragma once

#include <string_view>

namespace logger {

struct LoggerState;

// One QSO record drawn as a log line on `row` (the caller sets the colour).
void FormatLogLine(LoggerState& st, std::string_view record, char bandDigit, int row);

}  // namespace logger
