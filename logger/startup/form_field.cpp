#include "logger/startup/form_field.h"

#include "console/field/field_input.h"
#include "logger/logger_state.h"

namespace logger {

void ReadFormField(LoggerState& st, FormField& field) {
  console::Toolkit& tk = st.tk;
  console::FieldArgs& a = tk.fieldArgs;
  a.inputText = field.text;
  a.inputMode = field.mode;
  a.inputMinLen = field.minLen;
  a.inputMaxLen = field.maxLen;
  a.inputRow = field.row;
  a.inputCol = field.col;
  a.inputCursorPos = field.cursor;
  a.inputForeColour = field.foreColour;
  a.inputBackColour = field.backColour;
  a.nextQsoNumber = st.nextQsoNumber;
  console::InputField(tk);
  field.text = a.inputText;
  field.mode = a.inputMode;
  field.cursor = a.inputCursorPos;
  field.exitCode = a.inputExitCode;
  field.keyCode = a.inputKeyCode;
}

}  // namespace logger
