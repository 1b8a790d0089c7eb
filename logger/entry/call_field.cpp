#include <algorithm>
#include <utility>
#include <limits>
#include <optional>

#include "console/console_services.h"
#include "console/field/field_input.h"
#include "console/typed_commands.h"
#include "logger/beep.h"
#include "logger/entry/call_field_change.h"
#include "logger/commands/command_dispatcher.h"
#include "refdata/call_normalise.h"
#include "logger/entry/commit_qso.h"
#include "contest/contest_file.h"
#include "logger/entry/exchange_checks.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "logger/entry/logging_screen.h"
#include "refdata/text_trim.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr int kEntryRow = 23;
constexpr int kHelpHints = 6;

// A key code from this up, left by the keyer, wipes the QSO.
constexpr int kWipeKeyCode = 1000;

// A frequency typed as a number that lies in one of these (kHz, exclusive)
// may also be a QSO number: the operator is asked.
struct AmbiguousRange {
  long low;
  long high;
};
constexpr AmbiguousRange kEditOrQsyRanges[] = {{1800, 2000}, {3500, 4000}, {7000, 7300}};

void SendMessage(LoggerState& st, int keyCode) {
  st.tk.fieldInput.keyerAction = console::kKeyerSendMessage;
  SendKeyerMessage(st, keyCode);
}

// A message that carried the call went out from the callsign field: the
// field and the last call take the call as it was sent (type-ahead may have
// corrected it). With the reports not asked the message goes once more,
// straight after the first, so PTT gets no second lead.
void FollowCallMessage(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  tk.fieldArgs.inputText = tk.enteredCall;
  tk.lastCall = tk.enteredCall;
  if (RstsAsked(st)) return;
  st.keyer->skipNextPttLead();
  tk.fieldInput.keyerAction = console::kKeyerSendMessage;
  RunKeyerAction(st);
}

void ShowHelpHintOnce(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  LoggingState& ls = st.logging;
  if (ls.helpHintsShown >= kHelpHints) return;
  ++ls.helpHintsShown;
  tk.color(tk.logColour, tk.deskColour);
  tk.printAt(25, 52, "   Enter ");
  tk.color(tk.qsoEntryColour, tk.deskColour);
  tk.print("HELP ");
  tk.color(tk.logColour, tk.deskColour);
  tk.print("to get help");
}

