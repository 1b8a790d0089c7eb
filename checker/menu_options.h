// The menu's options, one entry point each.
#pragma once

#include "checker/checker_state.h"
#include "checker/countries/make_country_files.h"
#include "checker/editor/record_editor.h"
#include "checker/reports/dupe_sheets.h"
#include "checker/reports/log_export.h"
#include "checker/reports/multiplier_summary.h"
#include "checker/reports/print_file.h"
#include "checker/reports/rate_analysis.h"
#include "checker/restore/restore_from_audit.h"

namespace checker {

// Option 1; with state.menu.cabAnswerMark it stops before its first item.
void MakeCabrilloLog(CheckerState& state);

}  // namespace checker
