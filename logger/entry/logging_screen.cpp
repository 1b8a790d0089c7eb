#include "logger/entry/logging_screen.h"

#include "console/configuration.h"
#include "console/console_services.h"
#include "console/field/field_input.h"
#include "logger/beep.h"
#include "logger/entry/entry_line_layout.h"
#include "logger/log/band_select.h"
#include "logger/entry/commit_qso.h"
#include "contest/contest_file.h"
#include "logger/entry/exchange_checks.h"
#include "logger/entry/exchange_entry.h"
#include "logger/log/log_load.h"
#include "logger/entry/offline_entry.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "logger/log/qso_record_composer.h"
#include "logger/startup/start_contest.h"
#include "contest/utc_time.h"
#include "refdata/text_trim.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr int kEntryRow = 23;

// The words a command hands back to the loop: only the band rows of the
// command table end that way (10C ... 80S as their band word); RATE, BORDER,
// CW and SSB end in the dispatcher itself.
constexpr std::string_view kLoopBandWords[] = {"B10", "B15", "B20", "B40", "B80"};

bool IsLoopBandWord(std::string_view text) {
  for (std::string_view w : kLoopBandWords)
    if (w == text) return true;
  return false;
}

void DrawColumnHeader(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  tk.color(tk.window.titleColour, tk.window.boxTitleBackColour);
  tk.printAt(14, 1, std::string(44, ' '));
  tk.printAt(14, 1, " Band");
  tk.printAt(14, 7, "Time");
  tk.printAt(14, 13, "QSO");
  tk.printAt(14, 18, "Call");
  if (RstsAsked(st)) {
    tk.printAt(14, 27, "RST Out In");
    tk.printAt(14, 40, "Srl Pr Pts");
  } else {
    tk.printAt(14, 31, "RST");
    tk.printAt(14, 36, "Srl Pr Pts");
  }
}

std::string NewRandomReport(LoggerState& st) {
  LoggingState& ls = st.logging;
  return MakeRandomRst([&ls] { return static_cast<int>(ls.random() % 10); }, !ModeIsSsb(st));
}

void TakeRandomReport(LoggerState& st) {
  LoggingState& ls = st.logging;
  if (!st.randomReport.randomReportOn) return;
  ls.randomReportText = NewRandomReport(st);
  st.session.reportSent = ls.randomReportText;
  ls.lastSentReport = ls.randomReportText;
}

void ClearTypedTexts(LoggerState& st) {
  st.tk.enteredCall.clear();
  st.tk.lastCall.clear();
  st.logging.lastLookedUpCall.clear();
}

// Whether the editor put the typed province in or the earlier one stands,
// the operator sees both and which the log now holds.
void ShowReplacedProvince(LoggerState& st) {
  LoggingState::ReplacedProvince& r = st.logging.replacedProvince;
  if (r.qso < 1 || r.qso > st.logTables.totalQsos) return;
  const std::string now(TrimBlanks(get(st.logTables.qsoTable[static_cast<size_t>(r.qso)], qso::kExchangeReceived)));
  console::ResetMessageLine(st.tk);
  if (now == r.typed)
    st.tk.print(" " + r.call + ": province " + r.earlier + " changed to " + r.typed);
  else
    st.tk.print(" " + r.call + ": province " + r.earlier + " kept, not " + r.typed);
  Beep(st.tk);
  r = {};
}

void ChangeBand(LoggerState& st, const std::string& word) {
  console::Toolkit& tk = st.tk;
  tk.settings.bandText = word;
  SelectBand(st);
  st.rig->bandSelected();
  console::SaveConfiguration(tk, st.workDir);
  PollRig(st);
  console::ResetMessageLine(tk);
  DrawStatusBar(st);
  DrawProvinceWindow(st);
  DrawLoggingScreen(st, false);
}