int64_t MillisecondsSinceMidnight(platform::Clock& clock) {
  platform::DateTime t = clock.utcNow();
  return ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

// How long the callsign field may sleep between keys: until the next idle
// tick or WinKey poll falls due (each runs once its period is exceeded), at
// most a second, so that the midnight check and the clock never wait longer.
int64_t IdleWaitMs(const LoggerState& st, int64_t now) {
  constexpr int64_t kLongestWait = 1000;
  if (st.tk.settings.onlineMode == 0) return kLongestWait;
  const LoggingState& ls = st.logging;
  const int64_t tick = ls.lastTickMs + st.tk.settings.pollTimeMs + 1 - now;
  const int64_t winkey = ls.lastWinkeyPollMs + 2001 - now;
  return std::clamp<int64_t>(std::min(tick, winkey), 1, kLongestWait);
}

void RunFieldTimers(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  LoggingState& ls = st.logging;
  console::Settings& s = tk.settings;
  if (s.pollTimeMs < 50) s.pollTimeMs = 50;
  if (s.rigLinkMs < 20) s.rigLinkMs = 20;
  const int64_t now = MillisecondsSinceMidnight(tk.clock);
  if (now < ls.lastTickMs) {
    ls.lastTickMs = 0;
    ls.lastWinkeyPollMs = 0;
    const std::string text = tk.fieldArgs.inputText;
    DrawHeaderLine(st);
    tk.fieldArgs.inputText = text;
  }
  if (s.onlineMode == 0) return;
  if (now - ls.lastWinkeyPollMs > 2000) {
    ls.lastWinkeyPollMs = now;
    PollWinKeyStatus(st);
  }
  if (now - ls.lastTickMs > s.pollTimeMs) {
    ls.lastTickMs = now;
    RunIdleTick(st);
    if (tk.fieldArgs.inputText.empty()) PollRig(st);
  }
  tk.idleWaitMs = IdleWaitMs(st, now);
}

EntryStep WipeFromCallField(LoggerState& st) { return WipeQso(st, WithoutBlanks(st.tk.fieldArgs.inputText)); }

void FinishQsoEditing(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  DrawLogWindow(st);
  // An edit can change the points, dupes and multipliers the rates divide.
  DrawRateWindow(st);
  const int last = st.logTables.totalQsos;
  tk.lastCall = last > 0 ? Trim(get(st.logTables.qsoTable[static_cast<size_t>(last)], qso::kCallsign)) : "";
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(25, 1, std::string(79, ' '));
}

EntryStep EditFromCallField(LoggerState& st, int qsoNumber) {
  console::Toolkit& tk = st.tk;
  if (qsoNumber < 1 || qsoNumber > st.logTables.totalQsos) {
    DrawLogWindow(st);
    return EntryStep::kNewEntry;
  }
  const std::string band = tk.settings.bandText;
  const std::string mode = st.modeText;
  int n = qsoNumber;
  while (n >= 1 && n <= st.logTables.totalQsos) {
    int step = 0;
    EditQso(st, n, step);
    if (step == 0) break;
    n = std::max(1, n + step);
    if (step < 0 && n == 1 && qsoNumber == 1) break;
  }
  tk.settings.bandText = band;
  st.modeText = mode;
  DrawProvinceWindow(st);
  DrawCountryWindow(st);
  FinishQsoEditing(st);
  return EntryStep::kNewEntry;
}

EntryStep TuneTo(LoggerState& st, long khz) {
  st.rig->tuneToKhz(khz);
  st.tk.fieldArgs.inputText.clear();
  st.tk.enteredCall.clear();
  return EntryStep::kNewEntry;
}

EntryStep AskEditOrQsy(LoggerState& st, long n) {
  console::Toolkit& tk = st.tk;
  if (n >= st.nextQsoNumber) return TuneTo(st, n);
  if (!st.rig->linkUsable()) return EditFromCallField(st, static_cast<int>(n));
  console::ShowMessage(tk, " Edit or QSY  E/Q ");
  console::FieldRequest request;
  request.mode = "A";
  request.maxLen = 1;
  request.row = 25;
  request.col = 20;
  request.qsoNumber = st.nextQsoNumber;
  request.foreColour = 15;
  request.backColour = tk.deskColour;
  const bool qsy = console::RunField(tk, request).text == "Q";
  console::ResetMessageLine(tk);
  return qsy ? TuneTo(st, n) : EditFromCallField(st, static_cast<int>(n));
}

// How the entry goes on after the dispatcher.
EntryStep ActOnCommandEnding(LoggerState& st, CommandEnding ending, int exitCode) {
  LoggingState& ls = st.logging;
  switch (ending) {
    case CommandEnding::kFinish:
      ls.lastLookedUpCall.clear();
      return EntryStep::kNewEntry;
    case CommandEnding::kRedraw: return EntryStep::kReturn;
    case CommandEnding::kNewQso: return EntryStep::kNewEntry;
    case CommandEnding::kResume: return EntryStep::kCallField;
    case CommandEnding::kReturn:
      ls.returnedWord = true;
      return EntryStep::kReturn;
    case CommandEnding::kReload:
      ls.reloadRequested = true;
      return EntryStep::kReturn;
    case CommandEnding::kNotEntered: return AdvanceFromCallField(st, exitCode);
    case CommandEnding::kNotACommand: return AcceptCall(st, exitCode);
  }
  return EntryStep::kCallField;
}

EntryStep EnterInCallField(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  console::FieldArgs& f = tk.fieldArgs;
  long n = 0;
  bool number = false;
  if (!f.inputText.empty() && f.inputText.back() == 'Q' && SerialValue(f.inputText) > 1799) {
    n = SerialValue(f.inputText);
    number = true;
    f.inputText.pop_back();
  } else if (f.inputIsNumber == 1) {
    n = SerialValue(f.inputText);
    number = true;
  }
  TestHomeStation(st);

  if (!number) return ActOnCommandEnding(st, DispatchTypedCommand(st, f), console::FIELD_EXIT_ENTER);
  for (const AmbiguousRange& r : kEditOrQsyRanges)
    if (n > r.low && n < r.high) return AskEditOrQsy(st, n);
  if (n < st.nextQsoNumber) return EditFromCallField(st, static_cast<int>(n));
  return TuneTo(st, n);
}

// Keys typed in one burst (or a pasted call) leave the field before its
// periodic return has processed the final text: the QSO must not be judged
// from what the change processing found for an earlier text.
void CatchUpChangeProcessing(LoggerState& st) {
  if (WithoutBlanks(st.tk.fieldArgs.inputText) != st.logging.qso.lastProcessedText) OnCallFieldChanged(st);
}

// A call emptied and typed anew between two returns of the field: the empty
// field's processing (a fresh exchange) comes first.
void CatchUpEmptiedCall(LoggerState& st) {
  console::FieldInputState& fi = st.tk.fieldInput;
  if (fi.callTextEmptied == 0) return;
  fi.callTextEmptied = 0;
  console::FieldArgs& f = st.tk.fieldArgs;
  if (f.inputText.empty() || st.logging.qso.lastProcessedText.empty()) return;
  const std::string typed = f.inputText;
  f.inputText.clear();
  OnCallFieldChanged(st);
  f.inputText = typed;
}

// Enter on an empty callsign field: with ESM, the CQ or the own call.
void EnterOnEmptyField(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const console::FieldInputState& fi = tk.fieldInput;
  if (ModeIsCw(st) && tk.esmOn) SendMessage(st, fi.searchPounceMode == 0 ? 104 : 108);
  else if (ModeIsSsb(st) && fi.voiceEsmOn == 1) SendMessage(st, 104);
}

// What the callsign field does with the key code it was left with: a next
// step, or nothing to read the field again.
struct CallKeyReply {
  int low, high;  // key codes
  std::optional<EntryStep> (*act)(LoggerState& st, int key);
};

using Reply = std::optional<EntryStep>;

Reply ScrollFromCallField(LoggerState& st, int key) {
  ScrollLogWindow(st, key);
  st.tk.enteredCall.clear();
  st.tk.fieldArgs.inputText.clear();
  return std::nullopt;
}

constexpr CallKeyReply kCallKeyReplies[] = {
    // Up edits the QSO before the log window's anchor, Down the one at it.
    {console::kKeyUp, console::kKeyUp,
     [](LoggerState& st, int) -> Reply { return EditFromCallField(st, st.logging.logWindowAnchor - 1); }},
    {console::kKeyDown, console::kKeyDown,
     [](LoggerState& st, int) -> Reply { return EditFromCallField(st, st.logging.logWindowAnchor); }},
    {console::kKeyHome, console::kKeyPgUp, ScrollFromCallField},
    {console::kKeyEnd, console::kKeyEnd, ScrollFromCallField},
    {console::kKeyPgDn, console::kKeyPgDn, ScrollFromCallField},
    {console::kKeyF1, console::kKeyF2,
     [](LoggerState& st, int) -> Reply {
       st.logging.provinceBandChanged = true;
       DrawProvinceWindow(st);
       return std::nullopt;
     }},
    {console::kKeyF3, console::kKeyF3, [](LoggerState&, int) -> Reply { return std::nullopt; }},
    {console::kKeyF4, console::kKeyF5,
     [](LoggerState& st, int key) -> Reply {
       CycleMultiplierWindow(st, key);
       return std::nullopt;
     }},
    {console::kKeyF6, console::kKeyF6,
     [](LoggerState& st, int) -> Reply {
       DrawCountryWindow(st);
       return std::nullopt;
     }},
    {console::kKeyF7, console::kKeyF7,
     [](LoggerState& st, int) -> Reply {
       // As the typed MEMO: the callsign field is entered afresh, status bar and all.
       EnterSkedFromCallField(st);
       return EntryStep::kCallField;
     }},
    {console::kKeyF8, console::kKeyF8,
     [](LoggerState& st, int) -> Reply {
       ShowSkedWindow(st);
       return std::nullopt;
     }},
    // The super-check partial window: calls beginning with the text ("=",
    // Alt+U and ","), or ending with it (".").
    {console::kKeyCodeSuperCheck, console::kKeyCodeSuperCheck,
     [](LoggerState& st, int) -> Reply {
       // With SUPER off the key turns the one-off search of MASTER.DTA on or off.
       if (st.tk.settings.scpEnabled != 1) st.scp.oneOffSearch = !st.scp.oneOffSearch;
       ShowScpWindow(st, 0);
       return std::nullopt;
     }},
    {console::kKeyCodeComma, console::kKeyCodeComma,
     [](LoggerState& st, int) -> Reply {
       ShowScpWindow(st, 0);
       return std::nullopt;
     }},
    {console::kKeyCodeDot, console::kKeyCodeDot,
     [](LoggerState& st, int) -> Reply {
       ShowScpWindow(st, 1);
       return std::nullopt;
     }},
    {console::kKeyF9, console::kKeyF9,
     [](LoggerState& st, int) -> Reply {
       ShowWorkedBefore(st);
       return std::nullopt;
     }},
    {console::kKeyF10, console::kKeyF10,
     [](LoggerState& st, int) -> Reply {
       ShowQuickMemory(st);
       return std::nullopt;
     }},
    // The keyer asked for the QSO to be wiped.
    {kWipeKeyCode, std::numeric_limits<int>::max(), [](LoggerState& st, int) -> Reply { return WipeFromCallField(st); }},
};

const CallKeyReply* FindCallKeyReply(int key) {
  for (const CallKeyReply& r : kCallKeyReplies)
    if (key >= r.low && key <= r.high) return &r;
  return nullptr;
}

}  // namespace

