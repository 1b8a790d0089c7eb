#include "checker/cabrillo/cabrillo_numbers.h"

#include <gtest/gtest.h>

#include "contest/contest_file.h"

namespace checker {
namespace {

TEST(CabrilloNumbers, SerialForms) {
  struct Case {
    int value;
    std::string serial3, serial4;
  };
  for (const Case& c : {Case{0, "000", " 000"}, Case{1, "001", " 001"}, Case{12, "012", " 012"},
                        Case{123, "123", " 123"}, Case{1234, "1234", "1234"}, Case{10123, "10123", "10123"},
                        Case{-4, "000", " 000"}}) {
    EXPECT_EQ(Serial3(c.value), c.serial3) << c.value;
    EXPECT_EQ(Serial4(c.value), c.serial4) << c.value;
  }
}

TEST(CabrilloNumbers, FieldValuesReadTheLoggersEncoding) {
  for (int n : {1, 9999, 10000, 10123, 19999, 20000}) {
    EXPECT_EQ(NumberFieldValue(contest::FormatQsoNumber(n)), n) << n;
  }
  EXPECT_EQ(NumberFieldValue("5   "), 5);
  EXPECT_EQ(NumberFieldValue("  42"), 42);
  // Text that is not the letter form keeps its leading-number value.
  EXPECT_EQ(LetterFormValue("DX12"), std::nullopt);
  EXPECT_EQ(LetterFormValue("A12"), std::nullopt);
  EXPECT_EQ(NumberFieldValue("DX12"), 0);
}

}  // namespace
}  // namespace checker
