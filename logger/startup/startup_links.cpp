#include "logger/startup/startup_links.h"

#include <algorithm>

#include "refdata/country_band_flags.h"
#include "logger/startup/country_file_loader.h"
#include "refdata/country_lookup.h"
#include "refdata/list_file.h"
#include "refdata/locator.h"
#include "logger/logger_state.h"
#include "refdata/memo_file.h"
#include "refdata/multiplier_file.h"
#include "logger/startup/reference_loaders.h"
#include "logger/shared_names.h"

namespace logger {

std::string& ConfiguredCall(LoggerState& st) { return st.tk.settings.configCall; }
std::string& ConfiguredName(LoggerState& st) { return st.tk.settings.operatorName; }
std::string& ConfiguredAddress(LoggerState& st, int line) {
  return st.tk.settings.addressLine[static_cast<size_t>(std::clamp(line, 1, 5) - 1)];
}
std::string ConfiguredDefaultContest(LoggerState& st) { return st.tk.settings.qmtContest; }

void LoadMultiplierFileAtStart(LoggerState& st) { LoadMultiplierFile(st); }

void LoadCountryFileAtStart(LoggerState& st, const std::string& countryFileName) {
  st.countryFileName = countryFileName;
  LoadCountryFile(st);
  BuildCountryBandFlags(st.countryTable, st.countryBandFlags);
}

void LoadConfiguredListFile(LoggerState& st) {
  if (!st.tk.settings.listFileName.empty()) LoadListFile(st, st.tk.settings.listFileName);
}

void LoadMemoFileAtStart(LoggerState& st) {
  LoadMemoFile(st, st.contest.contestName);
  // Skeds are kept in ascending order; each starts with its time HHMM.
  std::sort(st.skedList.entries.begin(), st.skedList.entries.end());
}

void DeriveOwnStationData(LoggerState& st) {
  CallCountry own = LookupCallCountry(st.prefixTable, st.contest.station.ownCall, st.contest.status.contestType);
  if (own.country == 0) return;
  CountryEntryFields fields = SplitCountryEntry(st.countryTable.entry(own.country));
  st.ownStation.continent = fields.continent;
  st.ownStation.prefix = fields.prefix;
  int computed = 0;
  CalcOwnLocator(own.country, fields.latitude, fields.longitude, st.ownStation.locator, computed);
  st.tk.settings.ownContinent = fields.continent;
  if (st.tk.settings.continent.empty()) st.tk.settings.continent = fields.continent;
}

}  // namespace logger
