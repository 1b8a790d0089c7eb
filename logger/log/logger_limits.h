// The sizes of the logger's tables, fixed for the whole run, and the file
// channels the logger's files are known by. The reference tables keep their
// own limits beside them (MAX_COUNTRIES, MAX_PREFIXES, MAX_MULTIPLIERS,
// MAX_LIST_ENTRIES, MAX_SKEDS), and the key map its MAX_KEYMAP_LINES.
#pragma once

namespace logger {

inline constexpr int MAX_QSOS = 20000;
inline constexpr int kWorkedCallHashBuckets = 1300;
inline constexpr int kListHashBuckets = 1300;
inline constexpr int kFKeyMessageSlots = 9;  // MSG1..MSG8 used
inline constexpr int kQuickMemorySlots = 41;  // 40 used
inline constexpr int MAX_SCP_MATCHES = 3000;
inline constexpr int kScpPickSlots = 35;
inline constexpr int MAX_BAND_LIST_CALLS = 5000;
inline constexpr int kChannelSlots = 101;  // 0..100

inline constexpr int kContestFileChannel = 21;
inline constexpr int kVhfFileChannel = 22;
inline constexpr int kCountryFileChannel = 23;
inline constexpr int kMultiplierFileChannel = 24;
inline constexpr int kMemoFileChannel = 26;
inline constexpr int kAuditFileChannel = 40;
inline constexpr int kAuditTextFileChannel = 41;
inline constexpr int kMasterFileChannel = 50;
inline constexpr int kConfigFileChannel = 51;
inline constexpr int kListFileChannel = 52;
inline constexpr int kHelpFileChannel = 61;
inline constexpr int kKeyerPortChannel = 16;
inline constexpr int kRig1PortChannel = 17;
inline constexpr int kRig2PortChannel = 18;
inline constexpr int kKeyMapChannel = 1;
inline constexpr int kNameClashChannel = 8;

}  // namespace logger
