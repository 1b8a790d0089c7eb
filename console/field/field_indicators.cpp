#include "console/field/field_indicators.h"

#include "console/basic_text.h"
#include "console/field/field_call.h"

namespace console {

using field::SavedCursor;

namespace {

void Blanks(Toolkit& tk, int row, int col, int count, int fg, int bg) {
  tk.color(fg, bg);
  tk.printAt(row, col, std::string(static_cast<size_t>(count), ' '));
}

// The ESM hint: what Enter would send next, by field, text and marks.
enum class EsmField { Call, Serial, Province };

struct EsmHintRow {
  EsmField field;
  bool textEmpty;
  int otherValid;  // provinceValid in the serial field, serialValid in the province field; -1 any
  int callValid;   // -1 any
  const char* run;
  const char* searchPounce;
};

constexpr EsmHintRow kEsmHintTable[] = {
    {EsmField::Call, true, -1, -1, "CQ", "MyCall"},
    {EsmField::Call, false, -1, -1, "Call+Exch", "MyCall"},
    {EsmField::Serial, true, -1, -1, "___", "MyCall"},
    {EsmField::Serial, false, 0, -1, "", ""},
    {EsmField::Serial, false, 1, 1, "TU MyCall", "Exch+Log"},
    {EsmField::Serial, false, 1, 0, "", ""},
    {EsmField::Province, true, 0, -1, "", "MyCall"},
    {EsmField::Province, true, 1, -1, "___", "MyCall"},
    {EsmField::Province, false, 0, -1, "", ""},
    {EsmField::Province, false, 1, 1, "TU MyCall", "Exch+Log"},
    {EsmField::Province, false, 1, 0, "", ""},
};

std::string ChooseEsmHint(const FieldInputState& st, bool textEmpty) {
  EsmField field = st.inCallField == 1 ? EsmField::Call : st.inSerialField == 1 ? EsmField::Serial : EsmField::Province;
  int other = field == EsmField::Serial ? st.provinceValid : st.serialValid;
  for (const auto& row : kEsmHintTable) {
    if (row.field != field || row.textEmpty != textEmpty) continue;
    if (row.otherValid >= 0 && row.otherValid != other) continue;
    if (row.callValid >= 0 && row.callValid != st.callValid) continue;
    return st.searchPounceMode == 1 ? row.searchPounce : row.run;
  }
  return st.esmHint;
}

}  // namespace

std::string FieldErrorMessage(int code, const FieldArgs& f) {
  switch (code) {
    case kFieldErrorNoDigit: return "CALL needs a number.     ";
    case kFieldErrorNoLetter: return "CALL needs a letter.     ";
    case kFieldErrorNeedsEmptyField: return " ";
    case kFieldErrorTooShort: {
      if (!f.inputMode.empty() && f.inputMode[0] == 'C') return "";
      std::string m = "Enter " + std::to_string(f.inputMinLen);
      if (f.inputMinLen < f.inputMaxLen) m += " to " + std::to_string(f.inputMaxLen);
      m += " character";
      if (f.inputMaxLen > 1) m += "s";
      return m + ", or TAB";
    }
    default: return "";
  }
}

void ShowFieldError(Toolkit& tk, const FieldArgs& f) {
  SavedCursor keep(tk);
  tk.con.setCursorVisible(false);
  Blanks(tk, 25, 2, 78, 15, tk.deskColour);
  tk.printAt(25, 2, FieldErrorMessage(tk.inputErrorCode, f));
}

void ClearFieldError(Toolkit& tk, const FieldArgs& f) {
  {
    SavedCursor keep(tk);
    tk.con.setCursorVisible(false);
    Blanks(tk, 25, 1, 79, tk.deskColour, tk.deskColour);
    Blanks(tk, 24, tk.fieldInput.insOvrColumn - 3, 3, tk.deskColour, tk.deskColour);
  }
  tk.color(f.inputForeColour, f.inputBackColour);
  tk.inputErrorCode = 0;
}

void PrintInsertIndicator(Toolkit& tk, bool insertOn, bool autoInsertOffered) {
  const FieldInputState& st = tk.fieldInput;
  tk.locate(24, st.insOvrColumn);
  if (st.autoInsertActive == 1) {
    tk.color(tk.logColour, tk.deskColour);
    tk.print("INS");
    return;
  }
  tk.color(7, tk.deskColour);
  if (insertOn) {
    tk.print("INS");
  } else if (autoInsertOffered) {
    tk.print("O");
    tk.color(tk.logColour, tk.deskColour);
    tk.print("V");
    tk.color(7, tk.deskColour);
    tk.print("R");
  } else {
    tk.print("OVR");
  }
}

void ShowInsertIndicator(Toolkit& tk, const FieldArgs& f) {
  if (tk.startupPhase != 0) return;
  SavedCursor keep(tk);
  tk.con.setCursorVisible(false);
  PrintInsertIndicator(tk, f.insertMode == 1, field::FieldAutoInsert(tk) == 1);
}

void ToggleInsertMode(FieldArgs& f) {
  f.insertMode = f.insertMode == 1 ? 0 : 1;
  f.inputKeyCode = 0;
}

bool CheckAutoInsert(Toolkit& tk, FieldArgs& f) {
  FieldInputState& st = tk.fieldInput;
  if (f.inputCursorPos != 1 || field::FieldAutoInsert(tk) != 1 || f.inputText.empty() || st.setDupeMode != 0 ||
      f.inputMode != "C" || f.insertMode != 0)
    return false;
  st.autoInsertActive = 1;
  f.insertMode = 1;
  return true;
}

void EndAutoInsert(Toolkit& tk, FieldArgs& f) {
  if (tk.fieldInput.autoInsertActive != 1) return;
  tk.fieldInput.autoInsertActive = 0;
  f.insertMode = 0;
}

void UpdateCapsLockMark(Toolkit& tk, int windowsMajor) {
  if (tk.startupPhase != 0) return;
  FieldInputState& st = tk.fieldInput;
  int on = windowsMajor >= 5 ? (tk.con.capsLockOn() ? 1 : 0) : ((tk.key.controlKeyState & platform::kCapsLock) ? 1 : 0);
  if (on == st.capsLockMark) return;
  st.capsLockMark = on;
  SavedCursor keep(tk);
  tk.color(7, tk.deskColour);
  tk.printAt(23, 17, on ? "^" : " ");
}

void ClearEsmHint(Toolkit& tk) {
  if (tk.startupPhase == 1) return;
  SavedCursor keep(tk);
  Blanks(tk, 22, 31, 14, tk.deskColour, tk.deskColour);
}

void DrawEsmHint(Toolkit& tk) {
  FieldInputState& st = tk.fieldInput;
  if (st.esmHint == st.esmHintShown) return;
  st.esmHintShown = st.esmHint;
  ClearEsmHint(tk);
  SavedCursor keep(tk);
  tk.color(11, tk.deskColour);
  tk.printAt(22, 31, st.esmHint);
}

void ShowEsmHint(Toolkit& tk, const FieldArgs& f) {
  FieldInputState& st = tk.fieldInput;
  if (tk.startupPhase == 1 || tk.esmOn == 0 || tk.settings.rstsLayout != "Y") return;
  if (st.setDupeMode == 1 || (st.inCallField != 1 && st.inSerialField != 1 && st.inProvinceField != 1)) {
    ClearEsmHint(tk);
    return;
  }
  if (st.qsoComplete == 1) return;
  bool empty = f.inputText.empty();
  if (empty && st.inCallField != 1) {
    st.esmHintShown.clear();
    ClearEsmHint(tk);
  }
  if (st.modeText == "CW") st.esmHint = ChooseEsmHint(st, empty);
  DrawEsmHint(tk);
}

void DrawEntryStatusFlags(Toolkit& tk, const FieldArgs& f) {
  FieldInputState& st = tk.fieldInput;
  if (st.modeText != "CW") return;
  {
    SavedCursor keep(tk);
    tk.con.setCursorVisible(false);
    Blanks(tk, 24, st.entryCol + 4, 8, tk.deskColour, tk.deskColour);
    tk.color(7, tk.deskColour);
    int speedCol = st.entryCol + (tk.esmOn ? 6 : 7);
    if (field::FieldKeyerPort(tk, tk.settings.activeRadio) > 0) tk.printAt(24, speedCol, std::to_string(tk.settings.wpm));
    tk.locate(24, speedCol + 3);
    if (tk.esmOn) {
      st.esmHint.clear();
      if (st.searchPounceMode == 0) {
        tk.color(11, tk.deskColour);
        if (tk.settings.cwStartPosition < 3) {
          tk.print("RUN");
        } else {
          tk.print("RU");
          tk.color(14, tk.deskColour);
          tk.print(std::to_string(tk.settings.cwStartPosition));
        }
      } else {
        tk.color(11, tk.deskColour);
        tk.print("S");
        tk.color(7, tk.deskColour);
        tk.print("+");
        tk.color(11, tk.deskColour);
        tk.print("P");
      }
    } else {
      tk.color(7, tk.deskColour);
      tk.print("CW");
      ClearEsmHint(tk);
    }
    tk.color(7, tk.deskColour);
    if (tk.esmOn) tk.settings.logOnEnter = "N";
    tk.printAt(24, st.entryCol + (tk.esmOn ? 4 : 5), tk.settings.logOnEnter == "Y" ? "L" : " ");
  }
  ShowEsmHint(tk, f);
}

void DrawVoiceEsmFlags(Toolkit& tk) {
  FieldInputState& st = tk.fieldInput;
  SavedCursor keep(tk);
  tk.con.setCursorVisible(false);
  Blanks(tk, 24, st.entryCol + 4, 8, tk.deskColour, tk.deskColour);
  tk.color(st.voiceEsmOn == 1 ? 15 : 7, tk.deskColour);
  tk.printAt(24, st.entryCol + 9, "SSB");
  tk.color(7, tk.deskColour);
  tk.printAt(24, st.entryCol + 5, tk.settings.logOnEnter == "Y" ? "L" : " ");
}

void ShowKeyboardTest(Toolkit& tk) {
  const KeyEventValues& key = tk.key;
  if (key.keyText.empty()) return;
  SavedCursor keep(tk);
  tk.con.setCursorVisible(false);
  int back = tk.window.windowColour;
  for (int row = 2; row <= 9; ++row) Blanks(tk, row, 2, 42, back, back);
  tk.color(tk.qsoEntryColour, back);
  tk.printAt(3, 32, "Length" + JoinedNumber(static_cast<long long>(key.keyText.size())));
  tk.printAt(4, 3, "ASCII Value  " + JoinedNumber(key.keyCharCode));
  tk.printAt(5, 3, "Scan Code    " + JoinedNumber(key.keyScanCode));
  tk.printAt(5, 26, "Code Page " + JoinedNumber(tk.con.codePage()));
  if (key.keyText.size() == 1) {
    uint8_t ch = static_cast<uint8_t>(key.keyText[0]);
    tk.printAt(3, 3, ch >= 28 ? "QM Sees       \"" + key.keyText + "\"" : std::string("QM Sees       Non-Print"));
  }
  struct FlagLabel {
    int row, col;
    const char* label;
    bool on;
  };
  const FlagLabel flags[] = {
      {7, 3, "Shift  ", key.shiftKeyDown},      {8, 3, "Alt    ", key.altKeyDown},
      {9, 3, "Ctrl   ", key.ctrlKeyDown},       {7, 19, "Caps Lock ", key.capsLockOn},
      {8, 19, "Num Lock  ", key.numLockOn},     {9, 19, "Enhanced  ", key.enhancedKey},
  };
  for (const auto& flag : flags) {
    tk.color(7, back);
    tk.printAt(flag.row, flag.col, flag.label);
    tk.color(flag.on ? 14 : 7, back);
    tk.print(flag.on ? "ON" : "OFF");
  }
}

}  // namespace console
