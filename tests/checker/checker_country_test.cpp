#include "checker/checker_country.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/checker_files.h"
#include "checker/loader/contest_loader.h"
#include "tests/checker/checker_world.h"

namespace checker {
namespace {

using testing_support::CheckerWorld;

const char* kCountries =
    "# two countries\r\n"
    "Zoneland:   14:  28:  EU:   50.00:   -10.00:    -1.0:  QA:\r\n"
    "    QA=QB;\r\n"
    "Farland:     5:   8:  NA:   40.00:    80.00:     5.0:  G:\r\n"
    "    G=M=2E;\r\n";

std::string Header(int type, const std::string& call = "QA4XYZ", const std::string& word8 = "") {
  std::vector<std::string> h(12, std::string(53, ' ') + "^");
  h[0] = std::to_string(type);
  h[0].resize(54, ' ');
  h[1] = call;
  h[1].resize(54, ' ');
  h[7] = word8;
  h[7].resize(54, ' ');
  return CheckerWorld::Lines(h);
}

void Load(CheckerWorld& w, const std::string& bytes) {
  w.write("LOG.ALL", bytes);
  w.state.files = BuildCheckerFileSet("LOG");
  w.state.log.loaded = false;
  LoadContestFile(w.state);
}

TEST(CheckerCountryFile, CountryFileByContestType) {
  struct Case {
    int type;
    std::string word8;
    std::string file;  // "" when nothing is loaded
  };
  for (const Case& c : {Case{19, "", "DXCC.CTY"}, Case{20, "", "ZQA.CTY"}, Case{2, "", "CQWW.CTY"},
                        Case{2, "J", "DXCC.CTY"}, Case{15, "", "BERU.CTY"}, Case{9, "WAE", "WAE.CTY"},
                        Case{9, "FOC", "DXCC.CTY"}, Case{6, "", ""}, Case{1, "", ""}, Case{12, "", ""}}) {
    CheckerWorld w;
    for (const char* name : {"DXCC.CTY", "ZQA.CTY", "CQWW.CTY", "BERU.CTY", "WAE.CTY"}) w.write(name, kCountries);
    Load(w, Header(c.type, "QA4XYZ", c.word8));
    EXPECT_EQ(w.state.countries.fileName, c.file) << c.type << c.word8;
    EXPECT_EQ(w.state.countries.countryDataPresent, !c.file.empty()) << c.type << c.word8;
    if (!c.file.empty()) {
      EXPECT_EQ(w.state.countries.countryCount(), 2) << c.type;
      EXPECT_EQ(w.state.countries.prefixCount(), 5) << c.type;
    }
  }
}

TEST(CheckerCountryFile, OwnStationAndCountryData) {
  CheckerWorld w;
  w.write("DXCC.CTY", kCountries);
  Load(w, Header(19, "QB9ZZ"));
  const LoadedLog& log = w.state.log;
  EXPECT_EQ(log.ownCountry, 1);
  EXPECT_EQ(log.ownPrefix, "QA   ");
  EXPECT_FALSE(log.ukStation);
  EXPECT_EQ(log.current.name, "Zoneland");
  EXPECT_EQ(log.current.continent, "EU");
  EXPECT_EQ(log.current.ituZone, "28");
  EXPECT_EQ(log.current.cqZone, "14");

  CheckerWorld g;
  g.write("DXCC.CTY", kCountries);
  Load(g, Header(19, "M0ABC"));
  EXPECT_EQ(g.state.log.ownCountry, 2);
  EXPECT_TRUE(g.state.log.ukStation);
}

TEST(CheckerCountryFile, ZonesStayForTypes4And10) {
  CheckerWorld w;
  w.write("DXCC.CTY", kCountries);
  Load(w, Header(19));
  w.state.log.header.contestType = kTypeAreaCountryContest;
  w.state.log.current.ituZone = "kept";
  ParseCheckerCountryEntry(w.state.log, w.state.countries, 2);
  EXPECT_EQ(w.state.log.current.name, "Farland");
  EXPECT_EQ(w.state.log.current.ituZone, "kept");
  ParseCheckerCountryEntry(w.state.log, w.state.countries, 0);
  ParseCheckerCountryEntry(w.state.log, w.state.countries, 999);
  EXPECT_EQ(w.state.log.current.name, "Farland");
}

TEST(CheckerCountryFile, ReadOnceARun) {
  CheckerWorld w;
  w.write("DXCC.CTY", kCountries);
  Load(w, Header(19));
  w.write("DXCC.CTY", "Other:1:1:EU:0:0:0:QZ:\r\n QZ;\r\n");
  Load(w, Header(19));
  EXPECT_EQ(w.state.countries.prefixCount(), 5);
}

TEST(CheckerCountryFile, MissingOrUnsafeFileLeavesNoCountryData) {
  for (std::string word8 : {"NOSUCH", "../DXCC", "A.B"}) {
    CheckerWorld w;
    w.write("DXCC.CTY", kCountries);
    std::string shown;
    w.onPause = [&](int64_t ms) {
      if (ms == 3000) shown = w.seenRow(6).substr(30);
    };
    Load(w, Header(10, "QA4XYZ", word8));
    EXPECT_FALSE(w.state.countries.countryDataPresent) << word8;
    EXPECT_EQ(w.state.countries.prefixCount(), 0) << word8;
    EXPECT_EQ(shown, word8 + ".CTY cannot be read - no country data") << word8;
    EXPECT_EQ(w.state.log.qsoCount, 0);
  }
}

TEST(CheckerCountryFile, FaultyEntryIsReportedAndDropped) {
  CheckerWorld w;
  w.write("DXCC.CTY", std::string("Broken: 1: 2;\r\n") + kCountries);
  std::vector<std::string> shown;
  w.onPause = [&](int64_t ms) {
    if (ms == 8000) shown.push_back(w.seenRow(6).substr(30));
  };
  Load(w, Header(19, "M0ABC"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Error in CTY file at line 1");
  EXPECT_EQ(w.state.log.ownCountry, 3);  // the faulty entry keeps its number
}

TEST(CheckerCountryFile, PrefixLimit) {
  CheckerWorld w;
  std::string prefixes;
  for (int i = 0; i < kCheckerMaxPrefixes + 1; ++i) prefixes += (i ? "=" : "") + ("Q" + std::to_string(i));
  w.write("DXCC.CTY", "Big: 1: 1: EU: 0: 0: 0: Q:\r\n" + prefixes + ";\r\n");
  std::vector<std::string> limits;
  w.onPause = [&](int64_t) {
    std::string row = w.seenRow(25);
    if (!row.empty() && (limits.empty() || limits.back() != row)) limits.push_back(row);
  };
  Load(w, Header(19));
  EXPECT_EQ(w.state.countries.prefixCount(), kCheckerMaxPrefixes);
  ASSERT_FALSE(limits.empty());
  EXPECT_EQ(limits.front(), "Prefix Limit 8000 exceeded");
}

TEST(CheckerCountryFile, WaeAndPaccFlags) {
  CheckerWorld w;
  w.write("WAE.CTY", kCountries);
  Load(w, Header(9, "QA4XYZ", "WAE"));
  EXPECT_TRUE(w.state.log.flags.has(ContestKind::WAE));
  CheckerWorld p;
  p.write("PACC.CTY", kCountries);
  Load(p, Header(10, "QA4XYZ", "PACC"));
  EXPECT_TRUE(p.state.log.flags.has(ContestKind::PACC));
  EXPECT_FALSE(p.state.log.flags.has(ContestKind::WAE));
}

}  // namespace
}  // namespace checker
