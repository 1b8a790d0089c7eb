// The memo file (contest name + ".MMO"): the skeds and reminders of earlier
// runs, each line the time it was written ("hh:mm ") and the sked entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace refdata {

inline constexpr int MAX_SKEDS = 100;

// Up to 100 skeds and reminders: the sked time HHMM and a note each, kept in
// ascending order by the sked window.
struct SkedList {
  std::vector<std::string> entries;
  int skedCount() const { return static_cast<int>(entries.size()); }
};

// The entries of a memo file's text: each line without its six-character
// stamp, a line with a blank in column 8 left out, at most 100.
SkedList ReadMemoLines(std::string_view text);


}  // namespace refdata
