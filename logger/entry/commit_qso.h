// The commit: the fixed sequence that turns the QSO being entered into a
// logged QSO (points, tallies, multiplier marks, the record on disk, the
// lists, the status record, the windows and the audit line), and the scoring
// steps the entry fields share with it.
#pragma once

namespace logger {

struct LoggerState;

// Returns false when the record could not be written: nothing counts then,
// and the QSO stays on the entry line.
bool CommitQso(LoggerState& st);

// Points of the QSO being entered into its points (unless `computeOnly`);
// the points are returned either way.
int ComputeQsoPoints(LoggerState& st, bool computeOnly = false);
void TestHomeStation(LoggerState& st);
void CheckCountryMultOnBand(LoggerState& st);
// The needed-province test on the typed exchange.
void CheckProvinceNeeded(LoggerState& st);

}  // namespace logger
