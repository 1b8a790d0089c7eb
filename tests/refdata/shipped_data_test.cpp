// The reference files shipped in data/ for the logger and the demo: they must
// load cleanly and hold what the scoring relies on.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "refdata/country_file.h"
#include "refdata/country_lookup.h"
#include "refdata/multiplier_file.h"
#include "refdata/province_lookup.h"
#include "platform/files.h"

namespace {

refdata::CountryFileContents LoadShipped(const std::string& name) {
  std::optional<std::string> text = platform::ReadWholeFile(std::string(QMT_SOURCE_DIR) + "/data/" + name);
  EXPECT_TRUE(text.has_value()) << name;
  refdata::CountryFileContents c = refdata::ParseCountryFile(text.value_or(""));
  for (const refdata::CountryFileNotice& n : c.notices) {
    EXPECT_EQ(n.kind, refdata::CountryFileNoticeKind::kProgress) << name << " value " << n.value;
  }
  return c;
}

// The primary prefixes that score as EU members.
const char* const kEuMembers[] = {"5B", "9H", "CT", "CT3", "CU", "DL", "EA", "EA6", "EA8", "EI", "ES", "F",
                                  "FG", "FM", "FR", "FY", "G",  "GD", "GI", "GJ",  "GM", "GU", "GW", "HA",
                                  "I",  "IS", "LX", "LY", "LZ", "OE", "OH", "OH0", "OJ0", "OK", "OM", "OZ",
                                  "PA", "S5", "SM", "SP", "SV", "SV/a", "SV5", "SV9", "TK", "YL", "YO"};

std::string PrimaryPrefix(const refdata::CountryTable& t, int country) {
  return refdata::SplitCountryEntry(t.entry(country)).prefix;
}

TEST(ShippedData, DxccFileLoadsAndFindsCountries) {
  refdata::CountryFileContents c = LoadShipped("DXCC.CTY");
  EXPECT_GT(c.countries.count, 300);
  for (const char* eu : kEuMembers) {
    bool found = false;
    for (int i = 1; i <= c.countries.count && !found; ++i) found = PrimaryPrefix(c.countries, i) == eu;
    EXPECT_TRUE(found) << eu;
  }
  struct Case {
    std::string call, prefix;
  } cases[] = {
      {"ON4ABC", "ON"},   {"OT1A", "ON"},      {"DL1ABC", "DL"},   {"DL1ABC/EA8", "EA8"}, {"EA6XX", "EA6"},
      {"W1AW", "K"},      {"KG4AB", "KG4"},    {"KG4ABC", "K"},    {"KH6ABC/P", "KH6"},   {"JA1ABC", "JA"},
      {"SV2ASP/A", "SV/a"}, {"SV1ABC", "SV"},  {"4U1ITU", "4U1I"}, {"RI1FJA", "R1FJ"},      {"UA9ABC", "UA9"},
      {"RA3ABC", "UA"},   {"GM4ABC", "GM"},    {"2E0ABC", "G"},    {"VK9NS", "VK9N"},     {"PY0FF", "PY0F"},
      // Built from CTY.DAT: Asiatic Russia, US calls beginning KC4, Kaliningrad
      // only for ?2F and ?2K, the French islands, whole calls of entities
      // without a prefix, and a whole call that is no prefix.
      {"RA9AA", "UA9"},   {"RC0AA", "UA9"},    {"KC4ABC", "K"},    {"UA2FZ", "UA2"},      {"RK2ABC", "UA"},
      {"FT4JA", "FT/j"},  {"KL7AA", "KL"},     {"3D2RRR", "3D2/r"}, {"4U1UN", "4U1U"},    {"SV2ASP/A", "SV/a"},
  };
  for (const Case& k : cases) {
    refdata::CallCountry found = refdata::LookupCallCountry(c.prefixes, k.call, 19);
    EXPECT_EQ(PrimaryPrefix(c.countries, found.country), k.prefix) << k.call;
  }
}

TEST(ShippedData, ZqaFileHoldsTheEuMembersThenTheBelgianPrefixes) {
  refdata::CountryFileContents c = LoadShipped("ZQA.CTY");
  for (int i = 0; i < 47; ++i) EXPECT_EQ(PrimaryPrefix(c.countries, i + 1), kEuMembers[i]) << i + 1;
  ASSERT_GT(c.countries.count, 47);
  for (int i = 48; i <= c.countries.count; ++i) {
    std::string p = PrimaryPrefix(c.countries, i);
    EXPECT_TRUE(p >= "ON" && p < "OU") << i << " " << p;
  }
  EXPECT_EQ(PrimaryPrefix(c.countries, refdata::LookupCallCountry(c.prefixes, "ON4ABC", 20).country), "ON4");
  EXPECT_EQ(PrimaryPrefix(c.countries, refdata::LookupCallCountry(c.prefixes, "OT1A", 20).country), "OT1");
  EXPECT_EQ(PrimaryPrefix(c.countries, refdata::LookupCallCountry(c.prefixes, "DL1ABC/EA8", 20).country), "EA8");
  EXPECT_EQ(refdata::LookupCallCountry(c.prefixes, "W1AW", 20).country, 0);
}

TEST(ShippedData, MultiplierFileHoldsTheProvinces) {
  std::optional<std::string> text = platform::ReadWholeFile(std::string(QMT_SOURCE_DIR) + "/data/ZQA.MLT");
  ASSERT_TRUE(text.has_value());
  refdata::MultiplierFileContents m = refdata::ParseMultiplierFile(*text);
  ASSERT_EQ(m.corruptEntry, 0);
  EXPECT_EQ(m.table.provinceCount, 11);
  EXPECT_EQ(m.table.provinceCodeLength, 2);
  for (const char* code : {"AN", "BR", "BW", "HT", "LB", "LG", "LX", "NM", "OV", "VB", "WV"}) {
    std::string name, found;
    int ok = 0;
    refdata::LookupProvince(m.table, 1, code, name, found, ok);
    EXPECT_EQ(ok, 1) << code;
    EXPECT_FALSE(name.empty()) << code;
  }
}

}  // namespace
