// The INS/OVR indicator of the status bar and the redisplay of a field.
#include <algorithm>
#include <string>

#include "console/field/field_indicators.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"

namespace logger {

void DrawInsOvrIndicator(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const console::FieldInputState& fi = tk.fieldInput;
  platform::Console& con = tk.con;
  const int row = con.cursorRow();
  const int col = con.cursorCol();
  const bool shown = con.cursorVisible();
  con.setCursorVisible(false);
  console::PrintInsertIndicator(tk, tk.settings.insertMode == 1, tk.settings.autoInsert == 1 && fi.setDupeMode == 0);
  con.setCursor(row, col);
  con.setCursorVisible(shown);
}

void RedisplayInputField(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const console::FieldArgs& f = tk.fieldArgs;
  std::string shown = f.inputText.substr(0, static_cast<size_t>(std::max(f.inputMaxLen, 0)));
  if (static_cast<int>(shown.size()) < f.inputMaxLen) shown.resize(static_cast<size_t>(f.inputMaxLen), ' ');
  tk.color(f.inputForeColour, f.inputBackColour);
  tk.printAt(f.inputRow, f.inputCol, shown);
}

}  // namespace logger
