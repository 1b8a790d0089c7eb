#include "console/field/field_input.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "console/basic_text.h"
#include "console/console_services.h"
#include "console/field/field_call.h"
#include "console/field/field_indicators.h"
#include "console/typed_commands.h"

namespace console {

using field::ExitStep;
using field::FieldCall;
using field::Next;

namespace {

void PrintFieldText(const FieldCall& c) {
  c.tk.color(c.f.inputForeColour, c.f.inputBackColour);
  c.tk.printAt(c.f.inputRow, c.f.inputCol, c.f.inputText);
}

// `fromPos` is the 1-based position in the field of the first dot.
void PrintFieldDots(const FieldCall& c, int fromPos, int count) {
  if (count <= 0) return;
  c.tk.color(c.f.inputForeColour, c.f.inputBackColour);
  c.tk.printAt(c.f.inputRow, c.f.inputCol + fromPos - 1, std::string(static_cast<size_t>(count), '.'));
}

void Blanks(Toolkit& tk, int row, int col, int count) {
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(row, col, std::string(static_cast<size_t>(count), ' '));
}

}  // namespace

namespace field {

void ConsoleFieldOutput::fieldText(const FieldCall& c) { PrintFieldText(c); }
void ConsoleFieldOutput::fieldDots(const FieldCall& c, int fromPos, int count) { PrintFieldDots(c, fromPos, count); }
void ConsoleFieldOutput::error(const FieldCall& c) { ShowFieldError(c.tk, c.f); }
void ConsoleFieldOutput::errorCleared(const FieldCall& c) { ClearFieldError(c.tk, c.f); }
void ConsoleFieldOutput::insertIndicator(const FieldCall& c) { ShowInsertIndicator(c.tk, c.f); }
void ConsoleFieldOutput::esmHint(const FieldCall& c) { ShowEsmHint(c.tk, c.f); }
void ConsoleFieldOutput::entryStatusFlags(const FieldCall& c) { DrawEntryStatusFlags(c.tk, c.f); }
void ConsoleFieldOutput::voiceEsmFlags(const FieldCall& c) { DrawVoiceEsmFlags(c.tk); }
void ConsoleFieldOutput::keyDiagnostics(const FieldCall& c) { ShowKeyboardTest(c.tk); }

void ConsoleFieldOutput::loggedCallShown(const FieldCall& c) {
  c.tk.color(c.tk.qsoEntryColour, c.tk.deskColour);
  c.tk.printAt(c.f.inputRow, c.f.inputCol, c.f.inputText);
}

void ConsoleFieldOutput::escCleared(const FieldCall& c) {
  Toolkit& tk = c.tk;
  tk.con.setCursorVisible(false);
  Blanks(tk, 25, 1, 79);
  Blanks(tk, 24, 1, 79);
  PrintFieldDots(c, 1, c.f.inputMaxLen);
  // The dupe and multiplier marks beside the callsign field.
  if (c.callsignField()) Blanks(tk, 22, 16, 12);
}

void ConsoleFieldOutput::escRecalled(const FieldCall& c) { Blanks(c.tk, 25, 1, 40); }

void ConsoleFieldOutput::cannotEditEarlierQsos(const FieldCall& c) {
  SavedCursor keep(c.tk);
  c.tk.color(14, c.tk.deskColour);
  c.tk.printAt(25, 2, "SETDUPE - QSO" + JoinedNumber(0) + "   Cannot edit earlier QSOs     ");
  c.tk.pause(2000);
  c.tk.printAt(25, 2, std::string(50, ' '));
}

void ConsoleFieldOutput::winkeyClearBuffer(const FieldCall& c) {
  if (c.tk.winkeyClearBuffer) c.tk.winkeyClearBuffer();
}

}  // namespace field

namespace {

constexpr std::string_view kFieldModes = "CTUAIMNVX";
constexpr int kIdleTurnsPerReturn = 5;

void ArgumentError(Toolkit& tk, std::string_view message) { tk.printAt(25, 1, message); }

// Checks the arguments; false when the field cannot be read (the message is shown).
bool CheckArguments(Toolkit& tk, FieldArgs& f) {
  for (char& ch : f.inputMode)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  if (f.inputMode.size() != 1 || kFieldModes.find(f.inputMode[0]) == std::string_view::npos) {
    ArgumentError(tk, "XXINPUT - Mode");
    return false;
  }
  if (f.inputMaxLen < f.inputMinLen) {
    ArgumentError(tk, "XXINPUT - MINN or MAXX");
    return false;
  }
  if (f.inputRow < 1 || f.inputRow > 25 + tk.screenRowOffset || f.inputCol < 1 ||
      f.inputCol > 80 + tk.screenColOffset - f.inputMaxLen) {
    std::string numbers = JoinedNumber(f.inputRow) + JoinedNumber(f.inputCol) + JoinedNumber(f.inputMaxLen);
    tk.printAt(24, 2, numbers);
    ArgumentError(tk, "XXINPUT - ROW, COL, MAXX" + numbers);
    return false;
  }
  if (f.insertMode >= 2) f.insertMode -= 10;
  if (f.insertMode != 0 && f.insertMode != 1) {
    ArgumentError(tk, "XXINPUT - INSRT");
    return false;
  }
  return true;
}

// The closing steps every way out of the field passes, from `step` on.
void Close(FieldCall& c, ExitStep step) {
  FieldArgs& f = c.f;
  FieldInputState& st = c.st;
  if (step <= ExitStep::KeyCode) {
    st.fieldEdited = st.editStep;
    c.tk.color(f.inputForeColour, f.inputBackColour);
  }
  if (step <= ExitStep::Plain) f.inputCursorPos = 0;
  if (step <= ExitStep::Periodic && f.inputExitCode != 0) {
    st.escRecallArmed = 0;
    st.escSavedText = {};
  }
  if (step <= ExitStep::Action) {
    if (c.callsignField() && !f.inputText.empty()) c.tk.lastCall = f.inputText;
    st.noArrowExit = 0;
  }
  st.inSerialField = 0;
  st.inProvinceField = 0;
  if (f.inputExitCode != 0) st.inCallField = 0;
}

void LoopHead(FieldCall& c) {
  FieldArgs& f = c.f;
  if (c.callsignField()) {
    if (f.inputText != c.tk.prevCallText) {
      PrintFieldText(c);
      c.tk.enteredCall = f.inputText;
      c.tk.prevCallText = f.inputText;
      if (c.tk.inputErrorCode != 0) ClearFieldError(c.tk, f);
    }
  } else {
    PrintFieldText(c);
  }
  ShowEsmHint(c.tk, f);
  c.tk.locate(f.inputRow, f.inputCol + f.inputCursorPos - 1);
  c.tk.con.setCursorVisible(true, field::SavedCursor::kFieldCursorSize);
}

// Polls until a key is waiting (true) or the field is left between keys (false).
bool WaitForFieldKey(FieldCall& c) {
  Toolkit& tk = c.tk;
  int idle = 0;
  for (;;) {
    tk.con.presentIfChanged();
    // Once the callsign field has returned after the last key and nothing has
    // been typed since, nothing needs the keyboard looked at before the
    // logger's next due poll: the process sleeps until a key or that time, and
    // a wait that ends without a key counts as the fifth idle turn.
    const bool quiet = c.callsignField() && !c.st.keySincePeriodicReturn && tk.startupPhase == 0 && c.st.setDupeMode == 0 &&
                       tk.idleWaitMs > 1;
    if (quiet) {
      tk.con.waitForKey(tk.clock, tk.idleWaitMs);
      idle = kIdleTurnsPerReturn - 1;
    } else {
      tk.con.waitForKey(tk.clock, 1);
    }
    tk.key.keyText.clear();
    if (tk.con.peekKey()) return true;
    if (tk.startupPhase > 0) continue;
    if (!c.callsignField() && c.windowsMajor < 5) continue;
    if (c.windowsMajor >= 5) {
      int ctrl = tk.con.ctrlDown() ? 1 : 0;
      if (tk.ctrlReference < 0) {
        tk.ctrlReference = ctrl;
      } else if (ctrl != tk.ctrlReference) {
        tk.ctrlReference = ctrl;
        c.st.keyerAction = kKeyerKeyboardMode;
        c.leave(ExitStep::Action);
        return false;
      }
    }
    if (++idle == kIdleTurnsPerReturn) {
      idle = 0;
      UpdateCapsLockMark(tk, c.windowsMajor);
      if (c.callsignField() && c.st.setDupeMode == 0) {
        c.f.inputExitCode = FIELD_EXIT_NONE;
        c.st.keySincePeriodicReturn = false;
        c.leave(ExitStep::Periodic);
        return false;
      }
    }
  }
}

// Reading a key: the key-event values, then the steps that come before the
// key rules (Esc and the WinKey, the two-radio keys, diagnostics, the number row).
Next ReadFieldKey(FieldCall& c, const platform::KeyEvent& event) {
  Toolkit& tk = c.tk;
  FieldArgs& f = c.f;
  FieldInputState& st = c.st;
  st.cqRepeatArmed = 0;
  c.event = event;
  c.lengthBefore = c.length();
  c.keypadMinus = false;
  c.numberRow = false;
  KeyEventValues& key = tk.key;
  key.keyScanCode = c.event.scanCode;
  if (c.event.charCode == 0)
    key.keyText = std::string(1, '\0') + static_cast<char>(c.event.extendedCode);
  else
    key.keyText = std::string(1, static_cast<char>(c.event.charCode));
  key.keyCharCode = static_cast<uint8_t>(key.keyText[0]);

  if (c.isChar('\x1b')) {
    if (st.escRecallArmed == 1) st.winkeyBusy = 0;
    bool winkeySending = field::FieldWinkeyUsable(tk) && st.winkeyBusy > 0;
    if (winkeySending || (f.inputText.empty() && st.escRecallArmed == 0)) {
      // Only a WinKey takes the byte; with port sharing its channel is a CAT port.
      if (field::FieldWinkeyUsable(tk)) c.output.winkeyClearBuffer(c);
      if (!st.esmCall.empty()) {
        tk.enteredCall = st.esmCall;
        if (c.callsignField()) f.inputText = st.esmCall;
      }
      f.inputExitCode = FIELD_EXIT_NONE;
      st.winkeyBusy = 0;
    }
  }

  if (field::FieldTwoRadios(tk) == 1 && c.callsignField() && c.emptyBefore() && (c.isChar('=') || c.isChar(','))) {
    st.keyerAction = c.isChar('=') ? kKeyerOtherRadioQsy : kKeyerOtherRadioFrequency;
    return c.leave(ExitStep::Action);
  }

  DecodeControlKeyState(key, c.event.controlKeyState);
  if (st.keyTestMode == 1) c.output.keyDiagnostics(c);

  if (field::FieldForceNumeric(tk) == 1 && c.event.scanCode >= 2 && c.event.scanCode <= 11) {
    key.keyText = std::string(1, "1234567890"[c.event.scanCode - 2]);
    key.keyCharCode = static_cast<uint8_t>(key.keyText[0]);
    c.numberRow = true;
  }
  return Next::Continue;
}

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The value of a text of digits, or -1 when it does not fit a 32-bit value.
int64_t DigitsValue(const std::string& digits) {
  int64_t value = 0;
  for (char ch : digits) {
    value = value * 10 + (ch - '0');
    if (value > INT32_MAX) return -1;
  }
  return value;
}

Next RefuseText(FieldCall& c, int code) {
  c.tk.inputErrorCode = code;
  c.output.error(c);
  // The field stays open: it has not been left, whatever ended the attempt.
  c.f.inputExitCode = FIELD_EXIT_NONE;
  return Next::LoopHead;
}

// Leaving with Enter: the checks of the text; LoopHead when the field stays open.
Next LeaveWithEnter(FieldCall& c) {
  FieldArgs& f = c.f;
  FieldInputState& st = c.st;
  char mode = c.mode();
  if (mode == 'C' || mode == 'I' || mode == 'N') {
    std::erase(f.inputText, ' ');
    c.output.fieldText(c);
    c.output.fieldDots(c, c.length() + 1, f.inputMaxLen - c.length());
    f.inputCursorPos = c.length() + 1;
  }
  if (mode != 'C') {
    if (c.length() < f.inputMinLen) return RefuseText(c, kFieldErrorTooShort);
    return c.leave(ExitStep::KeyCode);
  }

  f.inputIsNumber = 0;
  TypedCommandResult word = RecogniseTypedCommand(f.inputText);
  if (word.outcome != TypedCommandOutcome::NotAWord) {
    f.inputText = word.text;
    if (word.outcome == TypedCommandOutcome::Tune) st.keyerAction = kKeyerTune;
    return c.leave(ExitStep::KeyCode);
  }
  if (c.tk.esmOn && st.modeText == "CW" && st.searchPounceMode == 1 && c.length() < f.inputMinLen) {
    f.inputExitCode = FIELD_EXIT_ESM;
    return c.leave(ExitStep::Final);
  }
  if (f.inputText.empty()) return c.leave(ExitStep::KeyCode);
  if (AllDigits(f.inputText)) {
    f.inputIsNumber = 1;
    // A number too large for a 32-bit value is refused rather than wrapped.
    if (DigitsValue(f.inputText) < 1) return RefuseText(c, kFieldErrorNumber);
    return c.leave(ExitStep::KeyCode);
  }
  if (c.length() < f.inputMinLen) return RefuseText(c, kFieldErrorTooShort);
  st.hasDigit = 0;
  st.hasNonDigit = 0;
  for (char ch : f.inputText) {
    if (ch == '?' || ch == '*') {
      st.hasDigit = st.hasNonDigit = 1;
    } else if (ch >= '0' && ch <= '9') {
      st.hasDigit = 1;
    } else {
      st.hasNonDigit = 1;
    }
  }
  if (st.hasDigit == 0) return RefuseText(c, kFieldErrorNoDigit);
  if (st.hasNonDigit == 0) return RefuseText(c, kFieldErrorNoLetter);
  st.mayLog = 1;
  return c.leave(ExitStep::KeyCode);
}

}  // namespace

namespace field {

Next EditKey(FieldCall& c, const platform::KeyEvent& event) {
  Next next = ReadFieldKey(c, event);
  if (next == Next::Continue) next = ApplyKeyRules(c);
  if (next == Next::Enter) next = LeaveWithEnter(c);
  // Keys typed ahead may bring the next call before the field returns: the
  // caller learns that the call was emptied on the way whatever their timing.
  if (c.callsignField() && c.lengthBefore > 0 && c.length() == 0) c.st.callTextEmptied = 1;
  return next;
}

}  // namespace field

namespace {

// One call of the field on the working values `f`; false when the arguments
// were refused.
bool ReadField(Toolkit& tk, FieldArgs& f, field::FieldOptions options) {
  FieldInputState& st = tk.fieldInput;
  field::ConsoleFieldOutput output;
  FieldCall c(tk, f, options, output);
  // The checker keeps no Esc recall between fields and has no Ctrl-key check.
  if (field::CheckerField(tk)) {
    st.escRecallArmed = 0;
    st.escSavedText = {};
  }
  c.windowsMajor = field::CheckerField(tk) ? 0 : tk.windowsMajorVersion;

  st.keyerAction = kKeyerActionNone;
  st.wildcardTyped = 0;
  st.editStep = 0;
  st.insOvrColumn = 18;
  if (!CheckArguments(tk, f)) {
    Close(c, ExitStep::Plain);
    return false;
  }

  f.inputExitCode = FIELD_EXIT_NONE;
  f.inputKeyCode = kKeyCodeNone;
  f.inputIsNumber = 0;
  tk.color(f.inputForeColour, f.inputBackColour);
  if (c.length() > f.inputMaxLen) f.inputText.resize(static_cast<size_t>(f.inputMaxLen));
  // A stale start cursor would edit past the text.
  f.inputCursorPos = f.inputCursorPos > 0 ? std::min(f.inputCursorPos, c.length() + 1) : c.length() + 1;

  bool drawDots = true;
  if (c.callsignField()) {
    drawDots = f.inputText != tk.prevCallText || st.setDupeMode == 1 || st.forceFieldRedraw != 0;
    st.forceFieldRedraw = 0;
  }
  if (drawDots) PrintFieldDots(c, c.length() + 1, f.inputMaxLen - c.length());

  for (;;) {
    LoopHead(c);
    if (!WaitForFieldKey(c)) break;
    c.st.keySincePeriodicReturn = true;
    if (field::EditKey(c, *tk.con.readKey()) == Next::Leave) break;
  }
  Close(c, c.exitStep);
  return true;
}

}  // namespace

FieldResult RunField(Toolkit& tk, const FieldRequest& request) {
  FieldArgs f;
  f.inputText = request.text;
  f.inputMode = request.mode;
  f.inputMinLen = request.minLen;
  f.inputMaxLen = request.maxLen;
  f.inputRow = request.row;
  f.inputCol = request.col;
  f.inputCursorPos = request.cursor;
  f.insertMode = request.insertMode.value_or(tk.settings.insertMode);
  f.nextQsoNumber = request.qsoNumber;
  f.inputForeColour = request.foreColour;
  f.inputBackColour = request.backColour;
  FieldResult r;
  r.refused = !ReadField(tk, f, {request.cabrilloField, request.fylkesTest});
  if (!request.insertMode) tk.settings.insertMode = f.insertMode;
  r.text = std::move(f.inputText);
  r.exitCode = f.inputExitCode;
  r.keyCode = f.inputKeyCode;
  r.keyerAction = tk.fieldInput.keyerAction;
  r.cursor = f.inputCursorPos;
  r.isNumber = f.inputIsNumber;
  r.insertMode = f.insertMode;
  return r;
}

void KeepEntryFieldValues(FieldArgs& values, const FieldRequest& request, const FieldResult& result) {
  values.inputText = result.text;
  values.inputMode = request.mode;
  for (char& ch : values.inputMode)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  values.inputMinLen = request.minLen;
  values.inputMaxLen = request.maxLen;
  values.inputRow = request.row;
  values.inputCol = request.col;
  values.inputCursorPos = result.cursor;
  // A refused request read nothing: the codes keep what they came with.
  if (!result.refused) {
    values.inputExitCode = result.exitCode;
    values.inputKeyCode = result.keyCode;
    values.inputIsNumber = result.isNumber;
  }
  values.insertMode = result.insertMode;
  values.nextQsoNumber = request.qsoNumber;
  values.inputForeColour = request.foreColour;
  values.inputBackColour = request.backColour;
}

void XXINPUT(Toolkit& tk, FieldArgs& f) {
  ReadField(tk, f, {});
}

void ToggleEsm(Toolkit& tk) {
  FieldInputState& st = tk.fieldInput;
  tk.esmOn = tk.esmOn ? 0 : 1;
  if (tk.esmOn) {
    st.savedLogOnEnter = tk.settings.logOnEnter;
    tk.settings.logOnEnter = "N";
  } else {
    tk.settings.logOnEnter = st.savedLogOnEnter;
  }
}

}  // namespace console
