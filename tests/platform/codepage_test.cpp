#include "platform/terminal/codepage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every byte shows as a glyph of its own and maps back to itself; the only
// exceptions are NUL, shown as a blank, and in 850 the pilcrow and section
// signs of bytes 20 and 21, which the upper half holds too (244, 245).
TEST(CodePage, EveryByteRoundTripsThroughUnicode) {
  struct Case {
    int codePage;
    std::set<int> sharedGlyphs;
  };
  for (const Case& c : {Case{437, {}}, Case{850, {20, 21}}}) {
    for (int b = 1; b < 256; ++b) {
      char32_t u = platform::ByteToUnicode(c.codePage, static_cast<uint8_t>(b));
      EXPECT_FALSE(u < 32 || u == 127) << "byte " << b << " would reach the terminal as a control character";
      auto back = platform::UnicodeToByte(c.codePage, u);
      ASSERT_TRUE(back.has_value()) << "code page " << c.codePage << " byte " << b;
      if (c.sharedGlyphs.count(b))
        EXPECT_EQ(platform::ByteToUnicode(c.codePage, *back), u);
      else
        EXPECT_EQ(*back, b) << "code page " << c.codePage << " byte " << b;
    }
    EXPECT_EQ(platform::ByteToUnicode(c.codePage, 0), U' ');
  }
}

TEST(CodePage, Utf8OfLineDrawingAndLetters) {
  EXPECT_EQ(platform::BytesToUtf8(437, "\xC9\xCD\xBB"), "\u2554\u2550\u2557");
  EXPECT_EQ(platform::BytesToUtf8(437, "A\x82\x9C"), "A\u00E9\u00A3");
  EXPECT_EQ(platform::BytesToUtf8(850, "\x9B\xD5"), "\u00F8\u0131");
  EXPECT_EQ(platform::BytesToUtf8(437, std::string("\x01\x7F", 2)), "\u263A\u2302");
  EXPECT_TRUE(platform::HasCodePage(850));
  EXPECT_FALSE(platform::HasCodePage(9999));
}

}  // namespace
