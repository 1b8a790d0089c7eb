// The menu's options, one entry point each. Options whose reports are not
// built in this program yet return straight to the menu.
#pragma once

#include "checker/checker_state.h"

namespace checker {

// Option 1; with state.menu.cabAnswerMark it stops before its first item.
void MakeCabrilloLog(CheckerState& state);
// Option 2; returns whether a record of the contest file was changed.
bool EditAllFile(CheckerState& state);
void WriteMultiplierSummary(CheckerState& state);  // option 3
void WriteDupeSheets(CheckerState& state);         // option 4
void WritePrintFile(CheckerState& state);          // option 5
void ExportLog(CheckerState& state, bool textExport);  // options 6 (ADIF) and 7 (text)
void WriteRateAnalysis(CheckerState& state);       // option 8
void RestoreFromAudit(CheckerState& state);        // option 9, and the loader's last resort
void MakeCountryFiles(CheckerState& state);        // "99"

}  // namespace checker
