// SUPER (also SCP): automatic super check partial on or off. Super check
// partial completes this; until then it only flips QM_SCP.
#pragma once

namespace logger {

struct LoggerState;

void ToggleAutoScp(LoggerState& st);

}  // namespace logger
