// The quick memory: the frequencies at which stations were heard or worked,
// newest first, each with its call (or "QQSY" after a frequency change by
// command), so that a station can be called back from its window. Storing
// is pure; the window hands a call back to the callsign field and the
// frequency to the radio.
#pragma once

#include <string>
#include <vector>

#include "logger/log/logger_limits.h"

namespace logger {

inline constexpr int QUICK_MEMORY_SLOTS = kQuickMemorySlots - 1;
inline constexpr char kQsyLabel[] = "QQSY";

struct QuickMemoryState {
  // Index 0 is the newest; never more than QUICK_MEMORY_SLOTS.
  std::vector<std::string> entries;
  // The entry last taken back from the window, until the next store.
  std::string retrieved;
  // An entry with a call was taken back: the next summary drawing is left out.
  bool skipSummaryOnce = false;
};

// An entry: the rig's mode code and VFO digit (one character each, blank
// when none, so the layout never moves), the shown frequency right-aligned
// in 11 (a longer one is kept whole), then the label.
std::string QuickMemoryEntry(const std::string& modeCode, char vfoDigit, const std::string& frequencyText,
                             const std::string& label);

// Stores `entry` for `label` unless the newest memory is already that
// call's; a memory just taken back lends its frequency to the next call
// stored. False when nothing was stored.
bool AddQuickMemory(QuickMemoryState& qm, const std::string& entry, const std::string& label);

// The frequency (characters 3 to 13) and the label of an entry.
std::string QuickMemoryFrequency(const std::string& entry);
std::string QuickMemoryLabel(const std::string& entry);

}  // namespace logger
