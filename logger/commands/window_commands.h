// The windows of the logging screen that typed commands, the help viewer and
// the shutdown redraw. The logging screen's windows complete these; until
// then they draw nothing.
#pragma once

namespace logger {

struct LoggerState;

void DrawLogWindow(LoggerState& st);
// The summary window where the shutdown shows it, over the cleared screen.
void DrawSummaryWindowAtEnd(LoggerState& st);
void DrawProvinceWindow(LoggerState& st);
void DrawRateWindow(LoggerState& st);

}  // namespace logger