// Runs the QSO entry from the callsign field until it is complete or
// returns to the loop.
void RunQsoEntry(LoggerState& st) {
  LoggingState& ls = st.logging;
  EntryStep step = EntryStep::kCallField;
  int& exitCode = ls.callFieldExitCode;
  auto afterStart = [&st] {
    if (!st.offlineEntry.wordPending) return EntryStep::kCallField;
    st.offlineEntry.wordPending = false;
    return EnterTypedWord(st);
  };
  step = afterStart();
  for (;;) {
    switch (step) {
      case EntryStep::kNewEntry:
        StartQsoEntry(st);
        if (ls.newDayPending) return;
        step = afterStart();
        break;
      case EntryStep::kCallField: step = RunCallField(st, false); break;
      case EntryStep::kCallFieldAtStart: step = RunCallField(st, true); break;
      case EntryStep::kAdvance: step = AdvanceFromCallField(st, exitCode); break;
      case EntryStep::kRstSent: step = EnterRstSent(st, exitCode); break;
      case EntryStep::kRstReceived: step = EnterRstReceived(st, exitCode); break;
      case EntryStep::kSerial: step = EnterSerialReceived(st, exitCode); break;
      case EntryStep::kProvince: step = EnterProvince(st, exitCode); break;
      case EntryStep::kGate:
        if (CheckCallFirstCharacter(st)) {
          ls.entryComplete = true;
          return;
        }
        step = EntryStep::kCallFieldAtStart;
        break;
      case EntryStep::kReturn: return;
    }
  }
}

}  // namespace

bool RstsAsked(const LoggerState& st) { return st.tk.settings.rstsLayout == "N"; }
bool ModeIsSsb(const LoggerState& st) { return st.modeText == "SSB"; }
bool ModeIsCw(const LoggerState& st) { return st.modeText == "CW"; }

EntryColumns CurrentEntryColumns(const LoggerState& st) {
  const EntryLineLayout& l = st.session.entryLine;
  EntryColumns c;
  c.call = l.callCol;
  c.reportSent = l.reportSentCol;
  c.reportReceived = l.reportReceivedCol;
  c.serial = l.serialCol;
  c.province = l.provinceCol + 4;
  c.serialHeader = l.provinceCol;
  return c;
}

bool AllFlagsSet(const LoggerState& st) {
  const console::FieldInputState& fi = st.tk.fieldInput;
  const QsoEntry& q = st.logging.qso;
  return fi.callValid == 1 && q.rstSentValid == 1 && q.rstReceivedValid == 1 && fi.serialValid == 1 &&
         fi.provinceValid == 1;
}

void UpdateQsoComplete(LoggerState& st) { st.tk.fieldInput.qsoComplete = AllFlagsSet(st) ? 1 : 0; }

void EntryColours(LoggerState& st) { st.tk.color(st.tk.qsoEntryColour, st.tk.deskColour); }

std::string BandLabel(const std::string& bandText) {
  return bandText == "160" ? "160m" : " " + bandText + "m";
}

void StartLogging(LoggerState& st) {
  st.tk.settings.onlineMode = 1;
  RunLoggingScreen(st);
}

void RunLoggingScreen(LoggerState& st) {
  DrawLoggingScreen(st, true);
  for (;;) RunMainLoopPass(st);
}

void DrawLoggingScreen(LoggerState& st, bool clear) {
  console::Toolkit& tk = st.tk;
  if (clear) {
    EntryColours(st);
    tk.con.clear(platform::MakeAttribute(tk.deskColour, tk.deskColour));
    TakeRandomReport(st);
  }
  tk.fieldArgs.inputKeyCode = 0;
  // The column header is drawn for the QM_RSTS setting as it stands now, so the
  // fields must follow it whatever command changed it.
  SetEntryLineLayout(st);
  DrawProvinceWindow(st);
  DrawHeaderLine(st);
  DrawColumnHeader(st);
  st.logging.logWindowAnchor = st.nextQsoNumber;
  DrawLogWindow(st);
  if (st.logTables.totalQsos >= 2) DrawRateWindow(st);
}

