// The checker's country file: the logger's format, larger tables, loaded at
// most once per run for the contest types that count countries.
#pragma once

#include "checker/checker_state.h"

namespace checker {

// Loads the country file of the loaded log's type (its country-file base +
// ".CTY", "DXCC.CTY" for the club marathon) into state.countries. A second
// call in the same run does nothing.
void LoadCheckerCountryFile(CheckerState& state);

// Splits the entry of `country` into the current country data of the loaded
// log. Country 0, or a number outside the table, changes nothing; contest
// types 4 and 10 keep their zones.
void ParseCheckerCountryEntry(LoadedLog& log, const CheckerCountryTables& countries, int country);

}  // namespace checker
