#include "logger/entry/exchange_entry.h"

#include <algorithm>

#include "console/console_services.h"
#include "console/field/field_input.h"
#include "logger/beep.h"
#include "logger/entry/commit_qso.h"
#include "logger/entry/exchange_checks.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "logger/entry/logging_screen.h"
#include "refdata/province_lookup.h"
#include "refdata/text_trim.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr int kEntryRow = 23;

enum class AfterInput { kChecks, kAgain, kWipe };

void ReadEntryField(LoggerState& st, const std::string& text, const char* mode, int minLen, int maxLen, int col,
                    int cursor) {
  console::Toolkit& tk = st.tk;
  console::FieldRequest request;
  request.text = text;
  request.mode = mode;
  request.minLen = minLen;
  request.maxLen = maxLen;
  request.row = kEntryRow;
  request.col = col;
  request.cursor = cursor;
  request.qsoNumber = st.nextQsoNumber;
  request.foreColour = tk.qsoEntryColour;
  tk.inputBackColour = tk.deskColour;
  request.backColour = tk.inputBackColour;
  UpdateQsoComplete(st);
  console::KeepEntryFieldValues(tk.fieldArgs, request, console::RunField(tk, request));
}

// What every exchange field does first: F9, a keyer action, Ctrl held.
AfterInput AfterFieldInput(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  console::FieldArgs& f = tk.fieldArgs;
  console::FieldInputState& fi = tk.fieldInput;
  if (f.inputKeyCode == console::kKeyF9) {
    ShowWorkedBefore(st);
    return AfterInput::kAgain;
  }
  if (fi.keyerAction != 0) {
    RunKeyerAction(st);
    if (f.inputKeyCode > 999) return AfterInput::kWipe;
    return AfterInput::kAgain;
  }
  if (tk.key.ctrlKeyDown) KeyboardMode(st);
  return AfterInput::kChecks;
}

EntryStep Wipe(LoggerState& st) { return WipeQso(st, st.tk.enteredCall); }

void SendEsm(LoggerState& st, int keyCode) {
  st.tk.fieldInput.keyerAction = 2;
  SendKeyerMessage(st, keyCode);
}

bool SearchAndPounce(const LoggerState& st) { return st.tk.fieldInput.searchPounceMode == 1; }

std::string Padded(std::string_view text, size_t width) {
  std::string out(text);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

// Warns when the serial received is lower than the one of the last earlier
// QSO with the station: a sign of a miscopied number.
void WarnLowerSerial(LoggerState& st, const std::string& serial) {
  const QsoEntry& q = st.logging.qso;
  if (!IsAllDigits(q.earlierSerial) || !IsAllDigits(TrimBlanks(serial))) return;
  const long earlier = SerialValue(q.earlierSerial);
  if (SerialValue(serial) >= earlier) return;
  console::ShowMessage(st.tk, " Warning - Check Serial - previous QSO " + std::to_string(earlier));
  st.tk.pause(2000);
  console::ResetMessageLine(st.tk);
}

}  // namespace

void DropQso(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const EntryColumns cols = CurrentEntryColumns(st);
  tk.enteredCall.clear();
  tk.fieldArgs.inputText.clear();
  tk.fieldInput.callValid = 0;
  st.logging.qso.serialText.clear();
  console::BlankAt(tk, kEntryRow, cols.reportReceived, 12);
  if (RstsAsked(st)) console::BlankAt(tk, kEntryRow, cols.reportSent, 16);
  console::BlankAt(tk, 25, 1, 79);
}

