#include "console/key_map.h"

#include <gtest/gtest.h>

#include "checker/checker_state.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TempDir;
using testing_support::TestWorld;

TEST(KeyMap, KeepsFiftyLinesWithEveryBlankRemoved) {
  std::string text = " y  z \r\n\r\n   \r\nab\n";
  for (int i = 5; i <= 60; ++i) text += "x" + std::to_string(i) + "\r\n";
  auto table = console::ParseKeyMap(text);
  ASSERT_EQ(table.size(), 50u);
  EXPECT_EQ(table[0], "yz");
  EXPECT_EQ(table[1], "");
  EXPECT_EQ(table[2], "");
  EXPECT_EQ(table[3], "ab");
  EXPECT_EQ(table[49], "x50");
}

TEST(KeyMap, ReadsQmMapInEitherCaseAndWaitsOnlyInTheLogger) {
  TempDir dir;
  TestWorld w;
  w.tk.keyMapTable = {"stale"};
  console::ReadKeyMapFile(w.tk, dir.path());
  EXPECT_TRUE(w.tk.keyMapTable.empty());
  EXPECT_EQ(w.clock.totalSleptMs(), 0);

  dir.write("qm.map", "y z\r\nz y");
  console::ReadKeyMapFile(w.tk, dir.path());
  EXPECT_EQ(w.tk.keyMapTable, (std::vector<std::string>{"yz", "zy"}));
  EXPECT_EQ(w.clock.totalSleptMs(), 50);

  checker::CheckerState st(w.con, w.clock, w.tones);
  console::ReadKeyMapFile(st.tk, dir.path());
  EXPECT_EQ(st.tk.keyMapTable.size(), 2u);
  EXPECT_EQ(w.clock.totalSleptMs(), 50);
}

}  // namespace
