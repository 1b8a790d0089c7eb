#include "logger/startup/reference_loaders.h"

#include "console/basic_text.h"
#include "console/console_services.h"
#include "console/program_end.h"
#include "console/text_lines.h"
#include "logger/logger_state.h"
#include "platform/files.h"
#include "refdata/list_file.h"
#include "refdata/memo_file.h"
#include "refdata/multiplier_file.h"
#include "refdata/text_trim.h"
#include "logger/shared_names.h"

namespace logger {


bool LoadListFile(LoggerState& state, const std::string& name) {
  console::Toolkit& tk = state.tk;
  ListTable& table = state.listTable;
  std::string base = UpperCase(name);
  std::string shownName = base + ".LST";
  std::optional<std::string> text;
  // The name comes from the operator or the configuration: only a plain base
  // name is ever opened.
  if (std::optional<std::string> fileName = platform::MakeFileName(base, "LST")) {
    text = platform::ReadWholeFile(state.workDir + "/" + platform::ResolveFileName(state.workDir, *fileName));
  }
  if (!text) {
    console::PlayTone(tk, tk.sidetoneHz, tk.beepTicks);
    console::ShowMessage(tk, "    Can't find " + shownName + " - continuing:", 2000);
    CloseListFile(state);
    return false;
  }
  tk.settings.listFileName = base;

  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(25, 1, std::string(65, ' '));
  tk.color(7, tk.deskColour);
  tk.printAt(25, 1, "    Loading " + shownName + "     ");
  for (std::string_view line : console::SplitTextLines(*text)) {
    if (table.count >= MAX_LIST_ENTRIES) break;
    tk.printAt(25, 31, std::to_string(table.count + 1));
    if (std::optional<std::string> entry = ListEntryOfLine(line)) AddListEntry(table, *entry);
  }
  tk.pause(1500);
  table.loaded = true;
  console::ResetMessageLine(tk);
  tk.pause(5);
  CloseListFile(state);
  return true;
}


void CloseListFile(LoggerState& state) {
  console::Toolkit& tk = state.tk;
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(25, 1, std::string(70, ' '));
  tk.color(tk.logColour, tk.deskColour);
  tk.locate(25, 1);
}


void LoadMemoFile(LoggerState& state, const std::string& contestName) {
  std::optional<std::string> fileName = platform::MakeFileName(contestName, "MMO");
  if (!fileName) return;
  std::optional<std::string> text =
      platform::ReadWholeFile(state.workDir + "/" + platform::ResolveFileName(state.workDir, *fileName));
  if (!text) return;
  state.skedList = ReadMemoLines(*text);
  state.tk.pause(50);
}


void LoadMultiplierFile(LoggerState& state) {
  ProvinceTable& table = state.provinceTable;
  if (table.loaded) return;
  console::Toolkit& tk = state.tk;
  const std::string name = kMultiplierFileName;
  std::optional<std::string> text = platform::ReadWholeFile(state.workDir + "/" + platform::ResolveFileName(state.workDir, name));
  if (!text) {
    tk.con.clear(tk.con.attribute());
    console::ResetMessageLine(tk);
    const bool present = platform::PathExists(state.workDir + "/" + platform::ResolveFileName(state.workDir, name));
    const std::string message = " The multiplier file, " + name + (present ? ", cannot be read" : ", is missing");
    tk.print(message);
    console::EndProgramWithError(tk, message, 3000);
  }
  tk.color(7, tk.window.windowColour);
  tk.printAt(tk.window.boxTop + 5, tk.window.boxLeft + 47, "Reading " + name + " File");
  tk.pause(2000);

  MultiplierFileContents contents = ParseMultiplierFile(*text);
  if (contents.corruptEntry != 0) {
    console::ResetMessageLine(tk);
    const std::string message =
        " The multiplier file " + name + " is corrupt at line" + console::JoinedNumber(contents.corruptEntry);
    tk.print(message);
    console::EndProgramWithError(tk, message, 5000);
  }
  tk.pause(50);
  table = std::move(contents.table);
  table.loaded = true;
}

}  // namespace logger
