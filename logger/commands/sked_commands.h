// MEMO (also M, SKED and F7): a sked or reminder entered, then the skeds
// window. The skeds complete these; until then they do nothing.
#pragma once

namespace logger {

struct LoggerState;

void EnterSked(LoggerState& st);
void ShowSkedWindow(LoggerState& st);

}  // namespace logger
