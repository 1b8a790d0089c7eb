#include "logger/entry/commit_qso.h"

#include "console/console_services.h"
#include "console/program_end.h"
#include "contest/audit_trail.h"
#include "logger/beep.h"
#include "logger/entry/call_field_change.h"
#include "contest/contest_file.h"
#include "logger/log/logger_limits.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "logger/entry/logging_screen.h"
#include "logger/log/qso_limit.h"
#include "logger/log/qso_points.h"
#include "logger/log/qso_record_composer.h"
#include "logger/log/qso_tallies.h"
#include "refdata/text_trim.h"
#include "logger/log/contest_file_access.h"
#include "logger/log/audit_writer.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr int kLimitWarningFrom = MAX_QSOS - 4;

// What the commit changes before the record is on disk, so that a failed
// write leaves the score as it was.
struct CommitSnapshot {
  std::array<BandTally, kLogBands> bandTallies;
  int totalQsos, totalMults, totalDupes;
  int32_t totalPoints;
  std::string countryFlags;
  std::string provinceEntry;
  int country, province;
};

CommitSnapshot TakeSnapshot(const LoggerState& st) {
  const LogTables& log = st.logTables;
  const QsoEntry& q = st.logging.qso;
  CommitSnapshot s{log.bandTallies, log.totalQsos, log.totalMults, log.totalDupes, log.totalPoints, {}, {}, 0, 0};
  s.country = q.currentCountry;
  s.countryFlags = st.countryBandFlags.entry(q.currentCountry);
  s.province = q.newProvinceIndex;
  if (s.province >= 1 && s.province < static_cast<int>(st.provinceTable.provinceEntries.size()))
    s.provinceEntry = st.provinceTable.provinceEntries[static_cast<size_t>(s.province)];
  return s;
}

void RestoreSnapshot(LoggerState& st, const CommitSnapshot& s) {
  LogTables& log = st.logTables;
  log.bandTallies = s.bandTallies;
  log.totalQsos = s.totalQsos;
  log.totalMults = s.totalMults;
  log.totalDupes = s.totalDupes;
  log.totalPoints = s.totalPoints;
  if (s.country >= 1 && s.country < static_cast<int>(st.countryBandFlags.entries.size()))
    st.countryBandFlags.entries[static_cast<size_t>(s.country)] = s.countryFlags;
  if (!s.provinceEntry.empty()) st.provinceTable.provinceEntries[static_cast<size_t>(s.province)] = s.provinceEntry;
}

void SendEndOfQsoMessage(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  console::FieldInputState& fi = tk.fieldInput;
  if (ModeIsCw(st) && tk.esmOn) {
    if (!fi.esmCall.empty() && fi.esmCall != tk.enteredCall) {
      tk.enteredCall = fi.esmCall;
      // The call was corrected after it went out: the next message starts with it.
      if (fi.searchPounceMode == 0) st.keyer->requestCallResend();
    }
    fi.keyerAction = 2;
    SendKeyerMessage(st, fi.searchPounceMode == 0 ? 106 : 109);
    tk.fieldArgs.inputExitCode = 1;
    tk.settings.logOnEnter.assign(1, 'N');
    tk.fieldArgs.inputKeyCode = 0;
  } else if (ModeIsSsb(st) && fi.voiceEsmOn == 1) {
    fi.keyerAction = 2;
    SendKeyerMessage(st, 106);
  }
}

void AppendQsoNumbersToLists(LoggerState& st) {
  LogTables& log = st.logTables;
  const QsoEntry& q = st.logging.qso;
  const int band = st.tk.settings.bandIndex;
  const int province = q.provinceCodeChar.empty() ? 0 : static_cast<unsigned char>(q.provinceCodeChar[0]) - 40;
  if (province >= 1 && HasProvinceList(band, province)) AppendQsoNumber(log.provinceQsoList(band, province), log.totalQsos);
  if (HasCountryList(band, q.currentCountry)) AppendQsoNumber(log.countryQsoList(band, q.currentCountry), log.totalQsos);
}

