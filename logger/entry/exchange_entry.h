// The exchange fields of the entry line and the logging gate: sent report,
// received report, serial received and province. Each field returns the
// step the entry goes on with; a QSO may be logged from any field once the
// five validity flags are set.
#pragma once

#include "logger/entry/logging_state.h"

namespace logger {

struct LoggerState;

EntryStep EnterRstSent(LoggerState& st, int& exitCode);
EntryStep EnterRstReceived(LoggerState& st, int& exitCode);
EntryStep EnterSerialReceived(LoggerState& st, int& exitCode);
EntryStep EnterProvince(LoggerState& st, int& exitCode);

// The gate: a call starting with the digit 0 is held (" First character O ?").
bool CheckCallFirstCharacter(LoggerState& st);
void ReportDupeProvinceMismatch(LoggerState& st);

// The QSO is dropped: call, call-valid flag and serial cleared, the exchange
// columns and row 25 blanked.
void DropQso(LoggerState& st);

}  // namespace logger