EntryStep EnterRstSent(LoggerState& st, int& exitCode) {
  console::Toolkit& tk = st.tk;
  LoggingState& ls = st.logging;
  QsoEntry& q = ls.qso;
  LogSession& session = st.session;
  const int width = ModeIsSsb(st) ? 2 : 3;
  for (;;) {
    const std::string text = session.reportSent.empty() ? ls.lastSentReport : session.reportSent;
    ReadEntryField(st, text, "N", width, width, CurrentEntryColumns(st).reportSent, st.randomReport.randomReportOn ? 1 : 2);
    AfterInput after = AfterFieldInput(st);
    if (after == AfterInput::kWipe) return Wipe(st);
    if (after == AfterInput::kAgain) continue;
    const std::string typed = tk.fieldArgs.inputText;
    q.sentReportText = typed;
    if (st.randomReport.randomReportOn) ls.randomReportText = typed;
    if (!CheckRst(typed, ModeIsSsb(st))) {
      console::ShowMessage(st.tk, "Invalid RST");
      Beep(tk);
      session.reportSent = ls.lastSentReport;
      continue;
    }
    session.reportSent = typed;
    session.reportSentTyped = true;
    ls.lastSentReport = typed;
    exitCode = tk.fieldArgs.inputExitCode;
    if (exitCode == console::FIELD_EXIT_ENTER) {
      if (ModeIsCw(st) && RstsAsked(st) && tk.esmOn && tk.fieldInput.callValid == 1) {
        if (SearchAndPounce(st))
          SendEsm(st, 109);
        else
          SendEsm(st, q.isDupe ? 107 : 105);
      }
      return AllFlagsSet(st) ? EntryStep::kGate : EntryStep::kRstReceived;
    }
    if (exitCode == console::FIELD_EXIT_BACKTAB) return EntryStep::kCallField;
    return EntryStep::kRstReceived;
  }
}

EntryStep EnterRstReceived(LoggerState& st, int& exitCode) {
  console::Toolkit& tk = st.tk;
  QsoEntry& q = st.logging.qso;
  const int width = ModeIsSsb(st) ? 2 : 3;
  for (;;) {
    const std::string text = q.reportReceived.empty() ? st.session.defaultReport : q.reportReceived;
    ReadEntryField(st, text, "N", width, width, CurrentEntryColumns(st).reportReceived, 2);
    AfterInput after = AfterFieldInput(st);
    if (after == AfterInput::kWipe) return Wipe(st);
    if (after == AfterInput::kAgain) continue;
    q.reportReceived = tk.fieldArgs.inputText;
    q.rstReceivedValid = CheckRst(q.reportReceived, ModeIsSsb(st)) ? 1 : 0;
    if (q.rstReceivedValid == 0) {
      console::ShowMessage(st.tk, " That RST was invalid");
      Beep(tk);
      q.reportReceived = st.session.defaultReport;
      q.rstReceivedValid = 1;
      continue;
    }
    exitCode = tk.fieldArgs.inputExitCode;
    if (exitCode == console::FIELD_EXIT_ENTER) return AllFlagsSet(st) ? EntryStep::kGate : EntryStep::kSerial;
    if (exitCode == console::FIELD_EXIT_BACKTAB) return RstsAsked(st) ? EntryStep::kRstSent : EntryStep::kCallField;
    return EntryStep::kSerial;
  }
}

