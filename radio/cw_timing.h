// The own keyer's timing and Morse table. Elements are counted in loop
// units; the calibration says how many units make a given time. One unit is
// a fixed stretch of the monotonic clock, so that the start-up value of the
// calibration (2345) is already right and CALIBRATE only corrects what the
// machine adds.
#pragma once

#include <cstdint>
#include <string_view>

namespace radio {

struct KeyerTiming {
  int32_t dotUnits = 0;
  int32_t markUnits = 0;   // key down for a dot (weighted)
  int32_t spaceUnits = 0;  // the gap before each element: 2 dots - mark
  int32_t dashUnits = 0;   // key down for a dash: 2 dots + mark
  float weightFactor = 1;
  float toneDotTicks = 0;
  float toneDashTicks = 0;
  float toneSpaceTicks = 0;
};

// wpm 10..70, weight 35..65 and a calibration outside 50..999999 taken as
// 4999, as the keyer uses them; the settings are clamped in place.
KeyerTiming ComputeKeyerTiming(int& wpm, int& weight, double& calibration);

// "PARIS " takes 52 dot lengths here (the word gap is nine dots, the letter
// gap of the last letter included), and at calibration 2345 it must take
// 60 / wpm seconds: one unit is 60 * 2345 / 52 ns.
constexpr int64_t kUnitNsTimes52 = 60 * 2345;
constexpr int64_t UnitsToNs(int64_t units) { return units * kUnitNsTimes52 / 52; }

// The elements of a character ("." and "-"); empty for a character that
// sends only the letter gap. Space and "^" are gaps, handled by the sender.
std::string_view MorseElements(unsigned char upperCased);

}  // namespace radio
