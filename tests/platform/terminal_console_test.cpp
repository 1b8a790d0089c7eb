#include "platform/terminal/terminal_console.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <set>

namespace {

TEST(TerminalColours, PcColoursInAnsiOrder) {
  // PC: 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown; ANSI: 1 red, 4 blue.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(platform::AnsiColour(pc), ansi[pc]) << "PC colour " << pc;
}

TEST(TerminalColours, EightColourTerminalsDrawBrightAsBold) {
  auto s = platform::StyleForAttribute(platform::MakeAttribute(14, 1), 8, 64);
  EXPECT_EQ(s.pairFg, 3);
  EXPECT_EQ(s.pairBg, 4);
  EXPECT_TRUE(s.bold);
  // A bright background loses its brightness; it is never refused.
  s = platform::StyleForAttribute(platform::MakeAttribute(7, 9), 8, 64);
  EXPECT_EQ(s.pairBg, 4);
  EXPECT_FALSE(s.bold);
  // Grey on black is the terminal's own pair 0.
  EXPECT_EQ(platform::StyleForAttribute(0x07, 8, 64).pair, 0);
}

TEST(TerminalColours, SixteenColourTerminalsUseTheBrightColours) {
  auto s = platform::StyleForAttribute(platform::MakeAttribute(14, 9), 256, 65536);
  EXPECT_EQ(s.pairFg, 11);
  EXPECT_EQ(s.pairBg, 12);
  EXPECT_FALSE(s.bold);
}

// Distinct colour combinations get distinct pairs within the terminal's
// range, whatever the terminal offers.
TEST(TerminalColours, PairsAreDistinctAndInRange) {
  struct Mode {
    int colours, pairs, distinct;
  };
  for (const Mode& m : {Mode{8, 64, 64}, Mode{8, 256, 64}, Mode{16, 256, 256}, Mode{256, 65536, 256}}) {
    std::set<int> seen;
    std::set<std::pair<int, int>> combos;
    for (int a = 0; a < 256; ++a) {
      auto s = platform::StyleForAttribute(static_cast<uint8_t>(a), m.colours, m.pairs);
      ASSERT_GE(s.pair, 0);
      ASSERT_LT(s.pair, m.pairs);
      if (combos.insert({s.pairFg, s.pairBg}).second) {
        EXPECT_TRUE(seen.insert(s.pair).second);
      }
    }
    EXPECT_EQ(static_cast<int>(combos.size()), m.distinct) << m.colours << " colours";
  }
}

TEST(TerminalSize, RequestAndNotice) {
  EXPECT_EQ(platform::WindowSizeRequest(27, 82), "\x1b[8;27;82t");
  auto notice = platform::TooSmallNotice(27, 82, 24, 80);
  std::string all;
  for (const auto& line : notice) {
    EXPECT_LE(line.size(), 80u);
    all += line + "\n";
  }
  EXPECT_NE(all.find("82 columns and 27 lines"), std::string::npos);
  EXPECT_NE(all.find("80 columns and 24 lines"), std::string::npos);
}

TEST(TerminalConsole, RefusesToStartWithoutATerminal) {
  // The tests run with no terminal on standard input.
  if (isatty(0) && isatty(1)) GTEST_SKIP() << "a terminal is attached";
  EXPECT_THROW(platform::TerminalConsoleBackend backend, platform::TerminalUnavailable);
}

}  // namespace