EntryStep EnterSerialReceived(LoggerState& st, int& exitCode) {
  console::Toolkit& tk = st.tk;
  LoggingState& ls = st.logging;
  QsoEntry& q = ls.qso;
  console::FieldInputState& fi = tk.fieldInput;
  const EntryColumns cols = CurrentEntryColumns(st);
  for (;;) {
    // A home station gives its province in the exchange: the serial and the
    // province may be typed together until the call has given a province.
    const bool together = q.isHomeStation && !q.workedBefore;
    const int maxLen = static_cast<int>(together ? kSerialAndProvinceWidth : kSerialWidth);
    fi.inSerialField = 1;
    ReadEntryField(st, SerialFieldText(q.serialText), "N", 0, maxLen, cols.serial, 1);
    AfterInput after = AfterFieldInput(st);
    if (after == AfterInput::kWipe) return Wipe(st);
    if (after == AfterInput::kAgain) continue;
    exitCode = tk.fieldArgs.inputExitCode;
    std::string text = tk.fieldArgs.inputText;

    if (text.empty()) {
      if (q.isDupe && (exitCode == console::FIELD_EXIT_TAB || exitCode == console::FIELD_EXIT_ENTER)) {
        DropQso(st);
        return EntryStep::kNewEntry;
      }
      fi.serialValid = 0;
      if (exitCode == console::FIELD_EXIT_ENTER) {
        if (ModeIsSsb(st) || !tk.esmOn || !SearchAndPounce(st)) return EntryStep::kRstReceived;
        SendEsm(st, 108);
      }
    }

    q.serialAndProvinceTogether = false;
    if (together && !text.empty()) {
      const size_t width = static_cast<size_t>(std::max(st.provinceTable.provinceCodeLength, 0));
      SerialAndProvince split = SplitSerialAndProvince(text, width);
      if (split.serial.size() > kSerialWidth) {
        console::ShowMessage(st.tk, " Serial too long - 4 characters at most ");
        Beep(tk);
        q.serialText = text.substr(0, kSerialWidth);
        continue;
      }
      if (!split.province.empty()) {
        q.serialAndProvinceTogether = true;
        text = split.serial;
        EntryColours(st);
        tk.printAt(kEntryRow, cols.serial, std::string(10, ' '));
        tk.printAt(kEntryRow, cols.serial, Padded(text, 6));
        tk.printAt(kEntryRow, cols.province, split.province);
        // The province typed last is the one the operator means, even when
        // the province field was filled earlier in this entry.
        q.enteredExchange = split.province;
      }
    }

    if (!text.empty()) {
      SerialCheck check = CheckSerialText(text);
      q.serialText = check.text;
      fi.serialValid = check.valid ? 1 : 0;
      if (check.valid) WarnLowerSerial(st, check.text);
    }
    if (q.serialAndProvinceTogether) return EntryStep::kProvince;
    if (exitCode == console::FIELD_EXIT_ENTER && fi.serialValid == 0) {
      Beep(tk);
      continue;
    }
    if (exitCode == console::FIELD_EXIT_ENTER) {
      if (AllFlagsSet(st)) return EntryStep::kGate;
      return q.isHomeStation ? EntryStep::kProvince : EntryStep::kCallField;
    }
    if (exitCode == console::FIELD_EXIT_BACKTAB) return EntryStep::kRstReceived;
    return EntryStep::kProvince;
  }
}

void ReportDupeProvinceMismatch(LoggerState& st) {
  console::FieldInputState& fi = st.tk.fieldInput;
  QsoEntry& q = st.logging.qso;
  fi.provinceValid = 0;
  q.newProvinceMult = false;
  console::ShowMessage(st.tk, " Dupe - Province must be ." + q.dupeProvince + "." + std::string(40, ' '));
  Beep(st.tk);
}

