#include "logger/commands/command_dispatcher.h"

#include <string>

#include "console/closing_texts.h"
#include "console/code_page_command.h"
#include "console/config_status_page.h"
#include "console/configuration.h"
#include "console/console_services.h"
#include "console/field/field_input.h"
#include "console/process_priority.h"
#include "console/program_end.h"
#include "console/typed_commands.h"
#include "contest/audit_trail.h"
#include "logger/log/backup.h"
#include "logger/commands/band_list_commands.h"
#include "contest/contest_file.h"
#include "logger/entry/entry_line_layout.h"
#include "logger/commands/help_viewer.h"
#include "logger/commands/keyer_commands.h"
#include "refdata/list_file.h"
#include "logger/logger_state.h"
#include "logger/commands/rig_commands.h"
#include "logger/commands/scp_commands.h"
#include "logger/commands/settings_prompts.h"
#include "logger/commands/sked_commands.h"
#include "logger/commands/window_commands.h"
#include "logger/commands/winkey_commands.h"
#include "logger/log/contest_file_access.h"
#include "logger/log/audit_writer.h"
#include "logger/startup/reference_loaders.h"
#include "logger/windows/logging_hooks.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

using E = CommandEnding;

bool HasWord(std::string_view words, std::string_view word) {
  while (!words.empty()) {
    const size_t blank = words.find(' ');
    if (words.substr(0, blank) == word) return true;
    if (blank == std::string_view::npos) break;
    words.remove_prefix(blank + 1);
  }
  return false;
}

console::Settings& S(CommandCall& c) { return c.st.tk.settings; }

void ClearField(CommandCall& c) {
  c.st.tk.enteredCall.clear();
  c.callField.inputText.clear();
}

int Flip(int& flag) { return flag = flag == 1 ? 0 : 1; }

void ShutDown(CommandCall& c) { ShutDownLogger(c.st); }

void Dump(CommandCall& c) {
  BackupToDrive(c.st);
  MarkCatPortsClosed(c.st);
}

void RecallLoggedCall(CommandCall& c) {
  console::Toolkit& tk = c.st.tk;
  tk.enteredCall = c.st.tk.fieldInput.loggedCall;
  c.callField.inputText = tk.enteredCall;
  c.callField.inputExitCode = console::FIELD_EXIT_NONE;
  tk.color(tk.qsoEntryColour, tk.deskColour);
  tk.printAt(23, tk.fieldInput.entryCol, tk.enteredCall);
}

void Border(CommandCall& c) {
  console::Toolkit& tk = c.st.tk;
  PromptBorderWidth(c.st);
  console::ApplyScreenBorder(tk, tk.borderWidth);
  console::SaveConfiguration(tk, c.st.workDir);
}

void WinKeyInit(CommandCall& c) { InitWinKey(c.st); }
void CodePage(CommandCall& c) { console::ChangeCodePage(c.st.tk); }
void AutoFill(CommandCall& c) { ToggleAutoFill(c.st); }
void Help(CommandCall& c) { ShowHelpFile(c.st); }

void Online(CommandCall& c) {
  S(c).onlineMode = 1;
  c.st.offlineEntry.logDatePromptPending = false;
}

void Offline(CommandCall& c) {
  console::Toolkit& tk = c.st.tk;
  S(c).onlineMode = 0;
  c.st.offlineEntry.logDatePromptPending = true;
  tk.color(tk.logColour, tk.deskColour);
  tk.con.clear(tk.con.attribute());
  console::ShowDialogBackdrop(tk);
}

// ZAP only clears the entry: removing a logged QSO would leave no audit
// action behind, and a restore from the audit trail would bring it back.
void Zap(CommandCall& c) { ClearField(c); }

void Memo(CommandCall& c) {
  EnterSked(c.st);
  ShowSkedWindow(c.st);
  ClearField(c);
}

void Reset(CommandCall& c) {
  console::LoadConfiguration(c.st.tk, c.st.workDir, c.st.contest.status.contestType);
  SetEntryLineLayout(c.st);
}

void Rst(CommandCall& c) {
  console::Toolkit& tk = c.st.tk;
  if (S(c).rstsLayout == "Y") {
    S(c).rstsLayout = "N";
    c.st.reportLayout.savedEsmOn = tk.esmOn;
    tk.esmOn = 0;
  } else {
    S(c).rstsLayout = "Y";
    tk.esmOn = c.st.reportLayout.savedEsmOn;
  }
  SetEntryLineLayout(c.st);
}

