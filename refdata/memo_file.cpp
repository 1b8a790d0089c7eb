#include "refdata/memo_file.h"

#include "console/text_lines.h"
#include "refdata/text_trim.h"
#include "platform/files.h"

namespace refdata {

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

}  // namespace refdata
