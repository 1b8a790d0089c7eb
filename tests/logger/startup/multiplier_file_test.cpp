#include "refdata/multiplier_file.h"

#include <gtest/gtest.h>

#include <string>

#include "console/program_end.h"
#include "refdata/province_lookup.h"
#include "tests/logger/support/refdata_world.h"
#include "logger/startup/reference_loaders.h"
#include "logger/shared_names.h"

namespace {

using refdata::ParseMultiplierFile;
using testing_support::RefDataWorld;

TEST(MultiplierFile, FirstEntryFixesTheCodeWidth) {
  auto c = ParseMultiplierFile("# comment\n$ note\nAN=Antwerpen\nBRU=Brussel\nL=Limburg\n\nLONGER=x\n");
  ASSERT_EQ(c.corruptEntry, 0);
  const refdata::ProvinceTable& t = c.table;
  EXPECT_EQ(t.provinceCount, 5);
  EXPECT_EQ(t.provinceCodeLength, 2);
  EXPECT_EQ(t.provinceEntries[1], "000000AN");
  EXPECT_EQ(t.provinceNames[1], "Antwerpen");
  // Later lines are cut at the first entry's column, whatever they hold there.
  EXPECT_EQ(t.provinceEntries[2], "000000BR");
  EXPECT_EQ(t.provinceNames[2], "=Brussel");
  EXPECT_EQ(t.provinceEntries[3], "000000L=");
  EXPECT_EQ(t.provinceNames[3], "imburg");
  EXPECT_EQ(t.provinceEntries[4], "000000  ");  // an empty line is an entry too
  EXPECT_EQ(t.provinceNames[4], "");
  EXPECT_EQ(t.provinceEntries[5], "000000LO");
  EXPECT_EQ(t.provinceNames[5], "GER=x");
}

TEST(MultiplierFile, SingleEntryAndLongName) {
  auto c = ParseMultiplierFile("XYZ=" + std::string(40, 'n') + "\n");
  EXPECT_EQ(c.table.provinceCount, 1);
  EXPECT_EQ(c.table.provinceCodeLength, 3);
  EXPECT_EQ(c.table.provinceNames[1], std::string(28, 'n'));
}

TEST(MultiplierFile, AtMost99Entries) {
  std::string text;
  for (int i = 0; i < 105; ++i) text += "P" + std::to_string(i % 10) + "=Province " + std::to_string(i + 1) + "\n";
  auto c = ParseMultiplierFile(text);
  EXPECT_EQ(c.table.provinceCount, 99);
  EXPECT_EQ(c.table.provinceNames[99], "Province 99");
}

TEST(MultiplierFile, FirstEntryWithoutEqualsIsCorrupt) {
  EXPECT_EQ(ParseMultiplierFile("# fine\nAntwerpen\nBR=Brussel\n").corruptEntry, 1);
  EXPECT_EQ(ParseMultiplierFile("\nAN=Antwerpen\n").corruptEntry, 1);
}

TEST(MultiplierFile, LoadsTheShippedLayoutOnce) {
  RefDataWorld w;
  w.copyFixture("ZQA.MLT", "ZQA.MLT");
  logger::LoadMultiplierFile(w.state);
  const refdata::ProvinceTable& t = w.state.provinceTable;
  EXPECT_TRUE(t.loaded);
  EXPECT_EQ(t.provinceCount, 11);
  EXPECT_EQ(t.provinceCodeLength, 2);
  EXPECT_EQ(t.abbreviation(9), "OV");
  EXPECT_EQ(w.world.text(6, 48, 20), "Reading ZQA.MLT File");
  EXPECT_EQ(w.world.clock.totalSleptMs(), 2050);
  w.write("ZQA.MLT", "XX=Changed\n");
  logger::LoadMultiplierFile(w.state);
  EXPECT_EQ(w.state.provinceTable.provinceCount, 11);
  EXPECT_EQ(w.world.clock.totalSleptMs(), 2050);
}

TEST(MultiplierFile, MissingFileEndsTheProgram) {
  RefDataWorld w;
  EXPECT_THROW(logger::LoadMultiplierFile(w.state), console::ProgramEnd);
  EXPECT_EQ(w.row(25), " The multiplier file, ZQA.MLT, is missing");
  EXPECT_EQ(w.world.clock.totalSleptMs(), 3000);
}

TEST(MultiplierFile, CorruptFileEndsTheProgram) {
  RefDataWorld w;
  w.write("ZQA.MLT", "# provinces\nAntwerpen\n");
  EXPECT_THROW(logger::LoadMultiplierFile(w.state), console::ProgramEnd);
  EXPECT_EQ(w.row(25), " The multiplier file ZQA.MLT is corrupt at line 1");
  EXPECT_TRUE(w.paused(5000, " The multiplier file ZQA.MLT is corrupt at line 1"));
  EXPECT_FALSE(w.state.provinceTable.loaded);
}

TEST(ProvinceLookup, AbbreviationsOfTheTable) {
  RefDataWorld w;
  w.copyFixture("ZQA.MLT", "ZQA.MLT");
  logger::LoadMultiplierFile(w.state);
  struct Case {
    int kind;
    std::string text;
    int found;
    std::string name, code;
  } cases[] = {
      {1, "AN", 1, "Antwerpen", std::string(1, char(41))},
      {1, "ANTWERP", 1, "Antwerpen", std::string(1, char(41))},
      {1, "OV", 1, "Oost-Vlaanderen", std::string(1, char(49))},
      {1, "WV ", 1, "West-Vlaanderen", std::string(1, char(51))},
      {1, "A", 0, "", "-"},
      {1, "ZZ", 0, "", "-"},
      {3, "ZZ", 99, "", "( "},
      {3, "12", 0, "", "-"},
      {3, "an", 0, "", "-"},
  };
  for (const Case& c : cases) {
    std::string name = "old", code = "-";
    int found = -1;
    refdata::LookupProvince(w.state.provinceTable, c.kind, c.text, name, code, found);
    EXPECT_EQ(found, c.found) << c.text;
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(code, c.code) << c.text;
  }
}

TEST(ProvinceLookup, OnlyTheLoadedProvincesAreSearched) {
  refdata::ProvinceTable t = ParseMultiplierFile("AN=Antwerpen\nBR=Brussel\n").table;
  t.provinceCount = 1;
  std::string name, code;
  int found = -1;
  refdata::LookupProvince(t, 1, "BR", name, code, found);
  EXPECT_EQ(found, 0);
  EXPECT_TRUE(refdata::SetProvinceBandFlag(t, 1, 6));
  EXPECT_EQ(t.provinceEntries[1], "000001AN");
  EXPECT_FALSE(refdata::SetProvinceBandFlag(t, 2, 1));
  EXPECT_FALSE(refdata::SetProvinceBandFlag(t, 0, 1));
  EXPECT_FALSE(refdata::SetProvinceBandFlag(t, 1, 0));
}

}  // namespace
