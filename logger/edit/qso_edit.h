// Editing logged QSOs: the editor on the log window's row, and the two
// changes it applies to the log and the contest file (a confirmed edit, a
// band change). Records are rewritten in place; a failed rewrite puts every
// record, tally and mark back as it was.
#pragma once

#include "logger/edit/qso_rescoring.h"

namespace logger {

struct LoggerState;

// The in-memory log's tables for a re-scoring pass.
RescoreTables RescoreTablesOf(LoggerState& st);

// The edit of the confirmed values: the re-scoring pass, the rewrite of every
// changed record and, on success, the operator's call for the #X macro.
// False when a rewrite failed (nothing changed then, and the operator was
// told).
bool ApplyQsoEdit(LoggerState& st, const QsoEditValues& values, RescoreResult& result);

// F1 (2), F2 (3) or F3 (4) on QSO n; writes its own " Band" audit line.
bool ChangeQsoBand(LoggerState& st, int qsoNumber, int bandRequest, RescoreResult& result);

}  // namespace logger