EntryStep RunCallField(LoggerState& st, bool cursorAtStart) {
  console::Toolkit& tk = st.tk;
  LoggingState& ls = st.logging;
  QsoEntry& q = ls.qso;
  console::FieldArgs& f = tk.fieldArgs;
  console::FieldInputState& fi = tk.fieldInput;
  const EntryColumns cols = CurrentEntryColumns(st);

  DrawStatusBar(st);
  q.isHomeStation = false;
  q.points = 0;
  q.isDupe = false;
  ShowHelpHintOnce(st);
  if (st.randomReport.randomReportOn) {
    EntryColours(st);
    tk.printAt(kEntryRow, cols.reportSent, ls.randomReportText);
  }

  f.inputText = std::string(TrimRightBlanks(tk.enteredCall.empty() ? f.inputText : tk.enteredCall));
  if (f.inputText == "RESERVE") f.inputText.clear();
  if (f.inputText.empty() && !ls.handedOverCall.empty()) {
    f.inputText = ls.handedOverCall;
    ls.handedOverCall.clear();
  }
  f.inputCursorPos = cursorAtStart ? 1 : 0;
  if (cursorAtStart) tk.settings.insertMode = 0;

  for (;;) {
    console::FieldRequest request;
    request.text = f.inputText;
    request.mode = "C";
    request.minLen = 3;
    request.maxLen = 12;
    request.row = kEntryRow;
    request.col = cols.call;
    // Called again after every periodic return, where the field left its cursor.
    request.cursor = f.inputCursorPos;
    request.qsoNumber = st.nextQsoNumber;
    request.foreColour = q.isDupe && !f.inputText.empty() ? 12 : tk.qsoEntryColour;
    fi.inCallField = 1;
    UpdateQsoComplete(st);
    tk.inputBackColour = tk.deskColour;
    request.backColour = tk.inputBackColour;
    fi.callTextEmptied = 0;
    console::KeepEntryFieldValues(f, request, console::RunField(tk, request));

    CatchUpEmptiedCall(st);
    const int exit = f.inputExitCode;
    const int key = f.inputKeyCode;
    const int action = fi.keyerAction;
    ls.callFieldExitCode = exit;
    if (exit == console::FIELD_EXIT_ESM) {
      SendMessage(st, 108);
      continue;
    }
    RunFieldTimers(st);

    if (action == console::kKeyerSpeedDown || action == console::kKeyerSpeedUp) {
      AdjustKeyerSpeed(st);
      continue;
    }
    if (exit == console::FIELD_EXIT_ENTER && f.inputText.empty()) {
      EnterOnEmptyField(st);
      continue;
    }
    if (key == console::kKeyCodeScpPick) {
      PickScpMatch(st);
      continue;
    }
    if (key == console::kKeyCodeEscCleared) {
      DrawSummaryWindow(st);
      OnCallFieldChanged(st);
      continue;
    }
    // The rig moved to another band, or its port failed: the word it hands
    // over runs as a typed command (the rig is polled only while the field
    // is empty, and the operator's typing is never replaced).
    if (const std::string word = f.inputText.empty() ? st.rig->takePendingCommand() : ""; !word.empty()) {
      f.inputText = word;
      f.inputExitCode = console::FIELD_EXIT_ENTER;
      f.inputIsNumber = 0;
      return EnterInCallField(st);
    }
    if (action == console::kKeyerQuit) {
      // As typed, QUIT reaches the dispatcher through the recogniser.
      f.inputText = console::RecogniseTypedCommand("QUIT").text;
      f.inputExitCode = console::FIELD_EXIT_ENTER;
      f.inputIsNumber = 0;
      return EnterInCallField(st);
    }
    if (action == console::kKeyerHelp) {
      ShowHelpFromCallField(st);
      DrawLogWindow(st);
      continue;
    }
    if (action == console::kKeyerTune) {
      RunTune(st);
      tk.color(tk.deskColour, tk.deskColour);
      tk.printAt(25, 1, std::string(40, ' '));
      continue;
    }
    if (action != console::kKeyerActionNone) {
      st.keyerLink.messageEndCode = 0;
      st.keyerLink.callSent = false;
      RunKeyerAction(st);
      if (f.inputKeyCode >= kWipeKeyCode) return WipeFromCallField(st);
      if (action == console::kKeyerSendMessage && std::exchange(st.keyerLink.callSent, false)) FollowCallMessage(st);
      // A message that ended in #E (or #B) ends the field as Enter would.
      const int endCode = std::exchange(st.keyerLink.messageEndCode, 0);
      if (action == console::kKeyerSendMessage && endCode != 0 && !WithoutBlanks(f.inputText).empty()) {
        f.inputExitCode = console::FIELD_EXIT_ENTER;
        if (endCode == 2) f.inputKeyCode = console::kKeyCodeSpaceOvertype;
        return EnterInCallField(st);
      }
      continue;
    }
    if (exit >= console::FIELD_EXIT_ENTER) CatchUpChangeProcessing(st);
    if (exit >= console::FIELD_EXIT_TAB) {
      tk.enteredCall = WithoutBlanks(f.inputText);
      return ActOnCommandEnding(st, DispatchTypedCommand(st, f), exit);
    }
    if (const CallKeyReply* reply = FindCallKeyReply(key)) {
      if (std::optional<EntryStep> next = reply->act(st, key)) return *next;
      continue;
    }
    if (exit == console::FIELD_EXIT_NONE) {
      OnCallFieldChanged(st);
      continue;
    }
    if (exit == console::FIELD_EXIT_ENTER) return EnterInCallField(st);
  }
}

