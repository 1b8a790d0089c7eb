#include "refdata/country_lookup.h"

#include <algorithm>
#include <string_view>

#include "refdata/prefix.h"

namespace refdata {

namespace {

constexpr size_t kSortWidth = 12;

std::string_view SortKey(const PrefixEntry& e) {
  std::string_view t = e.text;
  return t.substr(0, std::min(t.size(), kSortWidth));
}

// The first entry, in table order, whose text begins with `key`, or `end`.
// The table is sorted on the first 12 characters, so entries beginning with a
// shorter key form one run starting at its lower bound; a longer key is
// looked for among the entries equal to its first 12 characters.
const PrefixEntry* FirstBeginningWith(const PrefixEntry* begin, const PrefixEntry* end, std::string_view key) {
  std::string_view head = key.substr(0, std::min(key.size(), kSortWidth));
  const PrefixEntry* it =
      std::partition_point(begin, end, [head](const PrefixEntry& e) { return SortKey(e) < head; });
  if (key.size() <= kSortWidth) {
    return it != end && std::string_view(it->text).starts_with(key) ? it : end;
  }
  for (; it != end && SortKey(*it) == head; ++it) {
    if (std::string_view(it->text).starts_with(key)) return it;
  }
  return end;
}

}  // namespace

void LookupCountry(const PrefixTable& table, const std::string& call, int& country, int& exact, int prefixCount) {
  int n = std::clamp(prefixCount, 0, table.prefixCount());
  if (call.empty() || n == 0) return;
  std::string_view text = call;
  std::string kg4;
  // KG4 plus two letters is Guantanamo Bay; any other KG4 call is a K call.
  if (text.starts_with("KG4") && text.size() != 5) {
    kg4 = "K" + call.substr(2);
    text = kg4;
  }
  bool wholeOnly = exact == kWholeTextOnly;
  const PrefixEntry* begin = table.entries.data();
  const PrefixEntry* end = begin + n;
  int found = 0;
  size_t foundLength = 0;
  for (size_t len = text.size(); len >= 1; --len) {
    const PrefixEntry* e = FirstBeginningWith(begin, end, text.substr(0, len));
    // A whole call answers for the whole text only; a prefix of the same
    // text may follow it in the table.
    while (e != end && e->text.size() == len && e->wholeCall && len < text.size()) {
      ++e;
      if (e != end && e->text != text.substr(0, len)) e = end;
    }
    if (e != end && e->text.size() == len) {
      found = e->country;
      foundLength = len;
      break;
    }
    if (wholeOnly) break;
  }
  country = found;
  exact = found != 0 && foundLength == text.size() ? 1 : 0;
}

CallCountry LookupCallCountry(const PrefixTable& table, const std::string& call, int contestType) {
  CallCountry result;
  if (call.empty()) return result;
  int exact = kWholeTextOnly;
  LookupCountry(table, call, result.country, exact, table.prefixCount());
  if (exact == 1) {
    result.exact = 1;
    return result;
  }
  std::string prefix, key;
  DerivePrefix(call, prefix, key, contestType);
  result.country = 0;
  exact = 0;
  LookupCountry(table, key, result.country, exact, table.prefixCount());
  result.exact = exact;
  return result;
}

}  // namespace refdata
