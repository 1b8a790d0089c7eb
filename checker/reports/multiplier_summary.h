// The multiplier summary (NAME.MUL): per band, the sorted area multipliers
// (states, zones, areas or prefixes by contest type) and the country
// multipliers the log claims, as the loader's QSO pass collected them.
#pragma once

#include <string>

#include "checker/checker_state.h"

namespace checker {

// The primary prefix by which a country multiplier is listed: the country
// entry of the 3-digit text without its first six fields; " __   " when the
// country has none.
std::string CountryDisplayName(const CheckerCountryTables& countries, std::string_view countryText);

// The whole file.
std::string ComposeMultiplierSummary(const LoadedLog& log, const CheckerCountryTables& countries);

// Menu option 3.
void WriteMultiplierSummary(CheckerState& state);

}  // namespace checker
