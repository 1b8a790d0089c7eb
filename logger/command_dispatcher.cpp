#include "logger/command_dispatcher.h"

#include "console/configuration.h"
#include "console/console_services.h"
#include "console/program_end.h"
#include "console/typed_commands.h"
#include "logger/logger_state.h"

namespace logger {

namespace {

using E = CommandEnding;

bool HasWord(std::string_view words, std::string_view word) {
  while (!words.empty()) {
    size_t blank = words.find(' ');
    std::string_view first = words.substr(0, blank);
    if (first == word) return true;
    if (blank == std::string_view::npos) break;
    words.remove_prefix(blank + 1);
  }
  return false;
}

void ShutDown(CommandCall& c) { ShutDownLogger(c.st); }

constexpr TypedCommandRow kTypedCommandRows[] = {
    {"B15 B10 B40 B20 B80", nullptr, E::kReturn},
    {"END", ShutDown, E::kFinish},
};

}  // namespace

std::span<const TypedCommandRow> TypedCommandRows() { return kTypedCommandRows; }

const TypedCommandRow* FindTypedCommandRow(std::string_view word) {
  for (const TypedCommandRow& row : kTypedCommandRows) {
    if (row.match == WordMatch::kPrefix ? word.starts_with(row.words) : HasWord(row.words, word)) return &row;
  }
  return nullptr;
}

bool IsUnservedCommandWord(std::string_view word) {
  if (FindTypedCommandRow(word)) return false;
  for (const console::TypedWordRow& r : console::BandShortcutTable)
    if (r.word == word) return true;
  for (const console::TypedWordRow& r : console::CommandAliasTable)
    if (r.word == word) return true;
  for (std::string_view w : console::TypedCommandTable)
    if (w == word) return true;
  return false;
}

void FinishSettingsCommand(LoggerState& st) {
  console::ResetMessageLine(st.tk);
  console::SaveConfiguration(st.tk, st.workDir);
  st.tk.enteredCall.clear();
  st.tk.prevCallText.clear();
  st.tk.lastCall.clear();
}

CommandEnding DispatchTypedCommand(LoggerState& st, console::FieldArgs& callField) {
  if (callField.inputExitCode != console::FIELD_EXIT_ENTER) return E::kNotEntered;
  st.tk.enteredCall = callField.inputText;
  const TypedCommandRow* row = FindTypedCommandRow(st.tk.enteredCall);
  if (!row) return E::kNotACommand;
  CommandCall call{st, st.tk.enteredCall, callField, row->ending};
  if (row->action) row->action(call);
  return call.ending;
}

void ShutDownLogger(LoggerState& st) { console::EndProgram(st.tk, 0); }

}  // namespace logger