void RunMainLoopPass(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  LoggingState& ls = st.logging;

  EntryColours(st);
  tk.fieldInput.modeText = st.modeText;
  tk.fieldInput.entryCol = CurrentEntryColumns(st).call;
  if (tk.con.capsLockOn()) {
    tk.color(7, tk.deskColour);
    tk.printAt(kEntryRow, CurrentEntryColumns(st).call - 1, "^");
  }
  TakeRandomReport(st);
  if (!ls.keyerStarted) {
    ls.keyerStarted = true;
    StartKeyerOnce(st);
  }
  DrawStatusBar(st);
  tk.startupPhase = 0;

  if (ls.editQsoAfterCommit > 0) {
    int n = ls.editQsoAfterCommit;
    ls.editQsoAfterCommit = 0;
    int step = 0;
    EditQso(st, n, step);
    st.qsoEdit.provinceCorrection = false;
    DrawLogWindow(st);
    DrawRateWindow(st);
  }
  if (ls.firstPassDone) {
    console::ResetMessageLine(tk);
    DrawStatusBar(st);
    DrawProvinceWindow(st);
  }
  ls.firstPassDone = true;
  ShowReplacedProvince(st);

  ls.entryComplete = false;
  ls.returnedWord = false;
  StartQsoEntry(st);
  if (!ls.newDayPending) RunQsoEntry(st);

  if (st.mainLoop.redrawRequested) {
    st.mainLoop.redrawRequested = false;
    ClearTypedTexts(st);
    DrawLoggingScreen(st, true);
    return;
  }
  if (ls.newDayPending || ls.reloadRequested) {
    ls.newDayPending = false;
    ls.reloadRequested = false;
    ReloadContestFile(st);
    if (tk.settings.onlineMode == 0) PromptLogDate(st);
    DrawLoggingScreen(st, true);
    return;
  }
  if (ls.provinceBandChanged) {
    ls.provinceBandChanged = false;
    DrawProvinceWindow(st);
  }
  if (ls.returnedWord) {
    const std::string word = tk.enteredCall;
    tk.enteredCall.clear();
    if (IsLoopBandWord(word)) ChangeBand(st, word);
    return;
  }
  if (ls.entryComplete) CommitQso(st);
}

void ResetQsoEntry(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  LoggingState& ls = st.logging;
  console::FieldInputState& fi = tk.fieldInput;
  ls.qso = QsoEntry{};
  tk.enteredCall.clear();
  tk.fieldArgs.inputText.clear();
  // The entry line is blanked for the new QSO: nothing of a call is on show.
  tk.prevCallText.clear();
  fi.callValid = 0;
  fi.serialValid = 0;
  fi.provinceValid = 0;
  fi.qsoComplete = 0;
  fi.esmCall.clear();
  fi.earlierProvince.clear();
  fi.keyerAction = 0;
  fi.exchangeStarted = 0;
  fi.pttOnOpenRequest = 0;
  fi.forceFieldRedraw = 1;
  fi.currentQsoIndex = 0;
  // The QSO editor's mode ends with the next entry.
  fi.setDupeMode = 0;
  tk.ctrlReference = -1;
  tk.fieldArgs.inputExitCode = 0;
  ls.callFieldExitCode = 0;
  st.session.reportSent = st.session.defaultReport;
  st.session.reportSentTyped = false;
  if (ls.lastSentReport.empty()) ls.lastSentReport = st.session.defaultReport;
  ls.qso.sentReportText = st.session.reportSent;
  if (st.randomReport.randomReportOn && !ls.randomReportText.empty()) {
    st.session.reportSent = ls.randomReportText;
    ls.lastSentReport = ls.randomReportText;
    std::string t = ls.randomReportText.substr(0, 2) + "N";
    if (t.size() > 1 && t[1] == '9') t[1] = 'N';
    ls.qso.sentReportText = t;
  }
}

void StartQsoEntry(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  ResetQsoEntry(st);
  const EntryColumns cols = CurrentEntryColumns(st);
  tk.con.setCursorVisible(true, 50);
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(kEntryRow, cols.call, std::string(RstsAsked(st) ? 33 : 31, ' '));
  DrawSummaryWindow(st);
  EntryColours(st);
  tk.printAt(kEntryRow, 1, BandLabel(tk.settings.bandText));
  if (tk.settings.onlineMode == 0) {
    if (!PromptOfflineTime(st)) return;
  } else {
    UtcReading now = ReadUtcDateTime(tk.clock);
    EntryColours(st);
    tk.printAt(kEntryRow, 6, now.utcTimeText.substr(0, 5));
  }
  EntryColours(st);
  tk.printAt(kEntryRow, 12, ShownQsoNumber(FormatQsoNumber(st.nextQsoNumber)));
}

}  // namespace logger
