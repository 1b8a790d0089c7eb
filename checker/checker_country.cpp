#include "checker/checker_country.h"

#include <array>
#include <optional>
#include <string>

#include "checker/checker_screen.h"
#include "console/basic_text.h"
#include "refdata/country_file.h"
#include "platform/files.h"

namespace checker {

namespace {

// Contest types that count no countries.
constexpr std::array<int, 6> kTypesWithoutCountries = {1, 3, 4, 6, 11, 12};
constexpr int kPrimaryPrefixWidth = 5;

void ReportEntryError(CheckerState& state, int line) {
  Beep(state);
  ClearMessageLine(state);
  state.tk.color(15, state.tk.window.windowColour);
  state.tk.print("Error in CTY file at line" + console::JoinedNumber(line));
  state.tk.pause(8000);
  ClearMessageLine(state);
}

void ReportPrefixLimit(CheckerState& state, int limit) {
  state.tk.printAt(25, 1, "Prefix Limit" + console::StandaloneNumber(limit) + "exceeded");
}

bool CountsNoCountries(const LoadedLog& log) {
  int type = log.header.contestType;
  for (int t : kTypesWithoutCountries) {
    if (type == t) return true;
  }
  return type == kTypeCwFieldDay && log.flags.fieldDayMultipliers == 0;
}

}  // namespace

void ParseCheckerCountryEntry(LoadedLog& log, const CheckerCountryTables& countries, int country) {
  const std::string& entry = countries.countryTable.entry(country);
  if (entry.empty()) return;
  refdata::CountryEntryFields fields = refdata::SplitCountryEntry(entry);
  CountryData& c = log.current;
  c.name = fields.name;
  c.continent = fields.continent;
  if (log.header.contestType != kTypeAreaContest && log.header.contestType != kTypeAreaCountryContest) {
    c.ituZone = fields.ituZone;
    c.cqZone = fields.cqZone;
  }
  c.latitude = fields.latitude;
  c.longitude = fields.longitude;
  c.prefix = fields.prefix.substr(0, kPrimaryPrefixWidth);
  c.prefix.resize(kPrimaryPrefixWidth, ' ');
}

void LoadCheckerCountryFile(CheckerState& state) {
  CheckerCountryTables& tables = state.countries;
  LoadedLog& log = state.log;
  if (tables.loadAttempted) return;
  if (CountsNoCountries(log)) return;
  tables.loadAttempted = true;
  tables.countryDataPresent = true;
  ClearMessageLine(state);
  state.tk.color(14, state.tk.window.windowColour);

  // The base may come from a header record: it names a file in the working
  // directory only when it is a plain base name.
  std::string base = log.flags.has(ContestKind::FOC_MARATHON) ? std::string("DXCC") : log.countryFileBase;
  std::optional<std::string> name = platform::MakeFileName(base, "CTY");
  std::optional<std::string> text;
  if (name) text = platform::ReadWholeFile(state.workDir + "/" + platform::ResolveFileName(state.workDir, *name));
  if (log.header.contestType == kTypeCountryContest && base.find("WAE") != std::string::npos) log.flags.set(ContestKind::WAE);
  if (log.header.contestWord8 == "PACC") log.flags.set(ContestKind::PACC);
  if (!text) {
    tables.countryDataPresent = false;
    state.tk.print(base + ".CTY cannot be read - no country data");
    state.tk.pause(3000);
    ClearMessageLine(state);
    return;
  }
  state.tk.pause(5);
  state.tk.print("Reading " + *name + " file");
  state.tk.pause(1000);

  refdata::CountryFileLimits limits;
  limits.maxCountries = kCheckerMaxCountries;
  limits.maxPrefixes = kCheckerMaxPrefixes;
  refdata::CountryFileContents contents = refdata::ParseCountryFile(*text, limits);
  for (const refdata::CountryFileNotice& notice : contents.notices) {
    switch (notice.kind) {
      case refdata::CountryFileNoticeKind::kProgress: break;
      case refdata::CountryFileNoticeKind::kLineError: ReportEntryError(state, notice.value); break;
      case refdata::CountryFileNoticeKind::kPrefixLimit: ReportPrefixLimit(state, notice.value); break;
    }
  }
  tables.countryTable = std::move(contents.countries);
  tables.prefixTable = std::move(contents.prefixes);
  tables.fileName = *name;
  state.tk.pause(5);
  ClearMessageLine(state);
  state.tk.print("Country Multiplier data loaded  ");
  state.tk.pause(1000);
}

}  // namespace checker
