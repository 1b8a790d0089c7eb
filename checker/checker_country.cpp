#include "checker/checker_country.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "checker/checker_screen.h"
#include "checker/checker_text.h"
#include "console/basic_text.h"
#include "platform/files.h"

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

namespace checker {

namespace {

void ReadCountryEntries(CheckerState&, const std::string&) {}

// Contest types that count no countries.
constexpr std::array<int, 6> kTypesWithoutCountries = {1, 3, 4, 6, 11, 12};

}  // namespace

void LoadCheckerCountryFile(CheckerState& state) {
  CheckerCountryTables& tables = state.countries;
  LoadedLog& log = state.log;
  if (tables.loadAttempted) return;
  int type = log.header.contestType;
  for (int t : kTypesWithoutCountries) {
    if (type == t) return;
  }
  if (type == 7 && log.flags.fieldDayMultipliers == 0) return;
  tables.loadAttempted = true;
  tables.countryDataPresent = true;
  ClearMessageLine(state);
  state.tk.color(14, state.tk.window.windowColour);

  std::string base = log.flags.has(ContestKind::FOC_MARATHON) ? std::string("DXCC") : log.countryFileBase;
  std::string shownName = base + ".CTY";
  std::optional<std::string> name = platform::MakeFileName(base, "CTY");
  std::optional<std::string> text;
  if (name) text = platform::ReadWholeFile(state.workDir + "/" + platform::ResolveFileName(state.workDir, *name));
  if (type == 9 && base.find("WAE") != std::string::npos) log.flags.set(ContestKind::WAE);
  if (log.header.contestWord8 == "PACC") log.flags.set(ContestKind::PACC);
  if (!text) {
    tables.countryDataPresent = false;
    state.tk.print(shownName + " cannot be read - no country data");
    state.tk.pause(3000);
    return;
  }
  state.tk.pause(5);
  state.tk.print("Reading " + shownName + " file");
  state.tk.pause(1000);
  tables.fileName = *name;
  ReadCountryEntries(state, *text);
  state.tk.pause(5);
  ClearMessageLine(state);
  state.tk.print("Country Multiplier data loaded  ");
  state.tk.pause(1000);
}

}  // namespace checker
