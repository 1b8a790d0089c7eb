// Offline entry of a paper log: the log date asked once (and again after
// midnight), and the time of every QSO as HHMM, or as MM within the hour.
// The checks are pure; the prompts turn them into the operator's messages.
#pragma once

#include <string>
#include <string_view>

#include "logger/commands/command_switches.h"

namespace logger {

struct LoggerState;

// DD-MM-YY or DD/MM/YY, digits only, with a real day (01-31) and month (01-12).
bool IsLogDate(std::string_view text);

enum class OfflineTimeKind {
  kAccepted,  // offlineHour and offlineMinute hold the QSO's time
  kNewDay,    // the hour went back: the log date is asked again
  kWord,      // a word the entry hands to the command dispatcher
  kAgain,     // refused or not yet given: the prompt again
};

struct OfflineTimeAnswer {
  OfflineTimeKind kind = OfflineTimeKind::kAgain;
  bool beep = false;
  std::string message;  // for the message line; empty for none
};

// The text typed at the time prompt, against the times accepted before.
OfflineTimeAnswer TakeOfflineTime(OfflineEntryState& s, const std::string& text);

// The log-date prompt; clears the time of the previous day.
void PromptLogDate(LoggerState& st);

// The time of the next QSO; false when the entry returns to the loop at once
// (a new day). A word comes back in enteredCall with wordPending set.
bool PromptOfflineTime(LoggerState& st);

}  // namespace logger
