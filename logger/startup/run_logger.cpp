#include "logger/startup/run_logger.h"

#include "console/box.h"
#include "console/closing_texts.h"
#include "console/console_services.h"
#include "console/configuration.h"
#include "console/key_map.h"
#include "console/program_end.h"
#include "logger/commands/command_dispatcher.h"
#include "contest/contest_file.h"
#include "logger/startup/logger_defaults.h"
#include "logger/startup/start_contest.h"
#include "logger/commands/window_commands.h"
#include "platform/process.h"
#include "logger/shared_names.h"

namespace logger {

void MarkLoggerEdition(LoggerState& state) {
  state.tk.program = console::Program::kLogger;
  // A quit word at any start-up prompt ends the program as END does.
  state.tk.shutDown = [&state] { ShutDownLogger(state); };
  state.tk.drawLogWindow = [&state] { DrawLogWindow(state); };
  state.tk.edition.editionName = " QMT";
}

void SetLoggerDefaults(LoggerState& state) {
  state.versionText = std::string(kLoggerVersionText);
  state.tk.sidetoneHz = kDefaultSidetoneHz;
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

void LoadSettingsAtStart(LoggerState& state) {
  console::Toolkit& tk = state.tk;
  SetStartupColours(state);
  platform::SetProcessPriority(platform::Priority::kNormal);
  console::LoadConfiguration(tk, state.workDir);
  tk.priority.appliedPriority = tk.settings.priority;
  platform::SetProcessPriority(tk.settings.priority == 1 ? platform::Priority::kHigh : platform::Priority::kNormal);
  // The configured code page stands only when the console took it.
  if (tk.settings.codePage != tk.con.codePage() && !tk.con.setCodePage(tk.settings.codePage)) {
    tk.settings.codePage = tk.con.codePage();
  }
  if (tk.con.codePage() != tk.settings.codePage) tk.settings.codePage = tk.con.codePage();
  SizeConsoleForBorder(state);
  tk.fieldInput.savedLogOnEnter = tk.settings.logOnEnter;
  if (tk.esmOn == 1 && tk.settings.logOnEnter == "Y") tk.settings.logOnEnter = "N";
}

void SizeConsoleForBorder(LoggerState& state) { console::ApplyScreenBorder(state.tk, state.tk.borderWidth); }

void DrawStartScreen(LoggerState& state) {
  console::Toolkit& tk = state.tk;
  tk.startupPhase = 1;
  tk.color(tk.deskColour, tk.deskColour);
  tk.con.clear(tk.con.attribute());
  console::DrawWindowFrame(tk, {"", 1, 1, 23, 80, 7});
  const console::WindowDescriptor& w = tk.window;
  tk.color(w.titleColour, w.windowColour);
  tk.printAt(2, 20, "   ZQA Contest - QMT " + state.versionText + "   ");
  console::DrawTitleLine(tk);
  tk.con.present();
}

void RunLogger(LoggerState& state) {
  MarkLoggerEdition(state);
  SetLoggerDefaults(state);
  PlaceConsoleWindow(state);
  console::ReadKeyMapFile(state.tk, state.workDir);
  LoadSettingsAtStart(state);
  DrawStartScreen(state);
  StartContest(state);
}

}  // namespace logger
