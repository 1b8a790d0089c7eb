// The country-file builder run on the published CTY.DAT of Debian's
// hamradio-files: both files load within both programs' limits, real calls
// find the entities CTY.DAT itself gives, and over the public call list of
// MASTER.SCP the files answer as CTY.DAT does.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "checker/countries/country_builder.h"
#include "platform/files.h"
#include "refdata/country_file.h"
#include "refdata/country_lookup.h"

namespace checker {
namespace {

constexpr const char* kCtyDat = "/usr/share/hamradio-files/cty.dat";
constexpr const char* kMasterScp = "/usr/share/hamradio-files/MASTER.SCP";

struct Loaded {
  refdata::CountryFileContents contents;
  std::string nameOf(const std::string& call) const {
    int c = refdata::LookupCallCountry(contents.prefixes, call, 19).country;
    return refdata::SplitCountryEntry(contents.countries.entry(c)).name;
  }
};

Loaded LoadBuilt(const BuiltCountryFile& built, const CountryFileLimitsOf& limits) {
  refdata::CountryFileLimits l;
  l.maxCountries = limits.maxCountries;
  l.maxPrefixes = limits.maxPrefixEntries;
  Loaded out{refdata::ParseCountryFile(built.text, l)};
  for (const refdata::CountryFileNotice& n : out.contents.notices) {
    EXPECT_EQ(n.kind, refdata::CountryFileNoticeKind::kProgress) << n.value;
  }
  return out;
}

// What CTY.DAT itself answers: a whole call as listed, else the longest
// prefix, with every alias it holds.
struct Reference {
  std::map<std::string, std::string> wholeCalls;
  refdata::PrefixTable prefixes;
  std::vector<std::string> names;
  explicit Reference(const std::vector<CtyEntry>& entries, bool cqww) {
    names.push_back("");
    for (const CtyEntry& e : entries) {
      if (!cqww && e.cqwwOnly) continue;
      names.push_back(e.name);
      int country = static_cast<int>(names.size()) - 1;
      for (const std::string& p : e.prefixes) prefixes.entries.push_back({country, p});
      for (const std::string& w : e.wholeCalls) wholeCalls.emplace(w, e.name);
    }
    refdata::SortPrefixTable(prefixes);
  }
  std::string nameOf(const std::string& call) const {
    auto it = wholeCalls.find(call);
    if (it != wholeCalls.end()) return it->second;
    return names[static_cast<size_t>(refdata::LookupCallCountry(prefixes, call, 19).country)];
  }
};

TEST(CountryBuilderOnRealCtyDat, CountsWithinLimitsAndRealCallsFindTheirEntities) {
  std::optional<std::string> cty = platform::ReadWholeFile(kCtyDat);
  if (!cty) GTEST_SKIP() << kCtyDat << " is not installed (Debian package hamradio-files)";
  std::optional<std::string> scp = platform::ReadWholeFile(kMasterScp);
  std::set<std::string> scpCalls = scp ? SuperCheckCalls(*scp) : std::set<std::string>{};
  CtyParse parsed = ParseCtyDat(*cty);
  ASSERT_TRUE(parsed.ok) << parsed.problem;
  ASSERT_GT(parsed.entries.size(), 300u);

  BuiltCountryFile dxcc = BuildCountryFile(parsed.entries, false, scpCalls, kLoggerCountryLimits);
  BuiltCountryFile cqww = BuildCountryFile(parsed.entries, true, scpCalls, kCheckerCountryLimits);
  for (const BuiltCountryFile* b : {&dxcc, &cqww}) {
    EXPECT_LE(b->countries, kLoggerCountryLimits.maxCountries);
    EXPECT_EQ(b->countriesLeftOut, 0);
    EXPECT_GT(b->wholeCalls, 0);
  }
  EXPECT_LE(dxcc.prefixEntries(), kLoggerCountryLimits.maxPrefixEntries);
  EXPECT_LE(cqww.prefixEntries(), kCheckerCountryLimits.maxPrefixEntries);
  std::cout << "DXCC.CTY: " << dxcc.countries << " countries, " << dxcc.prefixes << " prefixes ("
            << dxcc.prefixesDropped << " covered by shorter ones), " << dxcc.wholeCalls << " of "
            << dxcc.wholeCallsNeeded << " whole calls\n";
  std::cout << "CQWW.CTY: " << cqww.countries << " countries, " << cqww.prefixes << " prefixes, " << cqww.wholeCalls
            << " of " << cqww.wholeCallsNeeded << " whole calls\n";

  Loaded d = LoadBuilt(dxcc, kLoggerCountryLimits);
  Loaded q = LoadBuilt(cqww, kCheckerCountryLimits);
  struct Case {
    std::string call, entity;
  } cases[] = {
      {"RA9AA", "Asiatic Russia"},   {"RC0AA", "Asiatic Russia"}, {"UA3ABC", "European Russia"},
      {"KC4ABC", "United States of America"},   {"UA2FZ", "Kaliningrad"},   {"RK2ABC", "European Russia"},
      {"FT4JA", "Juan de Nova, Europa"}, {"KL7AA", "Alaska"},    {"EA8/DL1ABC", "Canary Islands"},
      {"3D2RRR", "Rotuma Island"},   {"4U1ITU", "ITU HQ"},       {"4U1UN", "United Nations HQ"},
      {"DL1ABC", "Fed. Rep. of Germany"}, {"W1AW", "United States of America"},
  };
  Reference reference(parsed.entries, false);
  for (const Case& c : cases) {
    EXPECT_EQ(reference.nameOf(c.call), c.entity) << c.call << " (CTY.DAT itself)";
    EXPECT_EQ(d.nameOf(c.call), c.entity) << c.call << " in DXCC.CTY";
    EXPECT_EQ(q.nameOf(c.call), c.entity) << c.call << " in CQWW.CTY";
  }

  if (scpCalls.empty()) return;
  // The public call list: how many calls get another entity than CTY.DAT
  // gives, with the files as built and with no whole calls at all.
  BuiltCountryFile noWhole = BuildCountryFile(parsed.entries, false, {}, {600, 0});
  Loaded n = LoadBuilt(noWhole, kLoggerCountryLimits);
  int differ = 0, differWithoutWholeCalls = 0;
  for (const std::string& call : scpCalls) {
    std::string expected = reference.nameOf(call);
    differ += d.nameOf(call) != expected;
    differWithoutWholeCalls += n.nameOf(call) != expected;
  }
  std::cout << scpCalls.size() << " calls of MASTER.SCP: " << differ << " get another entity from DXCC.CTY, "
            << differWithoutWholeCalls << " without whole calls\n";
  EXPECT_LT(differ, differWithoutWholeCalls);
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace checker
