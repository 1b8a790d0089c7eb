// The inside of one XXINPUT call, shared by the loop and the key rules.
#pragma once

#include <string>

#include "console/toolkit.h"
#include "platform/console.h"

namespace console::field {

// Where a way out of the field joins the closing steps: each step runs its
// own work and every later one.
enum class ExitStep { KeyCode, Plain, Periodic, Action, Final };

// What a key rule leaves to the loop.
enum class Next {
  Continue,  // the key goes on through the later rules
  LoopHead,  // the field stays open
  Leave,     // the field is left by `exitStep`
  Enter,     // the Enter checks decide
};

struct FieldCall {
  FieldCall(Toolkit& t, FieldArgs& a) : tk(t), f(a), st(t.fieldInput), key(t.key.keyText) {}

  Toolkit& tk;
  FieldArgs& f;
  FieldInputState& st;
  std::string& key;  // the key as the rules see it: one character, or NUL + extended code
  int windowsMajor = 0;
  ExitStep exitStep = ExitStep::Final;

  // The key being handled.
  platform::KeyEvent event;
  int lengthBefore = 0;  // the text's length before the key
  uint8_t typedChar = 0;  // the character before the key map
  bool keypadMinus = false;
  bool numberRow = false;

  Next leave(ExitStep step) {
    exitStep = step;
    return Next::Leave;
  }

  char mode() const { return f.inputMode.empty() ? ' ' : f.inputMode[0]; }
  bool callsignField() const { return mode() == 'C'; }
  int length() const { return static_cast<int>(f.inputText.size()); }
  bool emptyBefore() const { return lengthBefore == 0; }
  bool outsideStartup() const { return tk.startupPhase == 0; }
  bool inStartup() const { return tk.startupPhase == 1; }
  bool extended() const { return key.size() == 2; }
  int extendedCode() const { return extended() ? static_cast<uint8_t>(key[1]) : -1; }
  bool isChar(char c) const { return key.size() == 1 && key[0] == c; }
  bool enhanced() const { return tk.key.enhancedKey; }
  // A key of the grey cursor block (not the keypad) by its extended code.
  bool grey(int code) const { return event.charCode == 0 && event.extendedCode == code && enhanced(); }
  bool shiftTab() const { return (isChar('\t') && tk.key.shiftKeyDown) || extendedCode() == 15; }
};

// The logger's program-wide keyer, radio and entry settings as field input
// sees them: a checker field starts with none of them.
inline bool CheckerField(const Toolkit& tk) { return tk.program == Program::kChecker; }
inline int FieldForceNumeric(const Toolkit& tk) { return CheckerField(tk) ? 0 : tk.settings.forceNumeric; }
inline int FieldAutoInsert(const Toolkit& tk) { return CheckerField(tk) ? 0 : tk.settings.autoInsert; }
inline int FieldTwoRadios(const Toolkit& tk) { return CheckerField(tk) ? 0 : tk.settings.twoRadios; }
inline int FieldKeyerPort(const Toolkit& tk, int radio) {
  if (CheckerField(tk)) return 0;
  return radio == 2 ? tk.settings.keyer2Port : tk.settings.keyer1Port;
}
inline bool FieldWinkeyUsable(const Toolkit& tk) {
  return !CheckerField(tk) && tk.settings.winkeyEnabled == 1 && tk.settings.keyerUsable == 1;
}

// The key rules: from the contest keys to the storing of a character.
Next ApplyKeyRules(FieldCall& c);

// Field drawing shared by the loop and the rules.
void PrintFieldText(FieldCall& c);
void PrintFieldDots(FieldCall& c, int fromPos, int count);

// Remembers the cursor and the colour, and puts them back when it goes.
class SavedCursor {
 public:
  explicit SavedCursor(Toolkit& tk)
      : tk_(tk), row_(tk.con.cursorRow()), col_(tk.con.cursorCol()), visible_(tk.con.cursorVisible()),
        attr_(tk.con.attribute()) {}
  ~SavedCursor() {
    tk_.con.setCursor(row_, col_);
    tk_.con.setAttribute(attr_);
    if (visible_) tk_.con.setCursorVisible(true, kFieldCursorSize);
  }
  SavedCursor(const SavedCursor&) = delete;
  SavedCursor& operator=(const SavedCursor&) = delete;

  static constexpr int kFieldCursorSize = 66;

 private:
  Toolkit& tk_;
  int row_, col_;
  bool visible_;
  uint8_t attr_;
};

}  // namespace console::field
