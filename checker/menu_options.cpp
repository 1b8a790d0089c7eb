/*
 * Answers the country-file option with a notice on the message line, which is cleared before the
 * text is printed and again after the pause.
 */
#include "checker/menu_options.h"

#include "checker/checker_screen.h"

namespace checker {

namespace {
void NotBuilt(CheckerState& state, std::string_view what) {
  ClearMessageLine(state);
  state.tk.print(std::string(what) + " is not built yet");
  state.tk.pause(2000);
  ClearMessageLine(state);
}
}  // namespace

void MakeCountryFiles(CheckerState& state) { NotBuilt(state, "The country-file builder"); }

}  // namespace checker
