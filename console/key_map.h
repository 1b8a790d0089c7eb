// The key map QM.MAP: up to 50 lines, each the character typed followed by
// the character field input delivers for it. Both programs read it at
// start-up into Toolkit::keyMapTable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/toolkit.h"

namespace console {

constexpr int MAX_KEYMAP_LINES = 50;
inline constexpr const char* kKeyMapFileName = "QM.MAP";

// The table a key map file gives: its first 50 lines, every blank removed
// (a line left empty still takes its place).
std::vector<std::string> ParseKeyMap(std::string_view text);

// Fills tk.keyMapTable from QM.MAP in `workDir`; an empty table when there is
// no such file. The logger then waits 50 ms, as after every file it closes.
void ReadKeyMapFile(Toolkit& tk, const std::string& workDir);

}  // namespace console
