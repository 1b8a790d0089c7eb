#include <string>
#include <utility>
#include <vector>

#include "contest/audit_trail.h"
#include "logger/edit/qso_edit.h"
#include "logger/log/audit_writer.h"
#include "logger/log/contest_file_access.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

struct Saved {
  LogTables log;
  CountryBandFlags countryFlags;
  ProvinceTable provinces;
};

// Writes every record the pass changed; `written` names them. When one write
// fails, those already written get their old text back and the in-memory log
// is restored, so the file and the log stay what they were.
bool WriteChanged(LoggerState& st, Saved& saved, const RescoreResult& result, std::vector<int>& written) {
  written.clear();
  for (int n : result.rewritten) {
    const std::string& rec = st.logTables.qsoTable[static_cast<size_t>(n)];
    if (rec == saved.log.qsoTable[static_cast<size_t>(n)]) continue;
    if (WriteQsoRecord(st, n, rec)) {
      written.push_back(n);
      continue;
    }
    for (int w : written) WriteQsoRecord(st, w, saved.log.qsoTable[static_cast<size_t>(w)]);
    written.clear();
    st.logTables = std::move(saved.log);
    st.countryBandFlags = std::move(saved.countryFlags);
    st.provinceTable = std::move(saved.provinces);
    return false;
  }
  return true;
}

// A restore from the audit trail takes the last line of each QSO number: the
// QSOs the pass re-marked (a freed dupe, a moved multiplier, a station's
// province) get a line of their own, or a restore would bring back their
// marks from before the edit. The edited QSO's own line follows from the
// caller.
void AuditRescoredQsos(LoggerState& st, const std::vector<int>& written, int edited, int action) {
  for (int n : written) {
    if (n == edited) continue;
    std::string note;
    WriteAuditRecord(st, action, st.logTables.qsoTable[static_cast<size_t>(n)], note, st.tk.settings.auditText);
  }
}

template <typename PassFn>
bool RunPass(LoggerState& st, RescoreResult& result, int edited, int action, PassFn pass) {
  Saved saved{st.logTables, st.countryBandFlags, st.provinceTable};
  RescoreTables t = RescoreTablesOf(st);
  result = pass(t);
  if (!result.changed) return true;
  std::vector<int> written;
  if (!WriteChanged(st, saved, result, written)) return false;
  AuditRescoredQsos(st, written, edited, action);
  return true;
}

}  // namespace

RescoreTables RescoreTablesOf(LoggerState& st) {
  return RescoreTables{st.logTables,  st.countryBandFlags, st.provinceTable,
                       st.countryTable, st.prefixTable,     st.contest.status.contestType};
}

bool ApplyQsoEdit(LoggerState& st, const QsoEditValues& values, RescoreResult& result) {
  // Other QSOs change only when the call or the exchange did: an edit.
  if (!RunPass(st, result, values.qsoNumber, kAuditEdit, [&](RescoreTables& t) { return RescoreQsoEdit(t, values); }))
    return false;
  if (result.callChanged) {
    // A corrected call looks its country up again: F3's band from before
    // no longer applies.
    st.qsoEdit.rememberedBand = 0;
    st.tk.lastCall = values.call;
    // The last QSO's call is the one the keyer's macro sends.
    if (values.qsoNumber == st.logTables.totalQsos) HandCallToKeyerMacros(st, values.call);
  }
  return true;
}

bool ChangeQsoBand(LoggerState& st, int qsoNumber, int bandRequest, RescoreResult& result) {
  int& remembered = st.qsoEdit.rememberedBand;
  if (!RunPass(st, result, qsoNumber, kAuditBand,
               [&](RescoreTables& t) { return RescoreBandChange(t, qsoNumber, bandRequest, remembered); }))
    return false;
  if (!result.changed) return true;
  EndContestRecordPass(st);
  std::string note;
  WriteAuditRecord(st, kAuditBand, st.logTables.qsoTable[static_cast<size_t>(qsoNumber)], note,
                   st.tk.settings.auditText);
  return true;
}

}  // namespace logger
