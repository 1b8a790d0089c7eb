// The country files DXCC.CTY and CQWW.CTY built from the published country
// list CTY.DAT. Each entry keeps its published header layout; its aliases
// become the "="-separated prefix list both programs read, without the zone,
// position, continent and UTC overrides of CTY.DAT. A prefix that a shorter
// prefix of the same country already covers is left out (every call still
// finds the same country), and of the whole calls only those are kept, as
// whole calls ("==CALL"), that a lookup by prefix would give another country,
// as many as the reading program's tables hold.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace checker {

struct CtyEntry {
  std::string name, cqZone, ituZone, continent, latitude, longitude, utcOffset, primaryPrefix;
  bool cqwwOnly = false;  // the primary prefix was marked "*"
  std::vector<std::string> prefixes;
  std::vector<std::string> wholeCalls;
};

struct CtyParse {
  std::vector<CtyEntry> entries;
  bool ok = true;
  std::string problem;  // the primary-prefix field as far as it was read, when not ok
};

CtyParse ParseCtyDat(std::string_view text);

// An alias without its overrides: "(5)", "[8]", "<lat/lon>", "{NA}", "~-5.0~".
std::string WithoutOverrides(std::string_view alias);

struct CountryFileLimitsOf {
  int maxCountries;
  int maxPrefixEntries;  // every prefix, and two for each whole call (its "=" marker and the call)
};
inline constexpr CountryFileLimitsOf kLoggerCountryLimits{600, 4000};
inline constexpr CountryFileLimitsOf kCheckerCountryLimits{999, 8000};

struct BuiltCountryFile {
  std::string text;
  int countries = 0;
  int countriesLeftOut = 0;
  int prefixes = 0;            // written
  int prefixesDropped = 0;     // covered by a shorter prefix of the same country
  int wholeCalls = 0;          // written
  int wholeCallsNeeded = 0;    // that the prefixes would give another country
  int wholeCallsLeftOut = 0;   // needed, but beyond the limit
  int emptyLists = 0;          // countries left without prefixes: their empty list is one entry
  int prefixEntries() const { return prefixes + emptyLists + 2 * wholeCalls; }
};

// One file: DXCC.CTY (`cqww` false: the "*" entries left out) or CQWW.CTY.
// Whole calls are kept first for the entities that have no prefix, then
// those of `preferredCalls` (a super-check list), then the others.
BuiltCountryFile BuildCountryFile(const std::vector<CtyEntry>& entries, bool cqww,
                                  const std::set<std::string>& preferredCalls, const CountryFileLimitsOf& limits,
                                  std::string_view firstLine = {});

// The header line of an entry, padded to 45 (a longer name is not cut).
std::string CountryHeaderLine(const CtyEntry& e);
// The alias list broken into lines of four blanks and a piece that ends with
// the first "=" at or after position 66, the last ending with ";".
std::vector<std::string> AliasLines(std::string_view list);

// The calls of a super-check list (MASTER.SCP): one a line, "#" lines skipped.
std::set<std::string> SuperCheckCalls(std::string_view text);

}  // namespace checker
