// The rig frequency's display text, band and QSO frequency offset.
#include <gtest/gtest.h>

#include "radio/rig/rig_frequency.h"

namespace {

TEST(RigFrequencyText, TenHertzWithDots) {
  EXPECT_EQ(radio::RigFrequencyText(14025000), "14.025.00");
  EXPECT_EQ(radio::RigFrequencyText(3525000), "3.525.00");
  EXPECT_EQ(radio::RigFrequencyText(144300000), "144.300.00");  // too long to show
  EXPECT_EQ(radio::RigFrequencyTextToHz("14.025.00"), 14025000);
  EXPECT_EQ(radio::RigFrequencyTextToHz("   3.525.00"), 3525000);
  EXPECT_EQ(radio::RigFrequencyTextToHz("14.0x5.00"), std::nullopt);
  EXPECT_EQ(radio::RigFrequencyTextToHz(""), std::nullopt);
}

TEST(FreqToBand, StrictBoundsInHundredKilohertz) {
  struct Case {
    long long hz;
    int band;  // 0: none
  };
  const Case cases[] = {{3999900, 5}, {4000000, 0}, {3500000, 5}, {3400000, 0}, {7000000, 4}, {7299999, 4},
                        {7300000, 0}, {14350000, 3}, {14400000, 0}, {21000000, 2}, {28000000, 1}, {29690000, 1},
                        {1830000, 0}, {0, 0}};
  for (const Case& c : cases) {
    const std::optional<radio::RigBand> b = radio::FreqToBand(c.hz);
    EXPECT_EQ(b ? b->bandIndex : 0, c.band) << c.hz;
  }
  EXPECT_STREQ(radio::FreqToBand(14025000)->word, "B20");
}

TEST(FrequencyOffsetOf, LadderOfBandEdges) {
  struct Case {
    long long hz;
    int last;
    bool found;
    int offset, band;
  };
  const Case cases[] = {
      {14025000, 0, true, 25, 3},   {28500000, 0, true, 500, 1},  {29800000, 77, true, 77, 1},
      {3525400, 0, true, 25, 5},    {1830000, 0, true, 30, 6},    {14360000, 9, true, 9, 3},
      {0, 40, false, 40, 0},        {1200000, 0, false, 1200, 0},
  };
  for (const Case& c : cases) {
    const radio::FrequencyOffset o = radio::FrequencyOffsetOf(c.hz, c.last);
    EXPECT_EQ(o.found, c.found) << c.hz;
    EXPECT_EQ(o.offsetKhz, c.offset) << c.hz;
    EXPECT_EQ(o.bandNumber, c.band) << c.hz;
  }
}

TEST(MovedOffRunFrequency, RunRangeInHundredsOfHertz) {
  EXPECT_FALSE(radio::MovedOffRunFrequency(1402530, 1402500, 3));  // 300 Hz
  EXPECT_TRUE(radio::MovedOffRunFrequency(1402531, 1402500, 3));   // 310 Hz
  EXPECT_TRUE(radio::MovedOffRunFrequency(1402469, 1402500, 3));
  EXPECT_FALSE(radio::MovedOffRunFrequency(1500000, 1402500, 0));  // guard off
}

}  // namespace
