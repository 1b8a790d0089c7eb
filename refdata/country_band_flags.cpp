#include "refdata/country_band_flags.h"

#include "refdata/text_trim.h"

namespace refdata {

const std::string& CountryBandFlags::entry(int country) const {
  static const std::string kNone;
  if (country < 0 || country >= static_cast<int>(entries.size())) return kNone;
  return entries[static_cast<size_t>(country)];
}

void BuildCountryBandFlags(const CountryTable& countries, CountryBandFlags& flags) {
  flags.entries.assign(static_cast<size_t>(countries.count) + 1, std::string());
  for (int c = 1; c <= countries.count; ++c) {
    CountryEntryFields f = SplitCountryEntry(countries.entry(c));
    std::string prefix = f.prefix.substr(0, 5);
    // Kept 13 characters long even for an entry that failed to load, so the
    // windows always find the continent at 7-8 and the prefix at 9-13.
    flags.entries[static_cast<size_t>(c)] = "000000" + FitText(f.continent, 2) + std::string(5 - prefix.size(), ' ') + prefix;
  }
}

bool SetCountryBandFlag(CountryBandFlags& flags, int country, int band) {
  if (country < 1 || country >= static_cast<int>(flags.entries.size()) || band < 1 || band > 6) return false;
  std::string& e = flags.entries[static_cast<size_t>(country)];
  if (e.size() < 6) return false;
  e[static_cast<size_t>(band - 1)] = '1';
  return true;
}

}  // namespace refdata
