#include "checker/reports/report_io.h"

#include <cctype>

#include "checker/checker_screen.h"
#include "checker/loader/contest_reader.h"
#include "console/field/field_input.h"
#include "platform/files.h"

namespace checker {

namespace {
constexpr int kMessageRow = 5;
constexpr int kMessageCol = 30;

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string ReadField(CheckerState& state, int row, int col, std::string_view mode, int minLen, int maxLen) {
  console::Toolkit& tk = state.tk;
  console::FieldRequest request;
  request.mode = std::string(mode);
  request.minLen = minLen;
  request.maxLen = maxLen;
  request.row = row + tk.window.boxTop;
  request.col = col + tk.window.boxLeft;
  request.foreColour = 14;
  request.backColour = tk.window.windowColour;
  return UpperCase(console::RunField(tk, request).text);
}
}  // namespace

std::optional<std::vector<std::string>> ReadQsoRecords(const CheckerState& state) {
  std::optional<ContestFileReader> reader = OpenContestFile(state);
  if (!reader) return std::nullopt;
  std::vector<std::string> records;
  records.reserve(static_cast<size_t>(std::max(0, reader->lineCount() - kHeaderRecords)));
  std::string record;
  for (int i = 0; i < kHeaderRecords && reader->ReadContestRecord(record); ++i) {
  }
  while (reader->ReadContestRecord(record)) records.push_back(record);
  return records;
}

std::optional<std::string> ReportPath(const CheckerState& state, std::string_view extension) {
  std::optional<std::string> name = platform::MakeFileName(state.files.contestName, extension);
  if (!name) return std::nullopt;
  return state.workDir + "/" + *name;
}

void ReportContestFileUnreadable(CheckerState& state) {
  Beep(state);
  ClearMessageLine(state);
  state.tk.print("Cannot read " + state.files.all + " - nothing written");
  state.tk.pause(3000);
  ClearMessageLine(state);
}

bool WriteReportFile(CheckerState& state, std::string_view extension, std::string_view text) {
  std::optional<std::string> path = ReportPath(state, extension);
  if (path && platform::WriteFileAtomic(*path, text) == platform::FileResult::kOk) return true;
  Beep(state);
  ClearMessageLine(state);
  state.tk.print("Cannot write " + state.files.contestName + "." + std::string(extension) + " - check the disk");
  state.tk.pause(3000);
  ClearMessageLine(state);
  return false;
}

std::string AskOnMessageLine(CheckerState& state, std::string_view prompt, std::string_view mode, int minLen,
                             int maxLen) {
  ClearMessageLine(state);
  state.tk.print(prompt);
  // The field leaves one column free after the prompt.
  return ReadField(state, kMessageRow, kMessageCol + static_cast<int>(prompt.size()) + 1, mode, minLen, maxLen);
}

std::string AskAt(CheckerState& state, int row, int col, std::string_view prompt, std::string_view mode, int minLen,
                  int maxLen) {
  state.tk.color(15, state.tk.window.windowColour);
  WindowPrintAt(state, row, col, prompt);
  return ReadField(state, row, col + static_cast<int>(prompt.size()) + 1, mode, minLen, maxLen);
}

bool AskYesNo(CheckerState& state, std::string_view prompt) {
  for (;;) {
    std::string answer = AskOnMessageLine(state, prompt, "A", 1, 1);
    if (answer == "Y" || answer == "N") return answer == "Y";
  }
}

}  // namespace checker
