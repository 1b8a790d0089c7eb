// The QSO pass of the loader: each QSO record is kept and counted into the
// totals and multiplier lists of the loaded log, taking the logger's marks and
// points as they stand. The screens of the pass are the loader's; these are
// the pure steps.
#pragma once

#include <string>
#include <string_view>

#include "checker/checker_state.h"

namespace checker {

struct RecordOutcome {
  bool taken = false;        // counted and kept in the QSO table
  bool editCall = false;     // the call holds "*" or "?": the operator must edit it
  bool invalidBand = false;  // the band digit is not 1..6: the load cannot go on
};

// Accounts one record after the twelve header records.
RecordOutcome AccountRecord(LoadedLog& log, const CheckerCountryTables& countries, const std::string& record);

// Counts the lines of a .QTC file into the QTC totals per band.
void CountQtcLines(std::string_view qtcFile, CheckerTotals& totals);

// Sums every band value into its total, with the field-day rule for logs
// without multipliers.
void FinishTotals(LoadedLog& log);

// The per-load data back to empty: totals, lists, the QSO table and counts.
void ResetAccounting(LoadedLog& log);

// The naval-society points of a record: 10 for a member (a letter in the
// received exchange), else 1.
int ScoreNavalQso(const LoadedLog& log, std::string_view record);

// The band index 1..6 of a QTC frequency in kHz, 0 when it is not counted.
int QtcBand(int kHz);

}  // namespace checker
