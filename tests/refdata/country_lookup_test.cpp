/*
 * Checks how a call sign is turned into a country number by searching the sorted prefix table. The
 * fixture parses one shared test file before each test. LookupCountry is tested as the bare
 * search, with its entry count and its whole-text mode, and LookupCallCountry as the form that
 * first deals with the parts around a "/". The last test builds the band flags from the country
 * table of the same file. Country number 0 means that no country was found.
 */
#include "refdata/country_lookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "refdata/country_band_flags.h"
#include "refdata/country_file.h"
#include "platform/files.h"

namespace {

using refdata::kWholeTextOnly;
using refdata::LookupCountry;

// Country numbers of LOOKUP.CTY.
enum : int { kUsa = 1, kHawaii, kGuantanamo, kBelgium, kGermany, kCanaries, kSpain, kSwitzerland, kLiechtenstein,
             // The numbers run on from 1, which makes kItuHq 10. The names must keep the order of
             // the entries in the file, or every later expectation shifts.
             kItuHq, kNetherlands, kEngland, kScotland };

class CountryLookupTest : public ::testing::Test {
 protected:
  // Runs anew for each test, so none sees tables changed by another. A failed ASSERT here keeps
  // the test body from running on empty tables.
  void SetUp() override {
    std::optional<std::string> text = platform::ReadWholeFile(std::string(QMT_TEST_DATA) + "/refdata/LOOKUP.CTY");
    ASSERT_TRUE(text.has_value());
    refdata::CountryFileContents c = refdata::ParseCountryFile(*text);
    // A dropped or faulty entry would show up here first, rather than as a wrong country in some
    // later test.
    ASSERT_TRUE(c.notices.empty());
    countries = std::move(c.countries);
    prefixes = std::move(c.prefixes);
  }
  refdata::CountryTable countries;
  refdata::PrefixTable prefixes;
};

// KH6ABC fits both K and KH6, and the longer one wins. The exact result is 1 only if the whole
// call is itself an entry. An entry longer than the call does not count: 4U1IT finds nothing
// although 4U1ITU is in the table.
TEST_F(CountryLookupTest, LongestPrefix) {
  struct Case {
    std::string call;
    int country, exact;
  } cases[] = {
      {"KH6ABC", kHawaii, 0},   {"KH6", kHawaii, 1},        {"KH7ABC", kUsa, 0},     {"K", kUsa, 1},
      {"W1AW", kUsa, 0},        {"AA1A", kUsa, 0},          {"ON4ABC", kBelgium, 0}, {"EA8ABC", kCanaries, 0},
      {"EA5ABC", kSpain, 0},    {"HB0ABC", kLiechtenstein, 0}, {"HB9ABC", kSwitzerland, 0},
      {"4U1ITU", kItuHq, 1},    {"4U1IT", 0, 0},            {"GM4ABC", kScotland, 0}, {"MM0ABC", kScotland, 0},
      {"M0ABC", kEngland, 0},   {"G4ABC", kEngland, 0},     {"XX1ABC", 0, 0},
      // KG4 and two letters is Guantanamo; every other KG4 call is looked up
      // without its "G".
      {"KG4AB", kGuantanamo, 0}, {"KG4ABC", kUsa, 0},       {"KG4", kUsa, 0},
  };
  for (const Case& c : cases) {
    int country = -1, exact = 0;
    std::string call = c.call;
    LookupCountry(prefixes, call, country, exact, prefixes.prefixCount());
    EXPECT_EQ(country, c.country) << c.call;
    EXPECT_EQ(exact, c.exact) << c.call;
    EXPECT_EQ(call, c.call);
  }
}

// The exact argument works both ways: kWholeTextOnly going in asks for whole entries only, and 0
// or 1 comes back in its place. It must be set again before each lookup, which is why it is
// declared inside the loop.
TEST_F(CountryLookupTest, WholeTextOnly) {
  struct Case {
    std::string call;
    int country, exact;
  } cases[] = {
      {"4U1ITU", kItuHq, 1}, {"KH6ABC", 0, 0}, {"KH6", kHawaii, 1}, {"K", kUsa, 1}, {"ON", kBelgium, 1}, {"ON4", 0, 0},
  };
  for (const Case& c : cases) {
    int country = -1, exact = kWholeTextOnly;
    LookupCountry(prefixes, c.call, country, exact, prefixes.prefixCount());
    EXPECT_EQ(country, c.country) << c.call;
    EXPECT_EQ(exact, c.exact) << c.call;
  }
}

// With nothing to search for or in, the function returns without writing, so callers must set both
// results beforehand. The last lookup passes a filled table with a count of 0, which has the same
// effect.
TEST_F(CountryLookupTest, EmptyCallOrTableLeavesResultsAsTheyWere) {
  int country = 42, exact = kWholeTextOnly;
  LookupCountry(prefixes, "", country, exact, prefixes.prefixCount());
  EXPECT_EQ(country, 42);
  EXPECT_EQ(exact, kWholeTextOnly);
  LookupCountry(refdata::PrefixTable{}, "DL1ABC", country, exact, 0);
  EXPECT_EQ(country, 42);
  LookupCountry(prefixes, "DL1ABC", country, exact, 0);
  EXPECT_EQ(country, 42);
}

TEST_F(CountryLookupTest, OnlyTheCountedEntriesTakePart) {
  // The sorted table starts 2E, 2M, 4U1ITU, 4U1WRC, AA ...: with three
  // entries counted, 4U1ITU is found and DA1ABC has no country.
  int country = -1, exact = 0;
  LookupCountry(prefixes, "DA1ABC", country, exact, 3);
  EXPECT_EQ(country, 0);
  // 4U1ITU is the last of the three counted entries, so the upper end of the search range is
  // included.
  LookupCountry(prefixes, "4U1ITU", country, exact, 3);
  EXPECT_EQ(country, kItuHq);
  // 4U1WRC is the fourth entry, one past the count, and so has no country although it is in the
  // table.
  LookupCountry(prefixes, "4U1WRC", country, exact, 3);
  EXPECT_EQ(country, 0);
}

// A country prefix on either side of the "/" decides: DL1ABC/EA8 counts as the Canaries. Endings
// such as /P and /MM must go first; MM read as a prefix would put G4ABC/MM in Scotland. Unlike
// LookupCountry, an empty call gives 0 and 0 here.
TEST_F(CountryLookupTest, CallWithPortableForms) {
  struct Case {
    std::string call;
    int country, exact;
  } cases[] = {
      {"DL1ABC", kGermany, 0},        {"DL1ABC/EA8", kCanaries, 0}, {"DL1ABC/P", kGermany, 0},
      {"DL1ABC/P/M", kGermany, 0},     {"KH6ABC/P", kHawaii, 0},     {"PA/DL1ABC", kNetherlands, 0},
      {"DL1ABC/HB0", kLiechtenstein, 0}, {"ON4ABC/5", kBelgium, 0},  {"G4ABC/MM", kEngland, 0},
      {"W1AW/KH6", kHawaii, 0},        {"/W1AW/", kUsa, 0},          {"4U1ITU", kItuHq, 1},
      {"KG4AB", kGuantanamo, 0},       {"KG4ABC", kUsa, 0},          {"XX1ABC", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refdata::LookupCallCountry(prefixes, c.call, 19), (refdata::CallCountry{c.country, c.exact})) << c.call;
  }
}

// AB is listed under both countries. AB1X must give 1, while AC1X shows that the second country
// can still be found by a prefix of its own.
TEST_F(CountryLookupTest, PrefixOfTwoCountriesFindsTheFirstInTheFile) {
  refdata::CountryFileContents c = refdata::ParseCountryFile(
      "First:14:27:EU:50:-4:-1:AA:\n  AA=AB;\nSecond:14:27:EU:50:-4:-1:AB:\n  AB=AC;\n");
  EXPECT_EQ(refdata::LookupCallCountry(c.prefixes, "AB1X", 19).country, 1);
  EXPECT_EQ(refdata::LookupCallCountry(c.prefixes, "AC1X", 19).country, 2);
}

// The two long texts differ only in their 14th character, and the one looked up is the second. The
// search must compare whole texts and not stop at its neighbour; ABC alone would not do in
// whole-text mode.
TEST_F(CountryLookupTest, PrefixesLongerThanTheSortWidthStillMatch) {
  refdata::CountryFileContents c =
      refdata::ParseCountryFile("One:1:1:EU:0:0:0:ABC:\n  ABCDEFGHIJKLMN=ABCDEFGHIJKLMX=ABC;\n");
  int country = -1, exact = kWholeTextOnly;
  LookupCountry(c.prefixes, "ABCDEFGHIJKLMX", country, exact, c.prefixes.prefixCount());
  EXPECT_EQ(country, 1);
  EXPECT_EQ(exact, 1);
}

TEST_F(CountryLookupTest, BandFlagsCarryContinentAndRightAlignedPrefix) {
  refdata::CountryBandFlags flags;
  refdata::BuildCountryBandFlags(countries, flags);
  // One more entry than there are countries, so that a country number serves directly as the
  // index.
  ASSERT_EQ(static_cast<int>(flags.entries.size()), countries.count + 1);
  // Six band digits, two letters of continent, then the prefix set to the right in five places.
  EXPECT_EQ(flags.entry(kBelgium), "000000EU   ON");
  EXPECT_EQ(flags.entry(kItuHq), "000000EU 4U1I");
  EXPECT_EQ(flags.entry(kHawaii), "000000OC  KH6");
  // Band 3 sets the third digit, counted from 1, and leaves the rest of the entry alone.
  EXPECT_TRUE(refdata::SetCountryBandFlag(flags, kBelgium, 3));
  EXPECT_EQ(flags.entry(kBelgium), "001000EU   ON");
  // Numbers outside the table and a band beyond the six digits are refused with false: country
  // count + 1, country 0 and band 7.
  EXPECT_FALSE(refdata::SetCountryBandFlag(flags, countries.count + 1, 1));
  EXPECT_FALSE(refdata::SetCountryBandFlag(flags, 0, 1));
  EXPECT_FALSE(refdata::SetCountryBandFlag(flags, kBelgium, 7));
}

}  // namespace
