#include "contest/contest_file.h"
#include "logger/log/log_indexes.h"
#include "logger/logger_state.h"
#include "logger/log/qso_record_composer.h"
#include "contest/utc_time.h"
#include "logger/log/contest_file_access.h"
#include "logger/shared_names.h"

namespace logger {

std::string ProvinceAbbreviationOfCode(const LoggerState& st, std::string_view provinceCodeChar) {
  if (provinceCodeChar.empty()) return "";
  const int index = static_cast<unsigned char>(provinceCodeChar[0]) - 40;
  const ProvinceTable& t = st.provinceTable;
  if (index < 1 || index > t.provinceCount || index >= static_cast<int>(t.provinceEntries.size())) return "";
  const std::string& entry = t.provinceEntries[static_cast<size_t>(index)];
  if (entry.size() <= 6) return "";
  return entry.substr(6, static_cast<size_t>(t.provinceCodeLength));
}

bool AppendQsoRecord(LoggerState& st, QsoRecordInputs& in) {
  RecordContext ctx;
  ctx.utc = ReadUtcDateTime(st.tk.clock).utc;
  ctx.modeText = st.modeText;
  ctx.modeDigit = st.session.modeDigit;
  ctx.bandDigit = st.session.bandDigit;
  ctx.qsoNumber = st.logTables.totalQsos;
  ctx.provinceAbbreviation = ProvinceAbbreviationOfCode(st, in.provinceCodeChar);
  std::string record = ComposeQsoRecord(in, ctx);
  std::string loggedCall = in.enteredCall;
  std::erase(loggedCall, ' ');

  // The file is the log: only a record that reached the disk enters the
  // in-memory log.
  if (!AppendQsoRecordLine(st, record)) return false;
  IndexLoggedQso(st.logTables, ctx.qsoNumber, record);
  st.session.newRecord = std::move(record);
  st.tk.fieldInput.loggedCall = std::move(loggedCall);
  return true;
}

}  // namespace logger
