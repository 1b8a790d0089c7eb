// Rebuilding a damaged contest file from its audit trail. The logger appends
// every QSO record to NAME.AUD when the QSO is logged and again whenever it
// changes, so the last audit line of each QSO number holds that QSO's final
// state. The contest file is copied to NAME.OLD first, and the rebuilt file
// replaces it in one step.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checker/checker_state.h"

namespace checker {

struct RebuiltContestFile {
  std::string bytes;          // the twelve header records and the QSOs, CR LF each
  int qsosRestored = 0;
  int firstMissingQso = 0;    // the first QSO number missing below the highest one; 0 without a gap
  int highestQso = 0;
  int damagedLine = 0;        // the first audit line that is no whole audit line; 0 when none
};

// The header records (cut to `recordLength`) followed by QSO 1, 2, ... as the
// last audit line of each number gives it, cut to `recordLength`, up to the
// first number the trail lacks. A line shorter than a record, or one whose
// columns 47-50 hold no QSO number from 1 to the table's end, makes the trail
// damaged: its line is named and nothing is built.
RebuiltContestFile RebuildFromAudit(const std::vector<std::string>& headerRecords, std::string_view auditBytes,
                                    int recordLength);

// The name an existing NAME.OLD is kept under before a new backup is made:
// the first of NAME.OL1 .. NAME.OL9 not in use; empty when all are.
std::string FreeOldBackupName(const CheckerState& state);

enum class RestoreResult {
  Restored,         // the whole trail was written
  RestoredToGap,    // written up to the first missing QSO, which was reported
  AlreadyRun,       // once per run of the program
  InUse,            // another program has the contest open
  NoAuditFile,
  AuditTooSmall,
  AuditDamaged,
  NoHeaderRecords,
  BackupFailed,
  WriteFailed,
};

// Menu option 9 and the loader's last resort. Every outcome is told on the
// message line; "Done" only when the file was rebuilt.
RestoreResult RestoreFromAudit(CheckerState& state);

}  // namespace checker
