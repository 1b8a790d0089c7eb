// The hand-over points of the logging screen whose parts are not built yet:
// each does nothing, or the least the screen needs (the header line's date,
// the status bar's blanking and mode).
#include "console/console_services.h"
#include "console/field/field_indicators.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "logger/entry/logging_screen.h"
#include "contest/utc_time.h"
#include "logger/shared_names.h"

namespace logger {



void DrawStatusBar(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const QsoEntry& q = st.logging.qso;
  if (!q.isDupe && !q.newProvinceMult && !q.newCountryMult) {
    tk.color(tk.deskColour, tk.deskColour);
    tk.printAt(22, 16, std::string(12, ' '));
  }
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(24, 1, std::string(tk.enteredCall.empty() ? 72 : 35, ' '));
  DrawInsOvrIndicator(st);
  const int entryCol = CurrentEntryColumns(st).call;
  tk.color(7, tk.deskColour);
  tk.printAt(24, ModeIsCw(st) ? entryCol + 3 : entryCol + 9, st.modeText);
}

void StartKeyerOnce(LoggerState&) {}
void RunKeyerAction(LoggerState&) {}
void SendKeyerMessage(LoggerState&, int) {}
void AdjustKeyerSpeed(LoggerState&) {}
void RunTune(LoggerState&) {}
void KeyboardMode(LoggerState&) {}
void PollWinKeyStatus(LoggerState&) {}
void HandCallToKeyerMacros(LoggerState&, const std::string&) {}

}  // namespace logger
