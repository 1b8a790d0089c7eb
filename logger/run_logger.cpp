#include "logger/run_logger.h"

#include "console/box.h"
#include "console/closing_texts.h"
#include "console/console_services.h"
#include "console/program_end.h"

namespace logger {

namespace {

constexpr const char* kVersionText = "V14.22";

}  // namespace

void MarkLoggerEdition(LoggerState& state) {
  state.tk.program = console::Program::kLogger;
  state.tk.edition.editionName = " QMT";
}

void SetLoggerDefaults(LoggerState& state) {
  state.versionText = kVersionText;
  state.tk.sidetoneHz = 690;
}

void PlaceConsoleWindow(LoggerState& state) {
  console::Toolkit& tk = state.tk;
  console::CentreConsoleWindow(tk, tk.windowsName, tk.windowsMajorVersion, tk.windowsMinorVersion);
}

void SetStartupColours(LoggerState& state) {
  state.tk.deskColour = 0;
  state.tk.logColour = 7;
  state.tk.color(state.tk.logColour, state.tk.deskColour);
}

void SizeConsoleForBorder(LoggerState& state) { console::ApplyScreenBorder(state.tk, state.tk.borderWidth); }

void DrawStartScreen(LoggerState& state) {
  console::Toolkit& tk = state.tk;
  tk.startupPhase = 1;
  tk.color(tk.deskColour, tk.deskColour);
  tk.con.clear(tk.con.attribute());
  console::WindowDescriptor& w = tk.window;
  w.boxTitle.clear();
  w.boxTop = 1;
  w.boxLeft = 1;
  w.boxRows = 23;
  w.boxCols = 80;
  w.boxTextColour = 7;
  console::DrawWindowFrame(tk);
  tk.color(w.titleColour, w.windowColour);
  tk.printAt(2, 20, "   ZQA Contest - QMT " + state.versionText + "   ");
  console::DrawTitleLine(tk);
  tk.con.present();
}

void RunLogger(LoggerState& state) {
  MarkLoggerEdition(state);
  SetLoggerDefaults(state);
  PlaceConsoleWindow(state);
  SetStartupColours(state);
  SizeConsoleForBorder(state);
  DrawStartScreen(state);
  // The contest-file choice takes over from here; until then a key ends.
  console::WaitForKey(state.tk);
  console::EndProgram(state.tk, 0);
}

}  // namespace logger
