// The inside of one XXINPUT call, shared by the loop and the key rules.
#pragma once

#include <string>

#include "console/toolkit.h"
#include "platform/terminal/console.h"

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

// What one call of the field is asked to do beside its arguments.
struct FieldOptions {
  bool cabrilloField = false;  // the checker's Cabrillo dialogue
  bool fylkesTest = false;     // the checker's FYLKESTEST county letter
};

struct FieldCall;

// What the key rules ask of the world around the field: drawing the field and
// its indicators, the WinKey's clear-buffer command, the pause of a message.
// The editor itself only changes values, so that with this base (which does
// nothing) a key rule is a step from one state to the next.
class FieldOutput {
 public:
  virtual ~FieldOutput() = default;
  virtual void fieldText(const FieldCall&) {}
  // `fromPos` is the 1-based position in the field of the first dot.
  virtual void fieldDots(const FieldCall&, int /*fromPos*/, int /*count*/) {}
  virtual void error(const FieldCall&) {}
  virtual void errorCleared(const FieldCall&) {}
  virtual void insertIndicator(const FieldCall&) {}
  virtual void esmHint(const FieldCall&) {}
  virtual void entryStatusFlags(const FieldCall&) {}
  virtual void voiceEsmFlags(const FieldCall&) {}
  virtual void keyDiagnostics(const FieldCall&) {}
  virtual void loggedCallShown(const FieldCall&) {}
  virtual void escCleared(const FieldCall&) {}
  virtual void escRecalled(const FieldCall&) {}
  virtual void cannotEditEarlierQsos(const FieldCall&) {}
  virtual void winkeyClearBuffer(const FieldCall&) {}
};

struct FieldCall {
  FieldCall(Toolkit& t, FieldArgs& a, FieldOptions o, FieldOutput& out)
      : tk(t), f(a), st(t.fieldInput), key(t.key.keyText), options(o), output(out) {}

  Toolkit& tk;
  FieldArgs& f;
  FieldInputState& st;
  std::string& key;  // the key as the rules see it: one character, or NUL + extended code
  FieldOptions options;
  FieldOutput& output;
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

// The editor: one key event applied to the field by the key rules and, when
// the key asks to leave with Enter, by the Enter checks. It draws nothing
// itself; what the screen should show it tells `c.output`.
Next EditKey(FieldCall& c, const platform::KeyEvent& event);

// The key rules: from the contest keys to the storing of a character.
Next ApplyKeyRules(FieldCall& c);

// The output that draws on the console.
class ConsoleFieldOutput : public FieldOutput {
 public:
  void fieldText(const FieldCall& c) override;
  void fieldDots(const FieldCall& c, int fromPos, int count) override;
  void error(const FieldCall& c) override;
  void errorCleared(const FieldCall& c) override;
  void insertIndicator(const FieldCall& c) override;
  void esmHint(const FieldCall& c) override;
  void entryStatusFlags(const FieldCall& c) override;
  void voiceEsmFlags(const FieldCall& c) override;
  void keyDiagnostics(const FieldCall& c) override;
  void loggedCallShown(const FieldCall& c) override;
  void escCleared(const FieldCall& c) override;
  void escRecalled(const FieldCall& c) override;
  void cannotEditEarlierQsos(const FieldCall& c) override;
  void winkeyClearBuffer(const FieldCall& c) override;
};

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
