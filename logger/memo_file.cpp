#include "logger/memo_file.h"

#include "logger/logger_state.h"
#include "console/text_lines.h"
#include "logger/text_trim.h"
#include "platform/files.h"

namespace logger {

namespace {

constexpr size_t kStampWidth = 6;

}  // namespace

SkedList ReadMemoLines(std::string_view text) {
  SkedList list;
  for (std::string_view line : console::SplitTextLines(text)) {
    if (line.size() >= 8 && line[7] == ' ') continue;
    if (list.skedCount() < MAX_SKEDS) list.entries.emplace_back(line.size() > kStampWidth ? line.substr(kStampWidth) : "");
  }
  return list;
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

}  // namespace logger