void WinKey(CommandCall& c) {
  if (S(c).keyer1Port == 0) {
    console::ShowMessage(c.st.tk, " Use PORTS command to enable a keyer port ", 1000);
    c.ending = E::kNewQso;
    return;
  }
  if (S(c).portSharing == 1) {
    console::ShowMessage(c.st.tk, " Cannot switch when Port is shared", 1000);
    c.ending = E::kNewQso;
    return;
  }
  ToggleWinKey(c.st);
  InitWinKey(c.st);
  console::SaveConfiguration(c.st.tk, c.st.workDir);
  console::ShowConfigStatus(c.st.tk);
}

void WinKeySpeed(CommandCall& c) { SetWinKeySpeedControl(c.st); }
void WinKeyMode(CommandCall& c) { SetWinKeyKeyMode(c.st, c.word); }
void Status(CommandCall& c) { console::ShowConfigStatus(c.st.tk); }

void Ports(CommandCall& c) {
  c.st.ports.portsStartedFromCommand = 1;
  RunPortsSetup(c.st);
  console::SaveConfiguration(c.st.tk, c.st.workDir);
}

void PollTime(CommandCall& c) { PromptPollTime(c.st); }
void LinkTime(CommandCall& c) { PromptLinkTime(c.st); }
void Step(CommandCall& c) { PromptFrequencyStep(c.st); }
void DataBits(CommandCall& c) { PromptDataBits(c.st); }
void StopBits1(CommandCall& c) { PromptStopBits(c.st, 1); }
void StopBits2(CommandCall& c) { PromptStopBits(c.st, 2); }
void Bps1(CommandCall& c) { PromptBitsPerSecond(c.st, 1); }
void Bps2(CommandCall& c) { PromptBitsPerSecond(c.st, 2); }
void Parity(CommandCall& c) { PromptParity(c.st); }
void Weight(CommandCall& c) { PromptKeyerWeight(c.st); }

void ShareCom(CommandCall& c) {
  console::Toolkit& tk = c.st.tk;
  console::ResetMessageLine(tk);
  if (S(c).portSharing == 1) {
    S(c).portSharing = 0;
    tk.print(" Port sharing is disabled  ");
    CloseKeyerAndCatChannels(c.st);
    tk.pause(10);
    S(c).rig1Channel = 17;
  } else if (S(c).winkeyEnabled == 1) {
    tk.print(" WinKey Enabled - cannot share - use WINKEY command");
  } else {
    S(c).portSharing = 1;
    tk.print("Port sharing is enabled  ");
    CloseKeyerAndCatChannels(c.st);
    tk.pause(10);
    S(c).rig1Channel = S(c).keyerChannel;
  }
  OpenKeyerPort(c.st);
  MarkCatPortsClosed(c.st);
  PollRig(c.st);
  tk.pause(2000);
}

void Calibrate(CommandCall& c) {
  MuteKeyLine(c.st);
  CalibrateKeyer(c.st);
}

void ForceNumeric(CommandCall& c) { ToggleForceNumeric(c.st); }

void Priority(CommandCall& c) {
  c.st.tk.priority.toggleRequest = 1;
  console::ApplyProcessPriority(c.st.tk);
}

void CqRepeatToggle(CommandCall& c) {
  console::Toolkit& tk = c.st.tk;
  const int on = Flip(c.st.cqRepeat.cqRepeatOn);
  tk.color(tk.logColour, tk.deskColour);
  tk.printAt(25, 2, std::string("CQ Repeat is ") + (on == 1 ? "On" : "Off") + std::string(60, ' '));
  tk.pause(1000);
}

void CqRepeatSeconds(CommandCall& c) {
  console::Toolkit& tk = c.st.tk;
  const int n = std::stoi(c.word.substr(1));
  c.st.cqRepeat.cqRepeatOn = 1;
  S(c).cqRepeatSeconds = n;
  const std::string text = n == 1 ? "CQ Repeat 1 second" : "CQ Repeat " + std::to_string(n) + " seconds";
  tk.color(tk.logColour, tk.deskColour);
  tk.printAt(25, 2, text + std::string(57, ' '));
  tk.pause(1000);
}

void CqTimer(CommandCall& c) { PromptCqRepeatInterval(c.st); }
void AutoInsert(CommandCall& c) { ToggleAutoInsert(c.st); }

