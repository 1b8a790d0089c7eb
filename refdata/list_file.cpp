/*
 * Turns list lines into fixed-width entries and finds a call's information through hash chains.
 * Entries are numbered from 1, so 0 can stand for both an empty bucket and the end of a chain.
 * Adding and searching must hash the call with the same function, or a listed call is sought in
 * the wrong chain. Nothing is found until `loaded` is set, whatever has been added.
 */
#include "refdata/list_file.h"

#include <algorithm>

#include "console/console_services.h"
#include "refdata/call_normalise.h"
#include "console/text_lines.h"
#include "refdata/text_trim.h"
#include "platform/files.h"

namespace refdata {

std::optional<std::string> ListEntryOfLine(std::string_view line) {
  std::string cleaned(line);
  std::replace(cleaned.begin(), cleaned.end(), '\t', ' ');
  std::string_view text = TrimBlanks(cleaned);
  size_t blank = text.find(' ');
  // The blank's position is the callsign's length, so a call of 13 characters drops the line
  // instead of being cut.
  if (blank == std::string_view::npos || blank < 1 || blank > kListCallWidth) return std::nullopt;
  std::string_view info = TrimBlanks(text.substr(blank + 1));
  if (info.empty()) return std::nullopt;
  return FitText(UpperCase(text.substr(0, blank)), kListCallWidth) + FitText(info, kListInfoWidth);
}

bool AddListEntry(ListTable& table, const std::string& entry) {
  if (table.count >= MAX_LIST_ENTRIES) return false;
  int bucket = 0;
  HashWorkedCall(std::string_view(entry).substr(0, kListCallWidth), bucket);
  int n = ++table.count;
  table.entries.resize(static_cast<size_t>(n) + 1);
  table.listEntryNext.resize(static_cast<size_t>(n) + 1, 0);
  table.entries[static_cast<size_t>(n)] = entry;
  table.listEntryNext[static_cast<size_t>(n)] = 0;
  int& first = table.listBucketFirst[static_cast<size_t>(bucket)];
  if (first == 0) {
    first = n;
  } else {
    // New entries go behind the old ones, so a call listed twice is answered from the line added
    // first.
    int last = first;
    while (table.listEntryNext[static_cast<size_t>(last)] != 0) last = table.listEntryNext[static_cast<size_t>(last)];
    table.listEntryNext[static_cast<size_t>(last)] = n;
  }
  return true;
}

std::optional<std::string> FindListInfo(const ListTable& table, std::string_view call) {
  if (!table.loaded) return std::nullopt;
  int bucket = 0;
  HashWorkedCall(call, bucket);
  std::string key = NormalisedCall(call);
  for (int i = table.listBucketFirst[static_cast<size_t>(bucket)]; i != 0;
       i = table.listEntryNext[static_cast<size_t>(i)]) {
    const std::string& e = table.entries[static_cast<size_t>(i)];
    // Different calls can share a bucket, so the calls themselves are compared too.
    if (NormalisedCall(std::string_view(e).substr(0, kListCallWidth)) == key) return e.substr(kListCallWidth, kListInfoWidth);
  }
  return std::nullopt;
}

}  // namespace refdata
