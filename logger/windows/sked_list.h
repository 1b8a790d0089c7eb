// The sked list's rules, pure: completing a typed sked time, adding a sked
// within the 100 the list keeps, and the lines of the skeds window.
#pragma once

#include <string>
#include <vector>

#include "refdata/memo_file.h"

namespace logger {

// The note of a sked or reminder, as the memo line and the list keep it.
inline constexpr size_t kSkedNoteWidth = 28;

// The skeds window's and the entry's share of the logger's state.
struct SkedEntryState {
  // The entry was cancelled: the skeds window that would follow stays shut.
  bool cancelled = false;
};

struct SkedTimeCheck {
  std::string time;     // completed to HHMM, or empty
  std::string message;  // empty when the time is good
  int cursor = 0;       // where the field starts again after a refusal
};

// 9 becomes 0900, 93 9300, 930 0930; hours above 23 or minutes above 59
// are refused with their message.
SkedTimeCheck CompleteSkedTime(const std::string& typed);

// Adds and sorts; true when the list was full and its last sked gave way.
bool AddSked(refdata::SkedList& list, const std::string& entry);

// Up to `count` lines "HH:MM  note", from the first sked not earlier than
// `hhmm` to the end and on from the start, each sked at most once.
std::vector<std::string> SkedWindowLines(const refdata::SkedList& list, const std::string& hhmm, int count);

}  // namespace logger
