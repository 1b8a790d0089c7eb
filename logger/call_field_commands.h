// How a typed command typed into the callsign field ends, as the callsign
// field acts on it.
#pragma once

namespace logger {

struct LoggerState;

enum class CommandEnding {
  kFinish,        // settings saved, a new QSO
  kRedraw,        // the main loop redraws the screen; nothing is logged
  kNewQso,        // the field cleared, a new QSO without saving
  kResume,        // the same callsign field again
  kReturn,        // back to the main loop with the word in enteredCall (band words)
  kNotACommand,   // the text is a callsign
};

// The dispatcher, with the field text in the shared field arguments and
// tk.enteredCall.
CommandEnding DispatchTypedCommand(LoggerState& st);

}  // namespace logger
