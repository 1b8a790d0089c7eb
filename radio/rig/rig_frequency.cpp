#include "radio/rig/rig_frequency.h"

#include <cmath>
#include <cstdlib>

namespace radio {

namespace {

struct BandRange {
  int above, below;  // in 100 kHz units, both bounds excluded
  RigBand band;
};
constexpr BandRange kRigBands[] = {
    {34, 40, {5, "B80"}}, {69, 73, {4, "B40"}}, {139, 144, {3, "B20"}},
    {209, 215, {2, "B15"}}, {279, 297, {1, "B10"}},
};

struct OffsetRung {
  int fromKhz, maxOffsetKhz, bandNumber;
};
constexpr OffsetRung kOffsetRungs[] = {
    {28000, 1700, 1}, {21000, 450, 2}, {14000, 350, 3}, {7000, 300, 4}, {3500, 500, 5}, {1800, 200, 6},
};

}  // namespace

std::string RigFrequencyText(long long hz) {
  std::string t = std::to_string(hz / 10);
  t.insert(t.size() >= 2 ? t.size() - 2 : 0, ".");
  if (t.size() > 6) t.insert(t.size() - 6, ".");
  return t;
}

std::optional<long long> RigFrequencyTextToHz(std::string_view text) {
  long long tens = 0;
  bool any = false;
  for (char c : text) {
    if (c == '.' || c == ' ') continue;
    if (c < '0' || c > '9') return std::nullopt;
    tens = tens * 10 + (c - '0');
    any = true;
    if (tens > 100'000'000'000LL) return std::nullopt;
  }
  if (!any) return std::nullopt;
  return tens * 10;
}

std::optional<RigBand> FreqToBand(long long hz) {
  const long long f = hz / 100000;
  for (const BandRange& r : kRigBands)
    if (f > r.above && f < r.below) return r.band;
  return std::nullopt;
}

FrequencyOffset FrequencyOffsetOf(long long hz, int lastOffsetKhz) {
  FrequencyOffset r;
  long long khz = std::llround(static_cast<double>(hz) / 1000.0);
  if (khz == 0) khz = lastOffsetKhz;
  for (const OffsetRung& rung : kOffsetRungs) {
    if (khz < rung.fromKhz) continue;
    r.found = true;
    r.bandNumber = rung.bandNumber;
    const long long offset = khz - rung.fromKhz;
    r.offsetKhz = offset > rung.maxOffsetKhz ? lastOffsetKhz : static_cast<int>(offset);
    return r;
  }
  r.offsetKhz = static_cast<int>(khz);
  return r;
}

bool MovedOffRunFrequency(long long tensOfHz, long long referenceTensOfHz, int runRange) {
  return runRange > 0 && std::llabs(tensOfHz - referenceTensOfHz) > 10LL * runRange;
}

}  // namespace radio
