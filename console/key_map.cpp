/*
 * Reads the key map file whole, then parses it into the Toolkit's table, one entry per line.
 */
#include "console/key_map.h"

#include <algorithm>
#include <optional>

#include "console/text_lines.h"
#include "platform/files.h"

namespace console {

std::vector<std::string> ParseKeyMap(std::string_view text) {
  std::vector<std::string> table;
  for (std::string_view read : SplitTextLines(text)) {
    if (table.size() == static_cast<size_t>(MAX_KEYMAP_LINES)) break;
    std::string line(read);
    // remove only shifts the kept characters forward; erase cuts the leftover tail, so "a b"
    // becomes "ab".
    line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
    table.push_back(std::move(line));
  }
  return table;
}

void ReadKeyMapFile(Toolkit& tk, const std::string& workDir) {
  // Emptied before the read, so a failed one leaves no old entries.
  tk.keyMapTable.clear();
  std::optional<std::string> text =
      platform::ReadWholeFile(workDir + "/" + platform::ResolveFileName(workDir, kKeyMapFileName));
  if (!text) return;
  tk.keyMapTable = ParseKeyMap(*text);
  if (tk.program == Program::kLogger) tk.pause(50);
}

}  // namespace console
