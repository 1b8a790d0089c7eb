#include "checker/menu_options.h"

#include "checker/checker_screen.h"

namespace checker {

namespace {
// Options 1 to 7 have nothing to do on a log without QSOs.
bool HasQsos(CheckerState& state) {
  if (state.log.qsoCount > 0) return true;
  ReportNoQsos(state);
  return false;
}
}  // namespace

bool EditAllFile(CheckerState& state) {
  HasQsos(state);
  return false;
}
void WriteMultiplierSummary(CheckerState& state) { HasQsos(state); }
void WriteDupeSheets(CheckerState& state) { HasQsos(state); }
void WritePrintFile(CheckerState& state) { HasQsos(state); }
void ExportLog(CheckerState& state, bool) { HasQsos(state); }
void WriteRateAnalysis(CheckerState&) {}
void RestoreFromAudit(CheckerState&) {}
void MakeCountryFiles(CheckerState&) {}

}  // namespace checker
