// Per country a 13-character text: the worked flags of bands 1 to 6 ("0" or
// "1"), the continent (2) and the primary prefix right-aligned in 5.
#pragma once

#include <string>
#include <vector>

#include "refdata/country_file.h"

namespace refdata {

struct CountryBandFlags {
  std::vector<std::string> entries;  // index 0 is country 0 (no country)
  const std::string& entry(int country) const;
};

void BuildCountryBandFlags(const CountryTable& countries, CountryBandFlags& flags);

// Marks a country worked on a band (1..6); false, and nothing set, for a
// country or band the table does not hold.
bool SetCountryBandFlag(CountryBandFlags& flags, int country, int band);

}  // namespace refdata
