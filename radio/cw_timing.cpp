#include "radio/cw_timing.h"

#include <cmath>

namespace radio {

KeyerTiming ComputeKeyerTiming(int& wpm, int& weight, double& calibration) {
  if (wpm < 10) wpm = 10;
  if (wpm > 70) wpm = 70;
  if (weight < 35) weight = 35;
  if (weight > 65) weight = 65;
  if (calibration < 50 || calibration > 999999) calibration = 4999;
  KeyerTiming t;
  t.weightFactor = static_cast<float>(weight) / 50.0f;
  t.toneDotTicks = 22.0f / static_cast<float>(wpm) * t.weightFactor;
  t.toneDashTicks = 44.0f / static_cast<float>(wpm) + t.toneDotTicks;
  t.toneSpaceTicks = 44.0f / static_cast<float>(wpm) - t.toneDotTicks;
  t.dotUnits = static_cast<int32_t>(std::lround(1e9 / wpm / calibration));
  t.markUnits = static_cast<int32_t>(std::lround(t.weightFactor * t.dotUnits));
  t.spaceUnits = 2 * t.dotUnits - t.markUnits;
  t.dashUnits = 2 * t.dotUnits + t.markUnits;
  return t;
}

namespace {

struct MorseEntry {
  unsigned char ch;
  std::string_view elements;
};

constexpr MorseEntry kMorseTable[] = {
    {'A', ".-"},      {'B', "-..."},    {'C', "-.-."},    {'D', "-.."},     {'E', "."},       {'F', "..-."},
    {'G', "--."},     {'H', "...."},    {'I', ".."},      {'J', ".---"},    {'K', "-.-"},     {'L', ".-.."},
    {'M', "--"},      {'N', "-."},      {'O', "---"},     {'P', ".--."},    {'Q', "--.-"},    {'R', ".-."},
    {'S', "..."},     {'T', "-"},       {'U', "..-"},     {'V', "...-"},    {'W', ".--"},     {'X', "-..-"},
    {'Y', "-.--"},    {'Z', "--.."},    {'0', "-----"},   {'1', ".----"},   {'2', "..---"},   {'3', "...--"},
    {'4', "....-"},   {'5', "....."},   {'6', "-...."},   {'7', "--..."},   {'8', "---.."},   {'9', "----."},
    {'\'', ".----."}, {96, ".----."},   {'"', ".-..-."},  {'$', "...-..-"}, {'+', ".-.-."},   {'<', ".-.-."},
    {'[', ".-.-."},   {'>', "...-.-"},  {']', "...-.-"},  {'@', ".--.-."},  {'?', "..--.."},  {157, "---."},
    {'=', "-...-"},   {'/', "-..-."},   {'(', "-.--."},   {':', "-.--."},   {')', "-.--.-"},  {',', "--..--"},
    {'.', ".-.-.-"},  {';', ".-.-"},
};

}  // namespace

std::string_view MorseElements(unsigned char c) {
  for (const MorseEntry& e : kMorseTable)
    if (e.ch == c) return e.elements;
  return {};
}

}  // namespace radio