void Rate(CommandCall& c) {
  Flip(c.st.rateWindow.rateWindowOn);
  console::SaveConfiguration(c.st.tk, c.st.workDir);
}

void Super(CommandCall& c) { ToggleAutoScp(c.st); }
void LogOnEnter(CommandCall& c) { ToggleLogOnEnter(c.st); }
void Show(CommandCall& c) {
  console::Toolkit& tk = c.st.tk;
  Flip(tk.fieldInput.keyTestMode);
  if (tk.fieldInput.keyTestMode != 0) return;
  // The key-diagnostics panel stood over the summary window's place.
  tk.color(tk.deskColour, tk.deskColour);
  for (int row = 2; row <= 9; ++row) tk.printAt(row, 2, std::string(42, ' '));
  DrawSummaryWindow(c.st);
}

void Audit(CommandCall& c) {
  S(c).auditText = 1;
  console::ShowMessage(c.st.tk, " Auditing Enabled to " + c.st.contest.contestName + ".TXT", 3000);
}

void NoAudit(CommandCall& c) {
  S(c).auditText = 0;
  console::ShowMessage(c.st.tk, " Auditing to " + c.st.contest.contestName + ".TXT Disabled.", 3000);
}

void DupeBeep(CommandCall& c) {
  const int on = Flip(S(c).dupeBeep);
  console::ShowMessage(c.st.tk, std::string(" Beep on Dupe ") + (on == 1 ? "Enabled." : "Disabled."), 3000);
}

void Sidetone(CommandCall& c) {
  const int on = Flip(S(c).sidetoneOn);
  if (S(c).winkeyEnabled == 0) {
    console::ShowMessage(c.st.tk, std::string(" CW Sidetone ") + (on == 1 ? "ON " : "OFF "), 2000);
  } else if (c.st.winkey.winkeyGeneration == 2) {
    SendToWinKey(c.st, WinKeyPinConfiguration(c.st));
  }
}

void Esm(CommandCall& c) {
  if (S(c).keyer1Port != 0 && c.st.modeText == "CW") console::ToggleEsm(c.st.tk);
}

void CwStart(CommandCall& c) {
  if (c.st.tk.fieldInput.searchPounceMode == 0) PromptCwStartPosition(c.st);
}

void RunRange(CommandCall& c) { PromptRunRange(c.st); }
void CwZero(CommandCall& c) { PromptCwNumberFormat(c.st); }

struct KeyerSettingWord {
  std::string_view word;
  int selector;
};
constexpr KeyerSettingWord kKeyerSettingWords[] = {
    {"PTTLEAD", 1}, {"PTTTAIL", 4}, {"PTTON", 2},   {"PTTOFF", 3},  {"MINWPM", 5},
    {"WPMRANGE", 6}, {"POTRANGE", 7}, {"WKEXTN", 8}, {"WKCOMP", 9},
};

void KeyerSetting(CommandCall& c) {
  for (const KeyerSettingWord& k : kKeyerSettingWords)
    if (k.word == c.word) PromptKeyerSetting(c.st, k.selector);
}

// The rig link's word also comes from the rig poll; it is no callsign to
// keep in the field.
void Link(CommandCall& c) {
  ToggleRadioLink(c.st);
  ClearField(c);
}

void BandCount(CommandCall& c) {
  const int n = c.word == "ANYBAND" ? 0 : c.word[0] - '0';
  ListCallsByBandCount(c.st, n);
  DrawLogWindow(c.st);
}

// 15S or 15C: the band word B15.
void BandAndMode(CommandCall& c) { c.st.tk.enteredCall = "B" + c.word.substr(0, 2); }

void Load(CommandCall& c) {
  console::Toolkit& tk = c.st.tk;
  console::ShowMessage(tk, "Enter name of LST file : ");
  console::FieldRequest request;
  request.mode = "N";
  request.minLen = 1;
  request.maxLen = 8;
  request.row = 25;
  request.col = 28;
  request.qsoNumber = c.st.nextQsoNumber;
  request.foreColour = tk.logColour;
  request.backColour = tk.deskColour;
  LoadListFile(c.st, console::RunField(tk, request).text);
}