[[noreturn]] void EndAtQsoLimit(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  ReleaseKeyAndPtt(st);
  tk.color(tk.logColour, tk.deskColour);
  tk.con.clear(tk.con.attribute());
  tk.printAt(12, 13, "The log holds 20000 QSOs, the most this logger can keep.");
  tk.pause(5000);
  console::EndProgram(tk, 0);
}

}  // namespace

void CheckQsoLimit(LoggerState& st) {
  if (st.nextQsoNumber > MAX_QSOS) EndAtQsoLimit(st);
}

void TestHomeStation(LoggerState& st) {
  QsoEntry& q = st.logging.qso;
  q.isHomeStation = q.currentCountry != 0 && IsHomeStationPrefix(q.country.prefix);
}

int ComputeQsoPoints(LoggerState& st, bool computeOnly) {
  QsoEntry& q = st.logging.qso;
  TestHomeStation(st);
  const int points = QsoPointsFor(st.contest.status.contestType, q.country.prefix);
  if (!computeOnly && !q.isDupe) q.points = points;
  return points;
}

void CheckCountryMultOnBand(LoggerState& st) {
  QsoEntry& q = st.logging.qso;
  q.newCountryMult = IsNewCountryOnBand(st.countryBandFlags, q.currentCountry, st.tk.settings.bandIndex, q.isDupe);
}

void CheckProvinceNeeded(LoggerState& st) {
  QsoEntry& q = st.logging.qso;
  if (st.contest.status.contestType == ENTRANT_ON) return;
  const ProvinceTable& t = st.provinceTable;
  const size_t width = static_cast<size_t>(std::max(t.provinceCodeLength, 0));
  const std::string code = q.enteredExchange.substr(0, std::min(width, q.enteredExchange.size()));
  const int band = st.tk.settings.bandIndex;
  const bool editing = st.logging.editingQso;
  if (!editing && !code.empty() && code == q.provinceTestCode && band == q.provinceTestBand) return;
  q.provinceTestCode = code;
  q.provinceTestBand = band;
  q.newProvinceMult = false;
  q.newProvinceIndex = FindProvinceOfExchange(t, code);
  if (q.newProvinceIndex != 0 && IsNewProvinceOnBand(t, q.newProvinceIndex, band)) q.newProvinceMult = true;
}

