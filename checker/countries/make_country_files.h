// Menu option 99: DXCC.CTY and CQWW.CTY built anew from CTY.DAT in the
// working directory, the previous files kept as DXCC.BAK and CQWW.BAK.
#pragma once

#include <string>

#include "checker/checker_state.h"
#include "checker/countries/country_builder.h"

namespace checker {

// What the option tells when it is done: the counts of a built file.
std::string BuiltFileSummary(const std::string& name, const BuiltCountryFile& built);

void MakeCountryFiles(CheckerState& state);

}  // namespace checker
