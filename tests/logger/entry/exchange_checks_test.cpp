#include "logger/entry/exchange_checks.h"

#include <gtest/gtest.h>

#include <vector>

namespace logger {
namespace {

struct ReportCase {
  std::string_view text;
  bool ssb;
  bool valid;
};

TEST(CheckRst, ExplicitCharacterClassesPerMode) {
  const ReportCase cases[] = {
      {"59", true, true},    {"11", true, true},    {"57", true, true},    {" 59 ", true, true},
      {"60", true, false},   {"50", true, false},   {"5", true, false},    {"599", true, false},
      {"5/", true, false},   {"1A", true, false},   {"", true, false},     {"05", true, false},
      {"599", false, true},  {"579", false, true},  {"111", false, true},  {"59A", false, true},
      {"509", false, false}, {"590", false, false}, {"59C", false, false}, {"5NN", false, false},
      {"59", false, false},  {"59/", false, false}, {"1A1", false, false}, {"699", false, false},
      {"5999", false, false},
  };
  for (const ReportCase& c : cases) EXPECT_EQ(CheckRst(c.text, c.ssb), c.valid) << c.text << " ssb " << c.ssb;
}

TEST(IsCallComplete, NeedsThreeCharactersAndDigitAndLetterOrWildcard) {
  EXPECT_TRUE(IsCallComplete("DL?"));
  EXPECT_TRUE(IsCallComplete("DL1"));
  EXPECT_TRUE(IsCallComplete("D*L"));
  EXPECT_TRUE(IsCallComplete("ON4XX"));
  EXPECT_FALSE(IsCallComplete("123"));
  EXPECT_FALSE(IsCallComplete("ABC"));
  EXPECT_FALSE(IsCallComplete("K1"));
  EXPECT_FALSE(IsCallComplete(""));
}

struct SerialCase {
  std::string_view typed;
  std::string_view stored;
  bool valid;
};

TEST(CheckSerialText, DigitsPadRightOthersPadLeft) {
  const SerialCase cases[] = {
      {"12", "12  ", true}, {"0", "0   ", true},  {"1234", "1234", true}, {"A123", "A123", false},
      {"12A", "012A", true}, {"A", "000A", false}, {"0A", "000A", false}, {"", "0000", false},
  };
  for (const SerialCase& c : cases) {
    SerialCheck r = CheckSerialText(c.typed);
    EXPECT_EQ(r.text, c.stored) << c.typed;
    EXPECT_EQ(r.valid, c.valid) << c.typed;
  }
}

TEST(SerialFieldText, ShownAgainWithoutLeadingZeros) {
  EXPECT_EQ(SerialFieldText("12  "), "12");
  EXPECT_EQ(SerialFieldText("0012"), "12");
  EXPECT_EQ(SerialFieldText("0   "), "");
  EXPECT_EQ(SerialFieldText("A123"), "A123");
  EXPECT_EQ(SerialFieldText(""), "");
}

struct SplitCase {
  std::string_view typed;
  std::string_view serial;
  std::string_view province;
};

TEST(SplitSerialAndProvince, FirstLetterEndsTheSerial) {
  const SplitCase cases[] = {
      {"123AN", "123", "AN"}, {"5LUX", "5", "LU"}, {"AN12", "0", "AN"}, {"1234", "1234", ""},
      {"12345A", "12345", "A"}, {"7=", "7", "="}, {"", "", ""},
  };
  for (const SplitCase& c : cases) {
    SerialAndProvince r = SplitSerialAndProvince(c.typed, 2);
    EXPECT_EQ(r.serial, c.serial) << c.typed;
    EXPECT_EQ(r.province, c.province) << c.typed;
  }
}

TEST(MakeRandomRst, DrawsUntilTheDigitsAreInRange) {
  std::vector<int> digits = {0, 9, 4, 1, 2, 7};
  size_t next = 0;
  auto source = [&] { return digits[next++ % digits.size()]; };
  EXPECT_EQ(MakeRandomRst(source, true), "479");
  next = 0;
  EXPECT_EQ(MakeRandomRst(source, false), "47");
}

}  // namespace
}  // namespace logger
