// A call list file (.LST) line by line into the list table, then every call
// looked up again, as the logger loads and uses it.
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_target.h"
#include "console/text_lines.h"
#include "refdata/list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  refdata::ListTable table;
  for (std::string_view line : console::SplitTextLines(text)) {
    if (table.count >= refdata::MAX_LIST_ENTRIES) break;
    if (auto entry = refdata::ListEntryOfLine(line)) (void)refdata::AddListEntry(table, *entry);
  }
  for (std::string_view line : console::SplitTextLines(text)) (void)refdata::FindListInfo(table, line.substr(0, 12));
  return 0;
}
