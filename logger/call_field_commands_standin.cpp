// Until the command dispatcher is in place: the band words return to the
// loop, END ends the run as the shutdown does, and every other recognised
// command word only starts a new QSO; any other text is a callsign.
#include "console/configuration.h"
#include "console/console_services.h"
#include "console/program_end.h"
#include "console/typed_commands.h"
#include "logger/audit_trail.h"
#include "logger/call_field_commands.h"
#include "logger/logger_state.h"
#include "logger/logging_hooks.h"

namespace logger {

namespace {

constexpr std::string_view kLoopBandWords[] = {"B15", "B10", "B40", "B20", "B80"};
constexpr std::string_view kBandModeWords[] = {"10C", "15C", "20C", "40C", "80C", "10S", "15S", "20S", "40S", "80S"};

bool IsCommandWord(std::string_view text) {
  for (std::string_view w : console::TypedCommandTable)
    if (w == text) return true;
  for (const console::TypedWordRow& r : console::BandShortcutTable)
    if (r.word == text) return true;
  return false;
}

}  // namespace

CommandEnding DispatchTypedCommand(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  if (tk.fieldArgs.inputExitCode != 1) return CommandEnding::kNotACommand;
  tk.enteredCall = tk.fieldArgs.inputText;
  const std::string& word = tk.enteredCall;
  for (std::string_view w : kLoopBandWords)
    if (word == w) return CommandEnding::kReturn;
  if (word == "END") {
    WriteLogStatusRecord(st);
    console::SaveConfiguration(tk, st.workDir);
    ReleaseKeyAndPtt(st);
    WriteShutdownAuditRecord(st);
    console::EndProgram(tk, 0);
  }
  for (std::string_view w : kBandModeWords) {
    if (word == w) {
      tk.enteredCall = "B" + word.substr(0, 2);
      return CommandEnding::kReturn;
    }
  }
  if (word == "ZAP") return CommandEnding::kRedraw;
  if (word.starts_with("OPR") || IsCommandWord(word)) {
    console::ResetMessageLine(tk);
    tk.print(" " + word + " - not available here");
    tk.pause(1000);
    return CommandEnding::kNewQso;
  }
  return CommandEnding::kNotACommand;
}

}  // namespace logger