bool CommitQso(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  LoggingState& ls = st.logging;
  QsoEntry& q = ls.qso;
  LogTables& log = st.logTables;
  const int band = tk.settings.bandIndex;

  // A full log takes nothing more: refused before anything is counted or written.
  if (log.totalQsos >= MAX_QSOS) {
    st.nextQsoNumber = MAX_QSOS + 1;
    EndAtQsoLimit(st);
  }

  SendEndOfQsoMessage(st);
  if (tk.fieldInput.winkeyBusy == 0) DrawStatusBar(st);
  tk.lastCall = tk.enteredCall;

  if (!q.isDupe) ComputeQsoPoints(st);
  if (q.isDupe) q.points = 0;
  // The fields tested the province as it was typed; the call or the exchange
  // may have changed since, so the record's province and its multiplier are
  // decided again from the QSO as it stands.
  TestHomeStation(st);
  const CommittedProvince province = DecideCommittedProvince(st.provinceTable, st.contest.status.contestType,
                                                             q.isHomeStation, q.isDupe, q.enteredExchange, band);
  q.newProvinceIndex = province.index;
  q.provinceCodeChar = province.codeChar;
  q.newProvinceMult = province.newMult;
  const CommitSnapshot before = TakeSnapshot(st);
  CheckCountryMultOnBand(st);
  AddQsoToTallies(log, {st.contest.status.contestType, tk.settings.bandText, q.isDupe, q.points, q.newCountryMult,
                        q.newProvinceMult});
  if (q.newProvinceMult) SetProvinceBandFlag(st.provinceTable, q.newProvinceIndex, band);
  if (q.newCountryMult) SetCountryBandFlag(st.countryBandFlags, q.currentCountry, band);

  ls.inCommit = true;
  if (!q.country.prefix.empty()) {
    ls.provinceRefreshPending = true;
    DrawMultiplierWindow(st, tk.enteredCall);
    ls.summaryRefreshCountdown = 15000 / std::max(tk.settings.pollTimeMs, 50);
    DrawCountryWindow(st);
    DrawProvinceWindow(st);
  }
  ls.inCommit = false;

  QsoRecordInputs in;
  in.enteredCall = tk.enteredCall;
  in.reportSent = st.session.reportSent;
  in.reportReceived = q.reportReceived;
  in.serialText = q.serialText;
  in.enteredExchange = q.enteredExchange;
  in.provinceCodeChar = q.provinceCodeChar;
  in.currentCountry = q.currentCountry;
  in.isDupe = q.isDupe;
  in.newProvinceMult = q.newProvinceMult;
  in.newCountryMult = q.newCountryMult;
  in.points = q.points;
  in.freqOffsetKhz = st.rig->frequencyOffsetKhz();
  in.lastFreqOffsetKhz = st.rig->lastFrequencyOffsetKhz();
  in.online = tk.settings.onlineMode != 0;
  in.offlineHour = st.offlineEntry.offlineHour;
  in.offlineMinute = st.offlineEntry.offlineMinute;
  in.offlineLogDate = st.offlineEntry.offlineLogDate;
  in.setDupeMode = tk.fieldInput.setDupeMode != 0;
  if (!AppendQsoRecord(st, in)) {
    RestoreSnapshot(st, before);
    Beep(tk);
    // The call comes back in the next entry, so the operator can log it again.
    ls.handedOverCall = std::string(TrimBlanks(tk.enteredCall));
    return false;
  }

  tk.fieldInput.esmCall.clear();
  TrackBandModePeriod(ls.bandModeTimer, TimerRuleInForce(st), st.session.newRecord);
  AppendQsoNumbersToLists(st);
  // The number moves on before the status record is written, so the record
  // on disk counts the QSO just appended.
  ++st.nextQsoNumber;
  UpdateLogStatusRecord(st);
  if (!st.contest.newFile) ++ls.qsosThisRun;
  DrawRateWindow(st);
  HandCallToKeyerMacros(st, tk.lastCall);
  if (q.editAfterCommit) {
    // The QSO went to the log with the station's earlier province; the
    // editor takes the typed one for every QSO of the station.
    ls.editQsoAfterCommit = log.totalQsos;
    st.qsoEdit.provinceCorrection = true;
    st.qsoEdit.correctionText = q.correctionExchange;
    ls.replacedProvince = {log.totalQsos, std::string(TrimBlanks(tk.enteredCall)), q.enteredExchange,
                           q.correctionExchange};
  }

  std::string note = q.listInfo;
  if (st.nextQsoNumber > kLimitWarningFrom) {
    console::ShowMessage(tk, " Warning! - You're close to the QSO limit          ");
    Beep(tk);
    tk.pause(5000);
    console::ResetMessageLine(tk);
    if (st.nextQsoNumber > MAX_QSOS) {
      // The last QSO the log can take still reaches the audit trail.
      WriteAuditRecord(st, kAuditLogged, st.session.newRecord, note, tk.settings.auditText);
      EndAtQsoLimit(st);
    }
  }
  ScrollLogWindow(st, 79);
  WriteAuditRecord(st, kAuditLogged, st.session.newRecord, note, tk.settings.auditText);

  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(25, 1, std::string(79, ' '));
  tk.printAt(22, 18, std::string(12, ' '));
  q.provinceName.clear();
  q.country.name.clear();
  q.isDupe = false;
  return true;
}

}  // namespace logger