void Random(CommandCall& c) {
  console::Toolkit& tk = c.st.tk;
  RandomReportState& r = c.st.randomReport;
  c.callField.inputText = S(c).rstsLayout;
  console::ShowMessage(tk, " Random RST ");
  if (r.randomReportOn == 1) {
    r.randomReportOn = 0;
    tk.print("OFF ");
    if (r.rstsSaved) S(c).rstsLayout = r.savedRsts;
    r.rstsSaved = false;
  } else {
    r.randomReportOn = 1;
    tk.print("ON ");
    r.savedRsts = S(c).rstsLayout;
    r.rstsSaved = true;
    if (S(c).rstsLayout == "Y") S(c).rstsLayout = "N";
  }
  tk.pause(2000);
  SetEntryLineLayout(c.st);
}

void Colour(CommandCall& c) { EditScreenColours(c.st); }

void FieldCleared(CommandCall& c) { ClearField(c); }

constexpr TypedCommandRow kTypedCommandRows[] = {
    {"B15 B10 B40 B20 B80", nullptr, E::kReturn},
    {"END", ShutDown, E::kFinish},
    {"DUMP", Dump, E::kNewQso},
    {"Q", RecallLoggedCall, E::kResume},
    {"BORDER", Border, E::kRedraw},
    {"WKINIT", WinKeyInit, E::kFinish},
    {"CODEPAGE", CodePage, E::kFinish},
    {"AUTOFILL", AutoFill, E::kFinish},
    {"QSY1 QSY2 QSY3 QSY4 QSY5 QTC", nullptr, E::kFinish},
    {"HELP", Help, E::kRedraw},
    {"ONLINE", Online, E::kRedraw},
    {"OFFLINE", Offline, E::kReload},
    {"ZAP", Zap, E::kRedraw},
    {"MEMO M", Memo, E::kResume},
    {"RESET", Reset, E::kRedraw},
    {"QSOTIME BANDTIME BANDMODETIME TIMER TIMERTYPE", FieldCleared, E::kResume},
    {"RST", Rst, E::kRedraw},
    {"QTCCHAR", nullptr, E::kNewQso},
    {"TUNE", nullptr, E::kNewQso},
    {"NO160 SETDUPE", nullptr, E::kNewQso},
    {"WINKEY", WinKey, E::kRedraw},
    {"WKSPEED", WinKeySpeed, E::kFinish},
    {"SWAP IAMBICA IAMBICB ULTIMATIC BUG AUTOSPACE", WinKeyMode, E::kFinish},
    {"STATUS", Status, E::kRedraw},
    {"PORTS", Ports, E::kRedraw},
    {"POLLTIME", PollTime, E::kFinish},
    {"LINKTIME", LinkTime, E::kFinish},
    {"STEP", Step, E::kFinish},
    {"DATABITS", DataBits, E::kFinish},
    {"STOPBIT1 STOPBITS", StopBits1, E::kFinish},
    {"STOPBIT2", StopBits2, E::kFinish},
    {"BPS1 BPS", Bps1, E::kFinish},
    {"BPS2", Bps2, E::kFinish},
    {"PARITY", Parity, E::kFinish},
    {"WEIGHT", Weight, E::kFinish},
    {"SHARECOM", ShareCom, E::kFinish},
    {"CALIBRATE", Calibrate, E::kFinish},
    {"FORCENUM", ForceNumeric, E::kFinish},
    {"PRIORITY", Priority, E::kFinish},
    {"POINTS", nullptr, E::kNewQso},
    {"R", CqRepeatToggle, E::kFinish},
    {"R1 R2 R3 R4 R5 R6 R7 R8 R9 R10", CqRepeatSeconds, E::kFinish},
    {"CQTIMER", CqTimer, E::kFinish},
    {"AUTOINSERT", AutoInsert, E::kFinish},
    {"RATE", Rate, E::kRedraw},
    {"SUPER", Super, E::kFinish},
    {"LOGONENTER", LogOnEnter, E::kFinish},
    {"SHOW", Show, E::kNewQso},
    {"AUDIT", Audit, E::kFinish},
    {"NOAUDIT", NoAudit, E::kFinish},
    {"BEEP", DupeBeep, E::kFinish},
    {"SIDETONE", Sidetone, E::kFinish},
    {"ESM", Esm, E::kFinish},
    {"CWSTART", CwStart, E::kFinish},
    {"RUNRANGE", RunRange, E::kFinish},
    {"CWZERO", CwZero, E::kFinish},
    {"PTTLEAD PTTTAIL PTTON PTTOFF MINWPM WPMRANGE POTRANGE WKEXTN WKCOMP", KeyerSetting, E::kFinish},
    {"LINK", Link, E::kResume},
    {"CW SSB", nullptr, E::kNewQso},
    {"ANYBAND 1BAND 2BAND 3BAND 4BAND 5BAND 6BAND", BandCount, E::kNewQso},
    {"10C 15C 20C 40C 80C 10S 15S 20S 40S 80S", BandAndMode, E::kReturn},
    {"LOAD", Load, E::kFinish},
    {"RANDOM", Random, E::kRedraw},
    {"OPR", nullptr, E::kNewQso, WordMatch::kPrefix},
    {"COLOUR", Colour, E::kRedraw},
};

