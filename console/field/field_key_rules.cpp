// The key rules of field input, tried in order: the first rule that applies
// acts, and some let the key go on to the later rules.
#include <algorithm>
#include <span>

#include "console/basic_text.h"
#include "console/field/field_call.h"
#include "console/field/field_indicators.h"
#include "console/field/field_input.h"

namespace console::field {

namespace {

struct KeyRule {
  const char* rule;
  bool (*applies)(const FieldCall&);
  Next (*act)(FieldCall&);
};

Next Walk(std::span<const KeyRule> rules, FieldCall& c) {
  for (const auto& r : rules) {
    if (!r.applies(c)) continue;
    Next next = r.act(c);
    if (next != Next::Continue) return next;
  }
  return Next::Continue;
}

bool IsLetter(uint8_t ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool IsDigit(uint8_t ch) { return ch >= '0' && ch <= '9'; }
uint8_t KeyChar(const FieldCall& c) { return static_cast<uint8_t>(c.key[0]); }

bool ContestKeysFree(const FieldCall& c) {
  return c.outsideStartup() && c.st.setDupeMode == 0 && c.st.keyboardModeOn == 0;
}

void ToggleSearchPounce(Toolkit& tk) {
  FieldInputState& st = tk.fieldInput;
  int& cwStart = tk.settings.cwStartPosition;
  if (st.searchPounceMode == 0) {
    st.searchPounceMode = 1;
    st.savedCwStart = cwStart;
    cwStart = 0;
  } else {
    st.searchPounceMode = 0;
    cwStart = st.savedCwStart;
    st.savedCwStart = 0;
    st.runFrequencyReset = 1;
  }
}

Next KeyerAction(FieldCall& c, int action) {
  c.st.keyerAction = action;
  return c.leave(ExitStep::Action);
}

Next KeyCodeAction(FieldCall& c, int keyCode) {
  c.f.inputKeyCode = keyCode;
  return c.leave(ExitStep::Action);
}

Next RefuseKey(FieldCall& c, int code) {
  c.tk.inputErrorCode = code;
  c.output.error(c);
  return Next::LoopHead;
}

// The status flags are redrawn: with ESM on they show that Enter does not log.
void StatusFlagsChanged(FieldCall& c) {
  if (c.st.modeText == "CW" && c.tk.esmOn) c.tk.settings.logOnEnter = "N";
  c.output.entryStatusFlags(c);
}

// After a move to or towards the start: typing in front of a callsign inserts.
void AutoInsertCheck(FieldCall& c) {
  if (CheckAutoInsert(c.tk, c.f)) c.output.insertIndicator(c);
}

// A message key (key code 104..111) sends its message unless a QSO is being edited.
Next MessageKey(FieldCall& c, int keyCode) {
  c.f.inputKeyCode = keyCode;
  if (c.st.setDupeMode != 0) return Next::Continue;
  return KeyerAction(c, kKeyerSendMessage);
}

// The scan code of F12 (its extended code is 134).
constexpr uint16_t kScanF12 = 88;

// The keypad 1..8 with Num Lock off: the scan codes of End, Down, PgDn,
// Left, 5, Right, Home and Up.
constexpr uint16_t kKeypadMessageScans[] = {79, 80, 81, 75, 76, 77, 71, 72};

int KeypadMessageIndex(const FieldCall& c) {
  const auto* it = std::find(std::begin(kKeypadMessageScans), std::end(kKeypadMessageScans), c.event.scanCode);
  return it == std::end(kKeypadMessageScans) ? -1 : static_cast<int>(it - std::begin(kKeypadMessageScans));
}

bool AutoCwStart(const FieldCall& c) {
  const FieldInputState& st = c.st;
  bool digit = std::any_of(c.f.inputText.begin(), c.f.inputText.end(), [](char ch) { return IsDigit(ch); });
  return c.tk.esmOn && st.setDupeMode == 0 && digit && c.outsideStartup() && st.pttOnOpenRequest == 0 &&
         c.tk.settings.rstsLayout == "Y" && st.modeText == "CW" && c.callsignField() && st.exchangeStarted == 0 &&
         c.lengthBefore > 2 && c.lengthBefore == c.tk.settings.cwStartPosition;
}

// On an empty callsign field Home and End have no text to move over: they
// leave with their scroll codes, as do Ctrl+PgUp and Ctrl+PgDn with those of
// the six-line steps (plain PgUp and PgDn stay the CW speed keys).
struct LogWindowKey {
  int extendedCode;
  int keyCode;
};
constexpr LogWindowKey kLogWindowKeys[] = {{71, 71}, {79, 79}, {132, 73}, {118, 81}};

int LogWindowKeyCode(const FieldCall& c) {
  if (!c.callsignField() || !c.emptyBefore() || !c.outsideStartup() || c.st.setDupeMode != 0) return 0;
  for (const LogWindowKey& k : kLogWindowKeys)
    if (c.grey(k.extendedCode)) return k.keyCode;
  return 0;
}

bool StartupArrowsOn(const FieldCall& c) { return c.st.noArrowExit == 0 && c.inStartup(); }

Next ExitWith(FieldCall& c, int exitCode, ExitStep step) {
  c.f.inputExitCode = exitCode;
  return c.leave(step);
}

// Contest keys of the callsign field; the number-row translation skips them.
constexpr KeyRule kContestKeyRules[] = {
    {"Shift+Enter: search and pounce",
     [](const FieldCall& c) {
       return c.callsignField() && c.isChar('\r') && c.tk.key.shiftKeyDown && c.tk.esmOn && ContestKeysFree(c);
     },
     [](FieldCall& c) {
       ToggleSearchPounce(c.tk);
       StatusFlagsChanged(c);
       return Next::Continue;
     }},
    {"double quote: the last logged call",
     [](const FieldCall& c) { return c.callsignField() && c.isChar('"') && c.emptyBefore() && c.outsideStartup(); },
     [](FieldCall& c) {
       FieldInputState& st = c.st;
       c.f.inputText = st.loggedCall;
       c.tk.enteredCall = st.loggedCall;
       c.tk.lastCall = st.loggedCall;
       c.f.inputExitCode = FIELD_EXIT_NONE;
       c.f.inputCursorPos = c.length() + 1;
       c.output.loggedCallShown(c);
       return c.leave(ExitStep::Action);
     }},
    {"automatic insert ends",
     [](const FieldCall& c) {
       bool plain = c.key.size() == 1 && (IsLetter(KeyChar(c)) || IsDigit(KeyChar(c)) || KeyChar(c) == ' ');
       return c.st.autoInsertActive == 1 && !c.grey(kKeyLeft) && !plain;
     },
     [](FieldCall& c) {
       EndAutoInsert(c.tk, c.f);
       c.output.insertIndicator(c);
       return Next::Continue;
     }},
    {"apostrophe: ESM switch",
     [](const FieldCall& c) {
       return c.isChar('\'') && ContestKeysFree(c) &&
              (c.st.modeText == "SSB" || (c.st.modeText == "CW" && FieldKeyerPort(c.tk, 1) > 0));
     },
     [](FieldCall& c) {
       FieldInputState& st = c.st;
       Settings& settings = c.tk.settings;
       if (st.modeText == "SSB") {
         st.voiceEsmOn = st.voiceEsmOn == 1 ? 0 : 1;
         if (st.voiceEsmOn == 1) {
           settings.pttEnabled = 1;
           st.savedLogOnEnter = settings.logOnEnter;
           settings.logOnEnter = "N";
         } else {
           settings.logOnEnter = st.savedLogOnEnter;
         }
         c.output.voiceEsmFlags(c);
         return Next::LoopHead;
       }
       c.tk.prevCallText.clear();
       st.esmHintShown.clear();
       ToggleEsm(c.tk);
       StatusFlagsChanged(c);
       return Next::LoopHead;
     }},
    {"key left of 1: search and pounce",
     [](const FieldCall& c) {
       return c.event.scanCode == 41 && c.tk.esmOn && c.st.modeText == "CW" && ContestKeysFree(c);
     },
     [](FieldCall& c) {
       ToggleSearchPounce(c.tk);
       StatusFlagsChanged(c);
       return Next::LoopHead;
     }},
};

// Function keys, arrows and exits, before the key becomes a character.
constexpr KeyRule kFunctionKeyRules[] = {
    {"automatic CW start", [](const FieldCall& c) { return AutoCwStart(c); },
     [](FieldCall& c) {
       c.f.inputKeyCode = kKeyCodeNone;
       return KeyerAction(c, kKeyerSendMessage);
     }},
    {"Alt+F1..F8, or F1..F8 with Caps Lock",
     [](const FieldCall& c) {
       const KeyEventValues& k = c.tk.key;
       return c.event.scanCode >= kKeyF1 && c.event.scanCode <= kKeyF8 && (k.altKeyDown || (k.capsLockOn && !k.shiftKeyDown));
     },
     [](FieldCall& c) { return MessageKey(c, kKeyCodeFirstMessage + c.event.scanCode - kKeyF1); }},
    {"keypad 1..8 with Num Lock off",
     [](const FieldCall& c) { return !c.tk.key.numLockOn && !c.enhanced() && KeypadMessageIndex(c) >= 0; },
     [](FieldCall& c) { return MessageKey(c, kKeyCodeFirstMessage + KeypadMessageIndex(c)); }},
    {"start-up: Up or Shift+Tab",
     [](const FieldCall& c) {
       return StartupArrowsOn(c) && ((c.event.scanCode == kKeyUp && !c.isChar('8')) || c.shiftTab());
     },
     [](FieldCall& c) { return ExitWith(c, FIELD_EXIT_UP, ExitStep::Action); }},
    {"start-up: Down",
     [](const FieldCall& c) { return StartupArrowsOn(c) && c.event.scanCode == kKeyDown && !c.isChar('2'); },
     [](FieldCall& c) { return ExitWith(c, FIELD_EXIT_DOWN, ExitStep::Action); }},
    {"start-up: Ctrl+Enter",
     [](const FieldCall& c) { return StartupArrowsOn(c) && c.isChar('\n') && c.tk.key.ctrlKeyDown; },
     [](FieldCall& c) { return ExitWith(c, FIELD_EXIT_CTRL_ENTER, ExitStep::Action); }},
    {"Cabrillo dialogue: Up",
     [](const FieldCall& c) { return c.options.cabrilloField && !c.inStartup() && c.extendedCode() == kKeyUp; },
     [](FieldCall& c) { return ExitWith(c, FIELD_EXIT_UP, ExitStep::Action); }},
    {"F12",
     [](const FieldCall& c) {
       return c.event.scanCode == kScanF12 && c.event.charCode == 0 && c.st.setDupeMode == 0 && c.outsideStartup();
     },
     [](FieldCall& c) {
       c.st.f12Pressed = 1;
       c.key = "\r";
       return ExitWith(c, FIELD_EXIT_ENTER, ExitStep::Final);
     }},
    {"log-window keys of an empty callsign field",
     [](const FieldCall& c) { return LogWindowKeyCode(c) != 0; },
     [](FieldCall& c) {
       c.f.inputKeyCode = LogWindowKeyCode(c);
       return c.leave(ExitStep::KeyCode);
     }},
    {"Home or [",
     [](const FieldCall& c) { return c.grey(kKeyHome) || (c.isChar('[') && c.event.scanCode == 26); },
     [](FieldCall& c) {
       c.f.inputCursorPos = 1;
       c.f.inputKeyCode = kKeyCodeNone;
       AutoInsertCheck(c);
       return Next::LoopHead;
     }},
    {"]", [](const FieldCall& c) { return c.isChar(']') && c.event.scanCode == 27; },
     [](FieldCall& c) {
       c.f.inputCursorPos = c.length() + 1;
       c.f.inputKeyCode = kKeyCodeNone;
       return Next::LoopHead;
     }},
    {"Right on an empty text", [](const FieldCall& c) { return c.grey(kKeyRight) && c.emptyBefore(); },
     [](FieldCall& c) { return ExitWith(c, FIELD_EXIT_TAB, ExitStep::Plain); }},
    {"Alt+X while editing a QSO",
     [](const FieldCall& c) { return c.event.scanCode == kKeyAltX && c.event.charCode == 0 && c.st.setDupeMode == 1; },
     [](FieldCall& c) {
       c.f.inputExitCode = FIELD_EXIT_ENTER;
       return Next::Enter;
     }},
    {"keypad minus", [](const FieldCall& c) { return c.event.scanCode == 74; },
     [](FieldCall& c) {
       c.key = "-";
       c.keypadMinus = true;
       return Next::Continue;
     }},
    {"Up before the first QSO while editing",
     [](const FieldCall& c) {
       return c.extendedCode() == kKeyUp && c.st.setDupeMode == 1 && c.st.currentQsoIndex <= 0;
     },
     [](FieldCall& c) {
       c.output.cannotEditEarlierQsos(c);
       return Next::LoopHead;
     }},
};

void ApplyKeyMap(FieldCall& c) {
  for (const auto& line : c.tk.keyMapTable) {
    if (line.empty()) break;
    // A line of one character would map its key to nothing.
    if (line.size() < 2) continue;
    if (line[0] == c.key[0]) {
      c.key[0] = line[1];
      break;
    }
  }
  c.tk.key.keyCharCode = KeyChar(c);
}

constexpr KeyRule kOneCharacterRules[] = {
    {"Esc in the message editor",
     [](const FieldCall& c) { return c.st.editingFKeyMessage == 1 && c.isChar('\x1b') && c.mode() == 'U'; },
     [](FieldCall& c) { return KeyCodeAction(c, kKeyCodeMessageEditorEsc); }},
    {"key map", [](const FieldCall& c) { return !c.keypadMinus; },
     [](FieldCall& c) {
       ApplyKeyMap(c);
       return Next::Continue;
     }},
    {"backslash", [](const FieldCall& c) { return c.isChar('\\'); }, [](FieldCall& c) { return KeyerAction(c, kKeyerSwitchRadio); }},
    {"= in the callsign field", [](const FieldCall& c) { return c.isChar('=') && c.callsignField(); },
     [](FieldCall& c) { return KeyCodeAction(c, kKeyCodeSuperCheck); }},
};

// The QSO editor's step to the previous or next QSO.
Next SetDupeStep(FieldCall& c) {
  if (c.st.currentQsoIndex < 0) {
    c.f.inputKeyCode = kKeyCodeNone;
    return Next::LoopHead;
  }
  bool up = c.extendedCode() == kKeyUp;
  c.f.inputKeyCode = up ? kKeyCodePreviousQso : kKeyCodeNextQso;
  c.st.editStep = up ? -1 : 1;
  return ExitWith(c, FIELD_EXIT_ENTER, ExitStep::KeyCode);
}

// Arrows and function keys the earlier rules left.
Next OtherKey(FieldCall& c) {
  int code = c.extendedCode();
  if (c.st.setDupeMode == 1 && (code == kKeyUp || code == kKeyDown)) return SetDupeStep(c);
  if (code == kKeyF9) return KeyCodeAction(c, kKeyF9);
  if (!c.callsignField()) {
    c.f.inputKeyCode = kKeyCodeNone;
    return RefuseKey(c, kFieldErrorCharacter);
  }
  if (code >= kKeyF1 && code <= kKeyF10) {
    c.f.inputKeyCode = code;
    return c.leave(ExitStep::KeyCode);
  }
  if (c.length() > 0 || c.f.inputCursorPos != 1) {
    c.f.inputKeyCode = kKeyCodeNone;
    return RefuseKey(c, kFieldErrorNeedsEmptyField);
  }
  c.f.inputKeyCode = code;
  return c.leave(ExitStep::KeyCode);
}

bool ExtendedIn(const FieldCall& c, int first, int last) {
  return c.extendedCode() >= first && c.extendedCode() <= last;
}

struct AltKey {
  int code;         // DOS extended code of the Alt+letter key
  int keyerAction;  // 0: none
  int keyCode;      // 0: none
  ExitStep exit;
};

constexpr AltKey kAltKeys[] = {
    {kKeyAltP, kKeyerAltP, kKeyCodeNone, ExitStep::Action},
    {kKeyAltX, kKeyerQuit, kKeyCodeNone, ExitStep::Action},
    {kKeyAltQ, kKeyerQuit, kKeyCodeNone, ExitStep::Action},
    {kKeyAltH, kKeyerHelp, kKeyCodeNone, ExitStep::Action},
    {kKeyAltW, kKeyerWipeQsoAndRedraw, kKeyCodeNone, ExitStep::Action},
    {kKeyAltY, kKeyerWipeQsoAndRedraw, kKeyCodeNone, ExitStep::Action},
    {kKeyAltZ, kKeyerWipeQsoAndRedraw, kKeyCodeNone, ExitStep::Action},
    // The window keys: Alt+E and Alt+N are F7, Alt+B F8, Alt+C F6, Alt+M F10.
    {kKeyAltE, kKeyerActionNone, kKeyF7, ExitStep::KeyCode},
    {kKeyAltN, kKeyerActionNone, kKeyF7, ExitStep::KeyCode},
    {kKeyAltB, kKeyerActionNone, kKeyF8, ExitStep::KeyCode},
    {kKeyAltC, kKeyerActionNone, kKeyF6, ExitStep::KeyCode},
    {kKeyAltM, kKeyerActionNone, kKeyF10, ExitStep::KeyCode},
    {kKeyAltU, kKeyerActionNone, kKeyCodeSuperCheck, ExitStep::Action},
};

const AltKey* FindAltKey(const FieldCall& c) {
  for (const auto& k : kAltKeys)
    if (k.code == c.extendedCode()) return &k;
  return nullptr;
}

bool TextBefore(const FieldCall& c) { return !c.emptyBefore(); }

constexpr KeyRule kExtendedKeyRules[] = {
    {"Up or Down: super check partial pick",
     [](const FieldCall& c) {
       return (c.extendedCode() == kKeyUp || c.extendedCode() == kKeyDown) && c.callsignField() && c.outsideStartup() &&
              c.st.setDupeMode == 0 && c.lengthBefore >= 2;
     },
     [](FieldCall& c) { return KeyCodeAction(c, kKeyCodeScpPick); }},
    {"Down in a form", [](const FieldCall& c) { return c.extendedCode() == kKeyDown && c.tk.startupPhase > 0; },
     [](FieldCall& c) {
       c.f.inputExitCode = FIELD_EXIT_ENTER;
       return Next::Enter;
     }},
    {"Alt+K: keyboard mode", [](const FieldCall& c) { return c.extendedCode() == kKeyAltK && c.f.nextQsoNumber >= 1; },
     [](FieldCall& c) { return KeyerAction(c, kKeyerKeyboardMode); }},
    {"Shift+F1..F8", [](const FieldCall& c) { return ExtendedIn(c, kKeyShiftF1, kKeyShiftF8); },
     [](FieldCall& c) {
       c.f.inputKeyCode = c.extendedCode();
       return KeyerAction(c, kKeyerEditMessage);
     }},
    {"Alt keys", [](const FieldCall& c) { return FindAltKey(c) != nullptr; },
     [](FieldCall& c) {
       const AltKey& k = *FindAltKey(c);
       if (k.keyerAction != 0) c.st.keyerAction = k.keyerAction;
       if (k.keyCode != 0) c.f.inputKeyCode = k.keyCode;
       return c.leave(k.exit);
     }},
    {"F11", [](const FieldCall& c) { return c.extendedCode() == kKeyF11; },
     [](FieldCall& c) { return KeyerAction(c, kKeyerWipeQso); }},
    {"Insert", [](const FieldCall& c) { return c.extendedCode() == kKeyInsert; },
     [](FieldCall& c) {
       ToggleInsertMode(c.f);
       c.output.insertIndicator(c);
       return Next::LoopHead;
     }},
    {"F1..F3: SETDUPE choice",
     [](const FieldCall& c) {
       return TextBefore(c) && c.st.setDupeMode == 1 && c.st.fieldEdited == 0 && ExtendedIn(c, kKeyF1, kKeyF3);
     },
     [](FieldCall& c) {
       c.st.setDupeMode = 2 + c.extendedCode() - kKeyF1;
       return ExitWith(c, FIELD_EXIT_NONE, ExitStep::Periodic);
     }},
    {"Up or Down while editing a QSO",
     [](const FieldCall& c) { return TextBefore(c) && c.st.setDupeMode == 1 && (c.grey(kKeyUp) || c.grey(kKeyDown)); },
     [](FieldCall& c) { return SetDupeStep(c); }},
    {"PgUp or PgDn after an edit",
     [](const FieldCall& c) {
       return TextBefore(c) && (c.grey(kKeyPgUp) || c.grey(kKeyPgDn)) && c.callsignField() && c.st.fieldEdited == 1;
     },
     [](FieldCall& c) { return OtherKey(c); }},
    {"End", [](const FieldCall& c) { return TextBefore(c) && c.grey(kKeyEnd); },
     [](FieldCall& c) {
       c.f.inputCursorPos = c.length() + 1;
       c.f.inputKeyCode = kKeyCodeNone;
       return Next::LoopHead;
     }},
    {"Left", [](const FieldCall& c) { return TextBefore(c) && c.grey(kKeyLeft); },
     [](FieldCall& c) {
       c.f.inputCursorPos = std::max(1, c.f.inputCursorPos - 1);
       AutoInsertCheck(c);
       return Next::LoopHead;
     }},
    {"Right", [](const FieldCall& c) { return TextBefore(c) && c.grey(kKeyRight); },
     [](FieldCall& c) {
       if (c.f.inputCursorPos > c.length()) return ExitWith(c, FIELD_EXIT_TAB, ExitStep::Plain);
       ++c.f.inputCursorPos;
       return Next::LoopHead;
     }},
};

void EscapeClear(FieldCall& c) {
  FieldInputState& st = c.st;
  st.escSavedText = {c.f.inputText, c.f.inputCursorPos};
  st.escRecallArmed = 1;
  c.f.inputText.clear();
  c.f.inputCursorPos = 1;
  c.output.escCleared(c);
  if (c.callsignField()) {
    c.f.inputKeyCode = kKeyCodeEscCleared;
    st.earlierProvince.clear();
  }
}

void EscapeRecall(FieldCall& c) {
  FieldInputState& st = c.st;
  c.f.inputText = st.escSavedText.text;
  c.f.inputCursorPos = st.escSavedText.cursor;
  st.escSavedText = {};
  st.escRecallArmed = 0;
  c.output.escRecalled(c);
}

Next DeleteAtCursor(FieldCall& c) {
  c.st.fieldEdited = 1;
  int len = c.length();
  if (c.f.inputCursorPos <= len) {
    c.f.inputText.erase(static_cast<size_t>(c.f.inputCursorPos - 1), 1);
    c.output.fieldDots(c, len, 1);
    c.output.esmHint(c);
  }
  return Next::LoopHead;
}

Next Backspace(FieldCall& c) {
  int len = c.length();
  if (len == 0) return Next::LoopHead;
  c.st.fieldEdited = 1;
  int cursor = c.f.inputCursorPos;
  if (cursor > len) {
    c.f.inputText.pop_back();
    c.output.fieldDots(c, len, 1);
    c.f.inputCursorPos = len;
    c.output.esmHint(c);
  } else if (cursor > 1) {
    c.f.inputText.erase(static_cast<size_t>(cursor - 2), 1);
    c.output.fieldDots(c, len, 1);
    c.f.inputCursorPos = cursor - 1;
    AutoInsertCheck(c);
  }
  return Next::LoopHead;
}

Next Store(FieldCall& c) {
  FieldArgs& f = c.f;
  char ch = c.key[0];
  int len = c.length();
  int cursor = f.inputCursorPos;
  if (cursor > len) {
    if (len >= f.inputMaxLen) return RefuseKey(c, kFieldErrorFull);
    f.inputText += ch;
    f.inputCursorPos = len + 2;
  } else if (f.insertMode == 0) {
    f.inputText[static_cast<size_t>(cursor - 1)] = ch;
    ++f.inputCursorPos;
  } else {
    f.inputText.insert(static_cast<size_t>(cursor - 1), 1, ch);
    if (static_cast<int>(f.inputText.size()) > f.inputMaxLen) f.inputText.resize(static_cast<size_t>(f.inputMaxLen));
    size_t first = f.inputText.find_first_not_of(' ');
    f.inputText = first == std::string::npos ? std::string() : f.inputText.substr(first);
    while (!f.inputText.empty() && f.inputText.back() == ' ') f.inputText.pop_back();
    f.inputCursorPos = std::min(cursor + 1, f.inputMaxLen);
  }
  return Next::LoopHead;
}

// Which characters each mode accepts.
Next ModeFilter(FieldCall& c) {
  FieldArgs& f = c.f;
  FieldInputState& st = c.st;
  uint8_t ch = KeyChar(c);
  char mode = c.mode();
  if (ch == '/' && mode != 'I') return Store(c);
  if (std::string_view("MTUVX").find(mode) != std::string_view::npos) {
    if (ch == ',') return mode == 'M' ? Store(c) : RefuseKey(c, kFieldErrorCharacter);
    if (ch == '-' && (mode == 'U' || mode == 'X') && !c.options.cabrilloField) return KeyerAction(c, kKeyerWipeQsoAndRedraw);
    if (ch >= 32 && ch <= 126) return Store(c);
    return RefuseKey(c, kFieldErrorCharacter);
  }
  if (ch == ' ') {
    if (f.insertMode != 1 || st.autoInsertActive == 1) {
      if (f.inputCursorPos <= c.length() && c.length() < f.inputMaxLen) {
        f.inputText.insert(static_cast<size_t>(f.inputCursorPos - 1), 1, ' ');
        return Next::LoopHead;
      }
      if (st.autoInsertActive == 0) {
        f.inputKeyCode = kKeyCodeSpaceOvertype;
        f.inputExitCode = FIELD_EXIT_ENTER;
        return Next::Enter;
      }
    }
    if (st.autoInsertActive == 0) {
      f.inputExitCode = FIELD_EXIT_ENTER;
      return Next::Enter;
    }
  }
  bool letter = ch >= 'A' && ch <= 'Z';
  bool digit = IsDigit(ch);
  switch (mode) {
    case 'A':
      if (letter || (c.options.fylkesTest && ch == 157)) return Store(c);
      break;
    case 'I':
      if (digit) return Store(c);
      break;
    case 'N':
      if (letter || digit) return Store(c);
      break;
    case 'C':
      if ((ch == ',' || ch == '.') && c.emptyBefore()) return Next::LoopHead;
      if (ch == ',') return KeyCodeAction(c, kKeyCodeComma);
      if (ch == '.') {
        f.inputCursorPos = 1;
        AutoInsertCheck(c);
        return KeyCodeAction(c, kKeyCodeDot);
      }
      if (ch == '?' || ch == '*') {
        st.wildcardTyped = 1;
        return Store(c);
      }
      if (letter || digit) return Store(c);
      break;
    default: break;
  }
  return RefuseKey(c, kFieldErrorCharacter);
}

constexpr KeyRule kSingleCharacterRules[] = {
    {"backquote", [](const FieldCall& c) { return c.typedChar == '`'; },
     [](FieldCall&) { return Next::LoopHead; }},
    {"keyer hot keys",
     [](const FieldCall& c) { return c.f.nextQsoNumber >= 1 && (c.isChar('(') || c.isChar(')') || c.isChar(';')); },
     [](FieldCall& c) { return KeyerAction(c, c.isChar('(') ? kKeyerSpeedDown : c.isChar(')') ? kKeyerSpeedUp : kKeyerSlowToggle); }},
    {"minus",
     [](const FieldCall& c) {
       return std::string_view("UTVX").find(c.mode()) == std::string_view::npos && c.outsideStartup() &&
              (c.isChar('-') || c.isChar('_') || KeyChar(c) == 248);
     },
     [](FieldCall& c) { return KeyerAction(c, kKeyerWipeQsoAndRedraw); }},
    {"key code cleared", [](const FieldCall&) { return true; },
     [](FieldCall& c) {
       c.f.inputKeyCode = kKeyCodeNone;
       return Next::Continue;
     }},
    {"Esc recall",
     [](const FieldCall& c) { return c.isChar('\x1b') && c.emptyBefore() && c.st.escRecallArmed == 1; },
     [](FieldCall& c) {
       EscapeRecall(c);
       return Next::LoopHead;
     }},
    {"Backspace", [](const FieldCall& c) { return c.isChar('\b'); }, [](FieldCall& c) { return Backspace(c); }},
    {"Tab", [](const FieldCall& c) { return c.isChar('\t'); },
     [](FieldCall& c) { return ExitWith(c, FIELD_EXIT_TAB, ExitStep::Plain); }},
    {"Enter", [](const FieldCall& c) { return c.isChar('\r'); },
     [](FieldCall& c) {
       c.f.inputExitCode = FIELD_EXIT_ENTER;
       return Next::Enter;
     }},
    {"Esc clear", [](const FieldCall& c) { return c.isChar('\x1b'); },
     [](FieldCall& c) {
       if (c.emptyBefore()) return Next::LoopHead;
       c.st.fieldEdited = 1;
       EscapeClear(c);
       c.output.esmHint(c);
       StatusFlagsChanged(c);
       EndAutoInsert(c.tk, c.f);
       c.output.insertIndicator(c);
       return Next::LoopHead;
     }},
    {"a character", [](const FieldCall&) { return true; },
     [](FieldCall& c) {
       c.st.fieldEdited = 1;
       return ModeFilter(c);
     }},
};

// The character handling, for every key the earlier rules left.
Next CharacterHandling(FieldCall& c) {
  if (c.key.size() == 1 && c.mode() != 'M' && c.mode() != 'T') {
    if (c.key[0] >= 'a' && c.key[0] <= 'z') c.key[0] = static_cast<char>(c.key[0] - 'a' + 'A');
    if (c.options.fylkesTest && KeyChar(c) == 155) c.key[0] = static_cast<char>(157);
  }
  if (c.shiftTab()) return ExitWith(c, FIELD_EXIT_BACKTAB, ExitStep::Plain);
  if (c.extended()) {
    switch (c.extendedCode()) {
      case kKeyDelete: return DeleteAtCursor(c);
      case kKeyPgUp: return KeyerAction(c, kKeyerSpeedUp);
      case kKeyPgDn: return KeyerAction(c, kKeyerSpeedDown);
      default: break;
    }
    if (c.extendedCode() == kKeyUp || c.extendedCode() == kKeyDown || ExtendedIn(c, kKeyF1, kKeyF10)) return OtherKey(c);
    return Next::LoopHead;
  }
  Next next = Walk(kSingleCharacterRules, c);
  return next == Next::Continue ? Next::LoopHead : next;
}

}  // namespace

Next ApplyKeyRules(FieldCall& c) {
  if (!c.numberRow) {
    if (Next next = Walk(kContestKeyRules, c); next != Next::Continue) return next;
  }
  if (Next next = Walk(kFunctionKeyRules, c); next != Next::Continue) return next;

  // The key becomes a character or an extended key. The keypad Enter is Enter
  // and the keypad "/" an ordinary "/"; other enhanced characters are extended.
  if (!c.keypadMinus && !c.numberRow && c.enhanced() && c.event.charCode != 0 && c.event.charCode != '\r' &&
      c.event.charCode != '/')
    c.key = std::string(1, '\0') + static_cast<char>(c.event.extendedCode ? c.event.extendedCode : c.event.scanCode);
  if (c.callsignField() && c.emptyBefore()) {
    c.output.errorCleared(c);
    c.tk.inputErrorCode = 0;
  }
  if (c.isChar(',') && c.mode() != 'M' && c.mode() != 'C') return Next::LoopHead;

  if (c.extended()) {
    if (Next next = Walk(kExtendedKeyRules, c); next != Next::Continue) return next;
  } else {
    c.typedChar = KeyChar(c);
    if (Next next = Walk(kOneCharacterRules, c); next != Next::Continue) return next;
  }
  return CharacterHandling(c);
}

}  // namespace console::field
