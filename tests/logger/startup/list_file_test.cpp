#include "refdata/list_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/logger/support/refdata_world.h"
#include "logger/startup/reference_loaders.h"
#include "logger/shared_names.h"

namespace {

using refdata::ListEntryOfLine;
using testing_support::RefDataWorld;

TEST(ListFile, LineRules) {
  struct Case {
    std::string line;
    std::optional<std::string> entry;
  } cases[] = {
      {"ON4AAA 1234 Antwerpen", "ON4AAA      1234 Antwerpen      "},
      {"on5bbb\t2345 Brussel", "ON5BBB      2345 Brussel        "},
      {"\t  OT1CCC    3456,  Hasselt   ", "OT1CCC      3456,  Hasselt      "},
      {"ABCDEFGHIJKL x", "ABCDEFGHIJKLx                   "},
      {"K 12345678901234567890123", "K           12345678901234567890"},
      {"ABCDEFGHIJKLM toolong", std::nullopt},
      {"NOINFO", std::nullopt},
      {"NOINFO    ", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ListEntryOfLine(c.line), c.entry) << c.line;
}

TEST(ListFile, LoadsAndFindsByNormalisedCall) {
  RefDataWorld w;
  w.copyFixture("CLUB.LST", "CLUB.LST");
  ASSERT_TRUE(logger::LoadListFile(w.state, "club"));
  const refdata::ListTable& t = w.state.listTable;
  EXPECT_TRUE(t.loaded);
  EXPECT_EQ(t.count, 5);
  EXPECT_EQ(w.state.tk.settings.listFileName, "CLUB");
  EXPECT_TRUE(w.paused(1500, "    Loading CLUB.LST          5"));
  w.world.show();
  EXPECT_EQ(w.row(25), "");
  EXPECT_EQ(refdata::FindListInfo(t, "ON4AAA"), "1234 Antwerpen      ");
  EXPECT_EQ(refdata::FindListInfo(t, "ON4AAA/P"), "1234 Antwerpen      ");
  EXPECT_EQ(refdata::FindListInfo(t, "PA/DL1ABC"), "member 99           ");
  EXPECT_EQ(refdata::FindListInfo(t, "DL1ABC/EA8"), "member 99           ");
  EXPECT_EQ(refdata::FindListInfo(t, "ON5BBB"), "2345 Brussel        ");
  EXPECT_EQ(refdata::FindListInfo(t, "ON4AAB"), std::nullopt);
}

TEST(ListFile, NothingIsFoundBeforeAListIsLoaded) {
  refdata::ListTable t;
  ASSERT_TRUE(refdata::AddListEntry(t, *ListEntryOfLine("ON4AAA info")));
  EXPECT_EQ(refdata::FindListInfo(t, "ON4AAA"), std::nullopt);
}

TEST(ListFile, SecondLoadAddsBehindTheFirst) {
  RefDataWorld w;
  w.copyFixture("CLUB.LST", "CLUB.LST");
  ASSERT_TRUE(logger::LoadListFile(w.state, "CLUB"));
  ASSERT_TRUE(logger::LoadListFile(w.state, "CLUB"));
  const refdata::ListTable& t = w.state.listTable;
  EXPECT_EQ(t.count, 10);
  int bucket = 0;
  refdata::HashWorkedCall("ON4AAA", bucket);
  std::vector<int> chain;
  for (int i = t.listBucketFirst[static_cast<size_t>(bucket)]; i != 0; i = t.listEntryNext[static_cast<size_t>(i)]) {
    if (t.entries[static_cast<size_t>(i)].starts_with("ON4AAA ")) chain.push_back(i);
  }
  EXPECT_EQ(chain, (std::vector<int>{1, 5, 6, 10}));
  EXPECT_EQ(refdata::FindListInfo(t, "ON4AAA"), "1234 Antwerpen      ");
}

TEST(ListFile, MissingListKeepsTheListLoadedBefore) {
  RefDataWorld w;
  w.copyFixture("CLUB.LST", "CLUB.LST");
  ASSERT_TRUE(logger::LoadListFile(w.state, "CLUB"));
  EXPECT_FALSE(logger::LoadListFile(w.state, "rda"));
  EXPECT_TRUE(w.paused(2000, "    Can't find RDA.LST - continuing:"));
  w.world.show();
  EXPECT_EQ(w.row(25), "");
  EXPECT_EQ(w.world.tones.calls.size(), 1u);
  EXPECT_EQ(w.state.listTable.count, 5);
  EXPECT_EQ(w.state.tk.settings.listFileName, "CLUB");
  EXPECT_EQ(refdata::FindListInfo(w.state.listTable, "ON4AAA"), "1234 Antwerpen      ");
}

TEST(ListFile, NameThatIsNoPlainFileNameIsNeverOpened) {
  RefDataWorld w;
  std::filesystem::create_directory(w.dir + "/SUB");
  w.write("SUB/CLUB.LST", "ON4AAA info\n");
  EXPECT_FALSE(logger::LoadListFile(w.state, "sub/club"));
  EXPECT_TRUE(w.paused(2000, "    Can't find SUB/CLUB.LST - continuing:"));
  EXPECT_EQ(w.state.listTable.count, 0);
  EXPECT_FALSE(w.state.listTable.loaded);
}

TEST(ListFile, AtMost19999EntriesInAll) {
  RefDataWorld w;
  std::string text;
  for (int i = 0; i < 15000; ++i) text += "K" + std::to_string(i) + "X info " + std::to_string(i) + "\n";
  w.write("BIG.LST", text);
  ASSERT_TRUE(logger::LoadListFile(w.state, "BIG"));
  ASSERT_TRUE(logger::LoadListFile(w.state, "BIG"));
  EXPECT_EQ(w.state.listTable.count, refdata::MAX_LIST_ENTRIES);
  EXPECT_EQ(refdata::FindListInfo(w.state.listTable, "K14999X"), "info 14999          ");
  EXPECT_FALSE(refdata::AddListEntry(w.state.listTable, *ListEntryOfLine("ON4AAA info")));
}

}  // namespace
