#include "logger/windows/sked_list.h"

#include <algorithm>

namespace logger {

SkedTimeCheck CompleteSkedTime(const std::string& typed) {
  SkedTimeCheck c;
  std::string t = typed;
  switch (t.size()) {
    case 1: t = "0" + t + "00"; break;
    case 2: t += "00"; break;
    case 3: t = "0" + t; break;
    default: break;
  }
  c.time = t;
  if (t.empty()) return c;
  const int hours = std::stoi(t.substr(0, 2));
  const int minutes = std::stoi(t.substr(2, 2));
  // Both are checked; with both wrong the minutes' message is the one left.
  if (hours > 23) {
    c.message = " Hours must be 00 - 23";
    c.cursor = 1;
  }
  if (minutes > 59) {
    c.message = " Minutes must be 00 - 59";
    c.cursor = 3;
  }
  return c;
}

bool AddSked(refdata::SkedList& list, const std::string& entry) {
  bool full = list.skedCount() >= refdata::MAX_SKEDS;
  if (full) list.entries.back() = entry;
  else list.entries.push_back(entry);
  std::sort(list.entries.begin(), list.entries.end());
  return full;
}

std::vector<std::string> SkedWindowLines(const refdata::SkedList& list, const std::string& hhmm, int count) {
  const std::vector<std::string>& e = list.entries;
  size_t start = 0;
  while (start < e.size() && e[start].substr(0, 4) < hhmm) ++start;
  std::vector<std::string> out;
  for (size_t i = 0; i < e.size() && static_cast<int>(out.size()) < count; ++i) {
    const std::string& s = e[(start + i) % e.size()];
    if (s.size() < 4) continue;
    out.push_back(s.substr(0, 2) + ":" + s.substr(2, 2) + "  " + s.substr(4));
  }
  return out;
}

}  // namespace logger
