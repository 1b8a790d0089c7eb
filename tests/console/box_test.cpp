#include "console/box.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace {

using testing_support::TestWorld;

struct BoxCase {
  int startRow, startCol, rows, cols, titleColour, titleBack, textColour, back, border;
  std::string title;
  int code;
};

TEST(Box, RefusesInTableOrder) {
  const BoxCase cases[] = {
      {0, 1, 5, 10, 14, 1, 7, 1, 7, "", 1},
      {23, 1, 3, 10, 14, 1, 7, 1, 7, "", 1},
      {1, 79, 5, 2, 14, 1, 7, 1, 7, "", 2},
      {22, 1, 5, 10, 14, 1, 7, 1, 7, "", 3},
      {22, 1, 4, 10, 14, 1, 7, 1, 7, "", 0},
      {1, 1, 5, 81, 14, 1, 7, 1, 7, "", 4},
      {1, 1, 5, 80, 14, 1, 7, 1, 7, "", 0},
      {1, 1, 5, 4, 14, 1, 7, 1, 7, "Title", 5},
      {1, 1, 5, 10, 17, 1, 7, 1, 7, "", 6},
      {1, 1, 5, 10, 16, 1, 7, 1, 7, "", 0},
      {1, 1, 5, 10, 14, -1, 7, 1, 7, "", 7},
      {1, 1, 5, 10, 3, 3, 7, 1, 7, "", 8},
      {1, 1, 5, 10, 14, 1, 17, 1, 7, "", 9},
      {1, 1, 5, 10, 14, 1, 7, 17, 7, "", 10},
      {1, 1, 5, 10, 14, 1, 2, 2, 7, "", 11},
      {1, 1, 5, 10, 14, 1, 7, 1, 20, "", 12},
      {1, 1, 5, 10, 14, 1, 7, 1, 1, "", 13},
      {1, 1, 1, 10, 14, 1, 7, 1, 7, "", 14},
      {1, 1, 5, 1, 14, 1, 7, 1, 7, "", 15},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console::CheckBoxArguments(c.title, c.startRow, c.startCol, c.rows, c.cols, c.titleColour, c.titleBack,
                                         c.textColour, c.back, c.border),
              c.code)
        << "row " << c.startRow << " col " << c.startCol << " rows " << c.rows << " cols " << c.cols;
  }
}

TEST(Box, RefusalShowsCodeThenReasonAfterThreeSeconds) {
  TestWorld w;
  console::XXBOX(w.tk, "", 1, 1, 5, 10, 14, 1, 7, 1, 1);
  EXPECT_EQ(w.tk.inputErrorCode, 13);
  EXPECT_EQ(w.clock.totalSleptMs(), 3000);
  EXPECT_EQ(w.screen.rowText(25), " XXBOX - Error 13Border colour same as background");
  EXPECT_EQ(w.attr(25, 2), platform::MakeAttribute(7, 1));
  EXPECT_EQ(w.screen.rowText(1), "");
}

TEST(Box, DrawsFrameAndCentredTitleWithBorderOrigin) {
  for (int border = 0; border <= 3; ++border) {
    TestWorld w(25 + 2 * border, 80 + 2 * border);
    w.tk.screenRowOffset = w.tk.screenColOffset = border;
    console::XXBOX(w.tk, "AB", 2, 3, 4, 11, 14, 1, 7, 1, 15);
    w.show();
    ASSERT_EQ(w.tk.inputErrorCode, 0);
    int r = 2 + border, c = 3 + border;
    EXPECT_EQ(w.text(r, c, 11), "\xC9\xCD\xCD\xCD" "AB" "\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(w.text(r + 1, c, 11), "\xBA         \xBA");
    EXPECT_EQ(w.text(r + 3, c, 11), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
    EXPECT_EQ(w.attr(r, c), platform::MakeAttribute(15, 1));
    EXPECT_EQ(w.attr(r, c + 4), platform::MakeAttribute(14, 1));
  }
}

TEST(Box, TitleHalfColumnGoesToEvenNeighbour) {
  TestWorld w;
  console::XXBOX(w.tk, "AB", 1, 1, 3, 12, 14, 1, 7, 1, 15);
  w.show();
  EXPECT_EQ(w.text(1, 6, 2), "AB");
}

TEST(Box, LastScreenCellIsLeftAloneWithoutBorder) {
  TestWorld w;
  console::XXBOX(w.tk, "", 22, 1, 4, 80, 14, 1, 7, 1, 15);
  w.show();
  EXPECT_EQ(w.text(25, 80, 1), " ");
  EXPECT_EQ(w.text(25, 79, 1), "\xCD");

  TestWorld b(27, 82);
  b.tk.screenRowOffset = b.tk.screenColOffset = 1;
  console::XXBOX(b.tk, "", 22, 1, 4, 80, 14, 1, 7, 1, 15);
  b.show();
  EXPECT_EQ(b.text(26, 81, 1), "\xBC");
}

}  // namespace
