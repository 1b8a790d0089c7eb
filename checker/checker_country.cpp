#include "checker/checker_country.h"

#include <string_view>

#include "checker/checker_text.h"

namespace checker {

void ParseCheckerCountryEntry(LoadedLog& log, const CheckerCountryTables& countries, int country) {
  if (country <= 0 || country >= static_cast<int>(countries.countryTable.size())) return;
  std::string_view entry = countries.countryTable[static_cast<size_t>(country)];
  std::array<std::string, 7> fields;
  for (std::string& field : fields) {
    size_t colon = entry.find(':');
    field = std::string(TrimRight(entry.substr(0, colon)));
    entry = colon == std::string_view::npos ? std::string_view{} : entry.substr(colon + 1);
  }
  CountryData& c = log.current;
  c.name = fields[0];
  c.continent = fields[1];
  if (log.header.contestType != 4 && log.header.contestType != 10) {
    c.ituZone = fields[2];
    c.cqZone = fields[3];
  }
  c.latitude = fields[4];
  c.longitude = fields[5];
  c.prefix = fields[6].substr(0, 5);
  c.prefix.resize(5, ' ');
}

}  // namespace checker
