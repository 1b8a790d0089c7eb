// The logger's load of its country file at start-up, with its progress
// display and messages. A missing file ends the program; a faulty entry is
// reported, dropped, and loading goes on.
#pragma once

#include <string>

namespace logger {

struct LoggerState;

// "DXCC.CTY" for home entrants (19), "ZQA.CTY" for DX entrants (20), the
// contest's own file for types 21 and 22; empty when there is none.
std::string CountryFileNameFor(int contestType, const std::string& contestName);

// Loads `countryFileName` from the working directory into the country and
// prefix tables.
void LoadCountryFile(LoggerState& state);

}  // namespace logger
