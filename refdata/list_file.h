// List files (name.LST): a callsign and a short information text per line (a
// member number, a district, a name). Loaded into the ListTable, chained by
// the same worked-call buckets as the log, so the call field finds the
// information of a typed call by walking one short chain.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/callsign_hash.h"

namespace refdata {

inline constexpr int MAX_LIST_ENTRIES = 19999;
inline constexpr size_t kListCallWidth = 12;
inline constexpr size_t kListInfoWidth = 20;

struct ListTable {
  std::vector<std::string> entries{std::string()};  // 1..count: call (12) + information (20)
  std::vector<int> listEntryNext{0};                 // next entry of the same bucket, 0 at the end
  std::array<int, kWorkedCallBuckets + 1> listBucketFirst{};
  int count = 0;  // not reset between loads: a second list adds to the first
  bool loaded = false;
};

// The 32-character entry of a list line, or nothing for a line that breaks
// the rules (callsign of 1 to 12 characters, a blank, information).
std::optional<std::string> ListEntryOfLine(std::string_view line);

// Appends an entry at the end of its bucket's chain; false when the table is
// full.
bool AddListEntry(ListTable& table, const std::string& entry);

// The 20 information characters of the call's entry, the call and the
// entry's callsign compared in their normalised forms; nothing when no list
// is loaded or the call is not listed.
std::optional<std::string> FindListInfo(const ListTable& table, std::string_view call);



}  // namespace refdata