EntryStep EnterTypedWord(LoggerState& st) {
  console::FieldArgs& f = st.tk.fieldArgs;
  // As if typed into the callsign field: its short forms (ON, H, QUIT ...)
  // become the words the dispatcher knows.
  f.inputText = console::RecogniseTypedCommand(st.tk.enteredCall).text;
  f.inputIsNumber = 0;
  f.inputExitCode = console::FIELD_EXIT_ENTER;
  return EnterInCallField(st);
}

EntryStep WipeQso(LoggerState& st, const std::string& call) {
  console::Toolkit& tk = st.tk;
  StoreInQuickMemory(st, call);
  console::ResetMessageLine(tk);
  st.logging.summaryRefreshCountdown = 0;
  if (tk.winkeyClearBuffer && tk.settings.winkeyEnabled == 1) tk.winkeyClearBuffer();
  return EntryStep::kNewEntry;
}

EntryStep AcceptCall(LoggerState& st, int exitCode) {
  console::Toolkit& tk = st.tk;
  tk.enteredCall = WithoutBlanks(tk.fieldArgs.inputText);
  const std::string own = NormalisedCall(WithoutBlanks(st.contest.station.ownCall));
  if (!own.empty() && NormalisedCall(tk.enteredCall) == own) {
    Beep(tk);
    console::ShowMessage(tk, " No points for working yourself!", 3000);
    console::ResetMessageLine(tk);
    tk.enteredCall.clear();
    tk.fieldArgs.inputText.clear();
    return EntryStep::kCallField;
  }
  return AdvanceFromCallField(st, exitCode);
}