// What every ending leaves done before the main loop takes over.
void CompleteEnding(LoggerState& st, CommandCall& c) {
  switch (c.ending) {
    case E::kFinish:
      FinishSettingsCommand(st);
      break;
    case E::kRedraw:
      st.mainLoop.redrawRequested = true;
      break;
    case E::kNewQso:
      ClearField(c);
      break;
    default:
      break;
  }
}

}  // namespace

std::span<const TypedCommandRow> TypedCommandRows() { return kTypedCommandRows; }

const TypedCommandRow* FindTypedCommandRow(std::string_view word) {
  for (const TypedCommandRow& row : kTypedCommandRows) {
    const bool match = row.match == WordMatch::kPrefix ? word.starts_with(row.words) : HasWord(row.words, word);
    if (match) return &row;
  }
  return nullptr;
}

bool IsUnservedCommandWord(std::string_view word) {
  if (word.empty() || FindTypedCommandRow(word)) return false;
  for (const console::TypedWordRow& r : console::BandShortcutTable)
    if (r.word == word) return true;
  for (const console::TypedWordRow& r : console::CommandAliasTable)
    if (r.word == word) return true;
  for (std::string_view w : console::TypedCommandTable)
    if (w == word) return true;
  return false;
}

void FinishSettingsCommand(LoggerState& st) {
  console::ResetMessageLine(st.tk);
  console::SaveConfiguration(st.tk, st.workDir);
  st.tk.enteredCall.clear();
  st.tk.prevCallText.clear();
  st.tk.lastCall.clear();
}

CommandEnding DispatchTypedCommand(LoggerState& st, console::FieldArgs& callField) {
  if (callField.inputExitCode != console::FIELD_EXIT_ENTER) return E::kNotEntered;
  console::Toolkit& tk = st.tk;
  tk.enteredCall = callField.inputText;
  const TypedCommandRow* row = FindTypedCommandRow(tk.enteredCall);
  if (!row) {
    if (!IsUnservedCommandWord(tk.enteredCall)) return E::kNotACommand;
    // A command word of another edition is never a callsign to log.
    CommandCall call{st, tk.enteredCall, callField, E::kNewQso};
    console::ShowMessage(call.st.tk, " " + call.word + kUnservedCommandText, 1000);
    CompleteEnding(st, call);
    return call.ending;
  }
  CommandCall call{st, tk.enteredCall, callField, row->ending};
  if (row->action) row->action(call);
  CompleteEnding(st, call);
  return call.ending;
}

void ShutDownLogger(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  RandomReportState& r = st.randomReport;
  if (r.rstsSaved) {
    tk.settings.rstsLayout = r.savedRsts;
    r.rstsSaved = false;
  }
  if (st.contest.logLoaded) WriteLogStatusRecord(st);
  tk.color(tk.deskColour, tk.deskColour);
  tk.con.clear(tk.con.attribute());
  DrawSummaryWindowAtEnd(st);
  if (!console::SaveConfiguration(tk, st.workDir)) {
    // The closing prompt takes the message line: the warning moves up a row
    // and stays there until the closing screens have been read.
    tk.color(tk.deskColour, tk.deskColour);
    tk.printAt(25, 1, std::string(80, ' '));
    tk.color(15, 4);
    tk.printAt(24, 1, console::kConfigSaveFailedText);
  }
  ReleaseKeyAndPtt(st);
  CloseWinKeyHost(st);
  WriteShutdownAuditRecord(st);
  console::ShowSubmissionNotes(tk);
  console::ShowClosingPrompt(tk);
  CloseAllPorts(st);
  console::EndProgram(tk, 0);
}

}  // namespace logger
