// Until the shared field input is in place the forms read their fields with
// this small editor: the mode's characters (upper-cased where the mode says
// so), Backspace, Esc to clear, Enter with the length check, Tab, and during
// start-up Up, Down, Shift+Tab and Ctrl+Enter.
#include <cctype>

#include "logger/form_field.h"
#include "logger/logger_state.h"

namespace logger {

namespace {

bool Accepts(const std::string& mode, unsigned char c) {
  if (mode == "C") return std::isalnum(c) || c == '/' || c == '?' || c == '*';
  if (mode == "A") return std::isalpha(c) || c == '/';
  if (mode == "I") return std::isdigit(c);
  if (mode == "N") return std::isalnum(c) || c == '/';
  return c >= 32 && c <= 126;
}

bool UpperCases(const std::string& mode) { return mode != "T" && mode != "M"; }

}  // namespace

void ReadFormField(LoggerState& st, FormField& f) {
  console::Toolkit& tk = st.tk;
  if (static_cast<int>(f.text.size()) > f.maxLen) f.text.resize(static_cast<size_t>(f.maxLen));
  f.exitCode = 0;
  f.keyCode = 0;
  const bool startup = tk.startupPhase == 1;
  for (;;) {
    tk.color(f.foreColour, f.backColour);
    tk.printAt(f.row, f.col, f.text + std::string(static_cast<size_t>(f.maxLen) - f.text.size(), '.'));
    tk.locate(f.row, f.col + static_cast<int>(f.text.size()));
    while (!tk.con.peekKey()) tk.pause(10);
    platform::KeyEvent e = *tk.con.readKey();
    bool ctrl = e.controlKeyState & (platform::kLeftCtrl | platform::kRightCtrl);
    bool shift = e.controlKeyState & platform::kShift;
    if (e.charCode == 0) {
      if (startup && e.extendedCode == 72) f.exitCode = 4;
      if (startup && e.extendedCode == 80) f.exitCode = 5;
      if (startup && e.extendedCode == 15) f.exitCode = 4;
      if (f.exitCode) break;
      continue;
    }
    unsigned char c = e.charCode;
    if (c == 13 || c == 10) {
      if (startup && (ctrl || c == 10)) {
        f.exitCode = 10;
        break;
      }
      if (f.mode == "C" || f.mode == "I" || f.mode == "N") std::erase(f.text, ' ');
      if (static_cast<int>(f.text.size()) < f.minLen) continue;
      f.exitCode = 1;
      break;
    }
    if (c == 9) {
      f.exitCode = shift ? (startup ? 4 : 3) : 2;
      break;
    }
    if (c == 8) {
      if (!f.text.empty()) f.text.pop_back();
      continue;
    }
    if (c == 27) {
      f.text.clear();
      continue;
    }
    if (c == ' ' && (f.mode == "C" || f.mode == "A" || f.mode == "I" || f.mode == "N")) {
      if (static_cast<int>(f.text.size()) < f.minLen) continue;
      f.exitCode = 1;
      break;
    }
    if (!Accepts(f.mode, c) || static_cast<int>(f.text.size()) >= f.maxLen) continue;
    if (UpperCases(f.mode)) c = static_cast<unsigned char>(std::toupper(c));
    f.text += static_cast<char>(c);
  }
  f.cursor = 0;
  tk.color(f.foreColour, f.backColour);
  tk.printAt(f.row, f.col, f.text + std::string(static_cast<size_t>(f.maxLen) - f.text.size(), '.'));
}

}  // namespace logger
