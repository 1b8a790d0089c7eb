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

// Writes every record the pass changed. When one write fails, those already
// written get their old text back and the in-memory log is restored, so the
// file and the log stay what they were.
bool WriteChanged(LoggerState& st, Saved& saved, const RescoreResult& result) {
  std::vector<int> written;
  for (int n : result.rewritten) {
    const std::string& rec = st.logTables.qsoTable[static_cast<size_t>(n)];
    if (rec == saved.log.qsoTable[static_cast<size_t>(n)]) continue;
    if (WriteQsoRecord(st, n, rec)) {
      written.push_back(n);
      continue;
    }
    for (int w : written) WriteQsoRecord(st, w, saved.log.qsoTable[static_cast<size_t>(w)]);
    st.logTables = std::move(saved.log);
    st.countryBandFlags = std::move(saved.countryFlags);
    st.provinceTable = std::move(saved.provinces);
    return false;
  }
  return true;
}

template <typename PassFn>
bool RunPass(LoggerState& st, RescoreResult& result, PassFn pass) {
  Saved saved{st.logTables, st.countryBandFlags, st.provinceTable};
  RescoreTables t = RescoreTablesOf(st);
  result = pass(t);
  if (!result.changed) return true;
  return WriteChanged(st, saved, result);
}

}  // namespace

RescoreTables RescoreTablesOf(LoggerState& st) {
  return RescoreTables{st.logTables,  st.countryBandFlags, st.provinceTable,
                       st.countryTable, st.prefixTable,     st.contest.status.contestType};
}

bool ApplyQsoEdit(LoggerState& st, const QsoEditValues& values, RescoreResult& result) {
  if (!RunPass(st, result, [&](RescoreTables& t) { return RescoreQsoEdit(t, values); })) return false;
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
  if (!RunPass(st, result, [&](RescoreTables& t) { return RescoreBandChange(t, qsoNumber, bandRequest, remembered); }))
    return false;
  if (!result.changed) return true;
  EndContestRecordPass(st);
  std::string note;
  WriteAuditRecord(st, kAuditBand, st.logTables.qsoTable[static_cast<size_t>(qsoNumber)], note,
                   st.tk.settings.auditText);
  return true;
}

}  // namespace logger