EntryStep AdvanceFromCallField(LoggerState& st, int exitCode) {
  console::Toolkit& tk = st.tk;
  LoggingState& ls = st.logging;
  QsoEntry& q = ls.qso;
  console::FieldInputState& fi = tk.fieldInput;
  const EntryColumns cols = CurrentEntryColumns(st);
  const std::string call = WithoutBlanks(tk.enteredCall);
  const bool enter = exitCode == console::FIELD_EXIT_ENTER;

  bool skipCallTest = false;
  if (ModeIsCw(st) && enter && tk.esmOn && call.size() > 2 && fi.callValid == 0) {
    if (!q.firstEsmEnter) {
      q.firstEsmEnter = true;
      CheckDupe(st);
      const bool run = fi.searchPounceMode == 0;
      if (run) {
        if (q.isDupe) {
          SendMessage(st, 107);
        } else {
          fi.esmCall = call;
          SendMessage(st, 105);
        }
      } else {
        SendMessage(st, 108);
      }
      q.isDupe = false;
      if (!run) {
        fi.callValid = 1;
        skipCallTest = true;
      } else {
        ls.callFieldExitCode = 0;
        if (!RstsAsked(st)) return EntryStep::kCallField;
        exitCode = 0;
      }
    } else {
      q.firstEsmEnter = false;
    }
  }

  if (!skipCallTest) fi.callValid = IsCallComplete(call) ? 1 : 0;
  if (call.size() > 2) CheckDupe(st);
  if (enter) {
    LookupListInfo(st);
    ShowWorkedBandsLine(st);
    if (q.isDupe) ShowDupeMark(st);
  }
  bool earlierTaken = false;
  if (enter && !q.isDupe && !q.isHomeStation && !fi.earlierProvince.empty()) {
    q.enteredExchange = fi.earlierProvince;
    CheckProvinceNeeded(st);
    earlierTaken = true;
  }
  if (!q.isHomeStation) DrawCountryWindow(st);
  // The last call looked up outlives the entry while its country does not.
  if (call.size() >= 3 && (call != ls.lastLookedUpCall || q.currentCountry == 0)) LookUpCallCountry(st);
  TestHomeStation(st);
  if (!q.isHomeStation) fi.provinceValid = 1;
  if (q.currentCountry != 0) {
    if (call.size() > 2) CheckCountryMultOnBand(st);
    if (!q.isDupe) {
      ComputeQsoPoints(st);
      ShowCountryLine(st);
    }
    DrawCountryWindow(st);
  }
  if (earlierTaken) {
    EntryColours(st);
    tk.printAt(kEntryRow, cols.province, q.enteredExchange);
  }

  if (exitCode == console::FIELD_EXIT_TAB) return RstsAsked(st) ? EntryStep::kRstSent : EntryStep::kRstReceived;
  if (exitCode == console::FIELD_EXIT_BACKTAB) return EntryStep::kProvince;
  if (!enter) return RstsAsked(st) || st.randomReport.randomReportOn ? EntryStep::kRstSent : EntryStep::kRstReceived;

  if (call.size() < 3) return EntryStep::kCallField;
  if (AllFlagsSet(st)) return EntryStep::kGate;
  if (st.randomReport.randomReportOn || RstsAsked(st)) return EntryStep::kRstSent;
  EntryColours(st);
  tk.printAt(kEntryRow, cols.reportReceived, q.reportReceived.empty() ? st.session.defaultReport : q.reportReceived);
  return EntryStep::kSerial;
}

}  // namespace logger
