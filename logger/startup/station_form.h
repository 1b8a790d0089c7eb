// The station form of the start-up: callsign, name, five address lines, mode
// and, for home entrants, the own province; prefilled from the station records
// and the configuration, and written back to both.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace logger {

struct LoggerState;

// At least 3 characters, a digit and a letter A-Z.
bool IsValidOwnCall(std::string_view call);
// "SSB" for a text starting with "S", "CW" for one starting with "C".
std::optional<std::string> StationModeFromText(std::string_view text);

// Records 2 to 12 of the contest file into the station values.
void ReadStationRecords(LoggerState& st);
// Records 2 to 12 rewritten with the station values: only each record's
// leading field changes. False (and a message) when the write failed.
bool WriteStationRecords(LoggerState& st);
void EnterStationDetails(LoggerState& st);

}  // namespace logger
