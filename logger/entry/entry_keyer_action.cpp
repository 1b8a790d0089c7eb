#include "logger/entry/entry_keyer_action.h"

#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"

namespace logger {

namespace {

struct WipeKey {
  int keyerAction;
  int keyCode;
};
// F11 (12), and Alt+W, Alt+Y, Alt+Z or "-" (13), which also makes the call
// field draw itself afresh.
constexpr WipeKey kWipeKeys[] = {{12, 1000}, {13, 1001}};

}  // namespace

void RunEntryKeyerAction(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  for (const WipeKey& k : kWipeKeys) {
    if (tk.fieldInput.keyerAction != k.keyerAction) continue;
    tk.fieldInput.keyerAction = 0;
    tk.fieldArgs.inputKeyCode = k.keyCode;
    if (k.keyCode == 1001) tk.prevCallText = " ";
    return;
  }
  RunKeyerAction(st);
}

}  // namespace logger
