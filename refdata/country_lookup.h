// The country of a callsign: the longest prefix of it that the prefix table
// holds. It runs on every keystroke of the call field, so each tried length
// is one binary search of the table sorted at load.
#pragma once

#include <string>

#include "refdata/country_file.h"

namespace refdata {

// The value of `exact` on entry that asks for a whole-text match only.
inline constexpr int kWholeTextOnly = 9;

// On return `country` is the country number or 0 and `exact` is 1 when the
// match covered the whole text, else 0. An empty call or an empty table
// returns at once and leaves both as they were. Only the first
// `prefixCount` entries of the table take part.
void LookupCountry(const PrefixTable& table, const std::string& call, int& country, int& exact, int prefixCount);

struct CallCountry {
  int country = 0;
  int exact = 0;
  bool operator==(const CallCountry&) const = default;
};

// What every caller does with a typed call: the whole call as a table entry
// first, then the longest prefix of the key `DerivePrefix` makes of it (so
// DL1ABC/EA8 is found under EA8 and KH6ABC/P under KH6).
CallCountry LookupCallCountry(const PrefixTable& table, const std::string& call, int contestType);

}  // namespace refdata