EntryStep EnterProvince(LoggerState& st, int& exitCode) {
  console::Toolkit& tk = st.tk;
  LoggingState& ls = st.logging;
  QsoEntry& q = ls.qso;
  console::FieldInputState& fi = tk.fieldInput;
  const EntryColumns cols = CurrentEntryColumns(st);
  const bool enteredWithEnter = exitCode == console::FIELD_EXIT_ENTER;
  bool skipInput = false;
  if (enteredWithEnter && q.isHomeStation && q.workedBefore && !q.enteredExchange.empty()) skipInput = true;
  if (enteredWithEnter && !q.enteredExchange.empty() &&
      (tk.settings.logOnEnter == "Y" || q.serialAndProvinceTogether))
    skipInput = true;
  if (tk.fieldArgs.inputKeyCode == console::kKeyCodeSpaceOvertype) skipInput = false;

  for (;;) {
    std::string text;
    if (skipInput) {
      skipInput = false;
      text = q.enteredExchange;
      exitCode = console::FIELD_EXIT_ENTER;
    } else {
      std::string initial = q.enteredExchange.empty() ? fi.earlierProvince : q.enteredExchange;
      int cursor = 0;
      const long value = SerialValue(initial);
      if ((value >= 1 && value <= 99) || q.isHomeStation) cursor = 1;
      if (q.isDupe) {
        initial.clear();
        cursor = 0;
      }
      fi.inProvinceField = 1;
      ReadEntryField(st, initial, "A", 0, 2, cols.province, cursor);
      AfterInput after = AfterFieldInput(st);
      if (after == AfterInput::kWipe) return Wipe(st);
      if (after == AfterInput::kAgain) continue;
      exitCode = tk.fieldArgs.inputExitCode;
      text = tk.fieldArgs.inputText;
      if (text.empty()) {
        if (q.isDupe) {
          const std::string dropped = tk.enteredCall;
          DropQso(st);
          console::BlankAt(tk, 24, 1, 79);
          StoreInQuickMemory(st, dropped);
          return EntryStep::kNewEntry;
        }
        q.enteredExchange.clear();
        q.provinceCodeChar.clear();
        fi.provinceValid = 0;
        q.newProvinceMult = false;
        if (exitCode == console::FIELD_EXIT_ENTER) return EntryStep::kSerial;
        console::BlankAt(tk, 25, 1, 79);
        if (exitCode == console::FIELD_EXIT_TAB) return EntryStep::kCallField;
        if (exitCode == console::FIELD_EXIT_BACKTAB) return EntryStep::kSerial;
      }
    }

    q.provinceFieldEntered = true;
    q.enteredExchange = text;
    const std::string& earlier = fi.earlierProvince;
    if (!earlier.empty() && earlier != text && !text.empty()) {
      q.enteredExchange = earlier;
      q.editAfterCommit = true;
      q.correctionExchange = text;
    }

    int found = 0;
    if (!q.enteredExchange.empty()) {
      std::string code;
      LookupProvince(st.provinceTable, 1, q.enteredExchange, q.provinceName, code, found);
      q.provinceCodeChar = found == kProvinceFound ? code : "";
      if (!q.isHomeStation) found = kProvinceFound;
    }
    const bool isFound = found == kProvinceFound;
    // The country line stood here: the whole rest of the row goes first.
    tk.color(tk.deskColour, tk.deskColour);
    tk.printAt(25, cols.serialHeader, std::string(static_cast<size_t>(80 - cols.serialHeader), ' '));
    tk.color(tk.logColour, tk.deskColour);
    tk.printAt(25, cols.serialHeader, isFound ? q.provinceName + std::string(18, ' ') : "Not valid        ");
    if (q.enteredExchange != q.acceptedExchange) CheckProvinceNeeded(st);
    if (!isFound && exitCode == console::FIELD_EXIT_ENTER) {
      fi.provinceValid = 0;
      console::DoubleBeep(tk);
      continue;
    }
    fi.provinceValid = isFound ? 1 : 0;
    if (isFound) q.acceptedExchange = q.enteredExchange;

    if (q.isDupe && q.enteredExchange != q.dupeProvince) {
      ReportDupeProvinceMismatch(st);
      continue;
    }
    if (exitCode == console::FIELD_EXIT_ENTER) return AllFlagsSet(st) ? EntryStep::kGate : EntryStep::kCallField;
    if (exitCode == console::FIELD_EXIT_BACKTAB) return EntryStep::kSerial;
    return EntryStep::kCallField;
  }
}

bool CheckCallFirstCharacter(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  tk.fieldInput.mayLog = 1;
  if (!tk.enteredCall.empty() && tk.enteredCall[0] == '0') {
    Beep(tk);
    console::ShowMessage(st.tk, " First character O ?");
    tk.fieldInput.mayLog = 0;
  }
  return tk.fieldInput.mayLog == 1;
}

}  // namespace logger
