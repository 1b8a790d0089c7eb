// The checker's entry.
#include "checker/checker_menu.h"
#include "checker/checker_state.h"
#include "console/terminal_program.h"

int main() {
  return console::RunTerminalProgram(
      "qmcheck", [](platform::Console& console, platform::Clock& clock, platform::Tones& tones) {
        // Built inside the callback because it needs the console, clock and tones handed in there;
        // it lives until RunChecker returns.
        checker::CheckerState state(console, clock, tones);
        state.tk.edition.editionName = " QM";
        checker::RunChecker(state);
      });
}
