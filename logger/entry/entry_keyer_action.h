// The keyer actions of the QSO entry fields. The wipe keys clear the QSO
// being entered whether or not a keyer is built or configured; every other
// action goes to the keyer.
#pragma once

namespace logger {

struct LoggerState;

// Runs the keyer action field input asked for; afterwards a key code above
// 999 tells the caller to wipe the QSO.
void RunEntryKeyerAction(LoggerState& st);

}  // namespace logger
