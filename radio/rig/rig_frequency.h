// What the logger makes of a rig frequency: its display text (10 Hz
// resolution), the contest band it lies in, and the QSO's frequency offset
// above the band edge. Pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace radio {

// 14 025 000 Hz is "14.025.00", 3 525 000 Hz "3.525.00".
std::string RigFrequencyText(long long hz);
// The display text back to Hz ("14.025.00" -> 14 025 000); nothing when the
// text holds anything but digits and dots.
std::optional<long long> RigFrequencyTextToHz(std::string_view text);

struct RigBand {
  int bandIndex;     // 1..5 = 10, 15, 20, 40, 80 m
  const char* word;  // "B10" .. "B80"
};
// The band the rig link knows the frequency in (160 m is not among them).
std::optional<RigBand> FreqToBand(long long hz);

struct FrequencyOffset {
  bool found = false;  // a rung of the band ladder applied
  int offsetKhz = 0;   // kHz above the band's lower edge
  int bandNumber = 0;  // the band the rung belongs to
};
// The offset of `hz` above its band edge; an offset above the band's maximum
// (or 0 kHz) gives `lastOffsetKhz`.
FrequencyOffset FrequencyOffsetOf(long long hz, int lastOffsetKhz);

// The run-frequency guard: true when the rig moved more than `runRange` ×
// 100 Hz away from the reference (both in 10 Hz units).
bool MovedOffRunFrequency(long long tensOfHz, long long referenceTensOfHz, int runRange);

}  // namespace radio
