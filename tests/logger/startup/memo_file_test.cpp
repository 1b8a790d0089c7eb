#include "refdata/memo_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/logger/support/refdata_world.h"
#include "logger/startup/reference_loaders.h"
#include "logger/shared_names.h"

namespace {

using testing_support::RefDataWorld;

TEST(MemoFile, LinesWithoutTheirStamp) {
  refdata::SkedList list = refdata::ReadMemoLines(
      "12:00 1430 DL1ABC 14.025\r\n"
      "12:01 1 skipped: blank in column 8\r\n"
      "12:02 X\r\n"
      "\r\n"
      "abc\r\n");
  EXPECT_EQ(list.entries, (std::vector<std::string>{"1430 DL1ABC 14.025", "X", "", ""}));
}

TEST(MemoFile, AtMost100Skeds) {
  std::string text;
  for (int i = 0; i < 105; ++i) text += "10:00 " + std::to_string(1000 + i) + " sked\n";
  refdata::SkedList list = refdata::ReadMemoLines(text);
  EXPECT_EQ(list.skedCount(), refdata::MAX_SKEDS);
  EXPECT_EQ(list.entries.back(), "1099 sked");
}

TEST(MemoFile, LoadsTheContestsMemoFile) {
  RefDataWorld w;
  w.write("ZQA24.MMO", "09:15 1200 ON4AAA 3.525\n");
  logger::LoadMemoFile(w.state, "ZQA24");
  EXPECT_EQ(w.state.skedList.entries, (std::vector<std::string>{"1200 ON4AAA 3.525"}));
  EXPECT_EQ(w.world.clock.totalSleptMs(), 50);
}

TEST(MemoFile, WithoutAMemoFileTheSkedsStay) {
  RefDataWorld w;
  w.state.skedList.entries = {"0800 kept"};
  logger::LoadMemoFile(w.state, "NONE");
  logger::LoadMemoFile(w.state, "../ZQA24");
  EXPECT_EQ(w.state.skedList.entries, (std::vector<std::string>{"0800 kept"}));
  EXPECT_EQ(w.row(25), "");
}

}  // namespace
