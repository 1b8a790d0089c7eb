#include "logger/startup/country_file_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "console/program_end.h"
#include "refdata/country_lookup.h"
#include "tests/logger/support/refdata_world.h"
#include "logger/shared_names.h"

namespace {

using testing_support::RefDataWorld;

std::string Entry(const std::string& name, const std::string& prefixes) {
  return name + ":  14:  27:  EU:  50.70:  -4.50:  -1.0:  X:\n    " + prefixes + ";\n";
}

TEST(CountryFileLoader, FileNameFollowsTheContestType) {
  EXPECT_EQ(logger::CountryFileNameFor(19, "ZQA2024"), "DXCC.CTY");
  EXPECT_EQ(logger::CountryFileNameFor(20, "ZQA2024"), "ZQA.CTY");
  EXPECT_EQ(logger::CountryFileNameFor(21, "ZQA2024"), "ZQA2024.CTY");
  EXPECT_EQ(logger::CountryFileNameFor(22, "../x"), "");
  EXPECT_EQ(logger::CountryFileNameFor(5, "ZQA2024"), "");
}

TEST(CountryFileLoader, LoadsTheTablesAndShowsTheCounts) {
  RefDataWorld w;
  w.copyFixture("LOOKUP.CTY", "dxcc.cty");  // found whatever its case on disk
  w.state.countryFileName = "DXCC.CTY";
  logger::LoadCountryFile(w.state);
  EXPECT_EQ(w.state.countryTable.count, 13);
  EXPECT_EQ(w.state.prefixTable.prefixCount(), 51);
  EXPECT_EQ(refdata::LookupCallCountry(w.state.prefixTable, "ON4ABC", 19).country, 4);
  EXPECT_EQ(w.world.text(6, 48, 21), "Reading DXCC.CTY file");
  EXPECT_EQ(w.world.text(7, 70, 4), " 13 ");
  EXPECT_EQ(w.world.text(8, 70, 4), " 51 ");
  EXPECT_EQ(w.world.clock.totalSleptMs(), 1000 + 1000 + 50);
}

TEST(CountryFileLoader, MissingFileEndsTheProgram) {
  RefDataWorld w;
  w.state.countryFileName = "ZQA.CTY";
  try {
    logger::LoadCountryFile(w.state);
    FAIL() << "the load went on without its file";
  } catch (const console::ProgramEnd& end) {
    EXPECT_NE(end.exitCode, 0);
  }
  EXPECT_EQ(w.row(12), " The Country/Prefix reference file ZQA.CTY is missing");
  EXPECT_EQ(w.world.clock.totalSleptMs(), 5000);
}

TEST(CountryFileLoader, FaultyEntryIsReportedAndLoadingGoesOn) {
  RefDataWorld w;
  w.write("DXCC.CTY", Entry("First", "AA") + "Broken: 14: 27:\n    BB;\n" + Entry("Third", "CC"));
  w.state.countryFileName = "DXCC.CTY";
  logger::LoadCountryFile(w.state);
  EXPECT_TRUE(w.paused(8000, " Error in CTY file at line 4"));
  EXPECT_EQ(w.world.tones.calls.size(), 1u);
  EXPECT_EQ(w.state.countryTable.count, 3);
  EXPECT_EQ(refdata::LookupCallCountry(w.state.prefixTable, "CC1X", 19).country, 3);
  EXPECT_EQ(refdata::LookupCallCountry(w.state.prefixTable, "BB1X", 19).country, 0);
  EXPECT_EQ(w.row(25), "");
}

TEST(CountryFileLoader, PrefixLimit) {
  RefDataWorld w;
  std::string text;
  for (int c = 0; c < 40; ++c) {
    std::string list;
    for (int p = 0; p < 100; ++p) list += (p ? "=" : "") + std::string("P") + std::to_string(c * 100 + p);
    text += Entry("Country " + std::to_string(c + 1), list);
  }
  text += Entry("Country 41", "Z1");
  w.write("DXCC.CTY", text);
  w.state.countryFileName = "DXCC.CTY";
  logger::LoadCountryFile(w.state);
  EXPECT_EQ(w.state.prefixTable.prefixCount(), 4000);
  EXPECT_EQ(w.row(25), " Prefix Limit4000exceeded");
  // The prefix over the limit took the place of the last one.
  EXPECT_EQ(refdata::LookupCallCountry(w.state.prefixTable, "Z1", 19).country, 41);
  int country = -1, exact = refdata::kWholeTextOnly;
  refdata::LookupCountry(w.state.prefixTable, "P3999", country, exact, w.state.prefixTable.prefixCount());
  EXPECT_EQ(country, 0);
  EXPECT_EQ(refdata::LookupCallCountry(w.state.prefixTable, "P3998", 19).country, 40);
  EXPECT_EQ(w.world.text(7, 70, 4), " 41 ");
}

}  // namespace
