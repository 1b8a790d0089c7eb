// The checker's station data from QM.INI (the Cabrillo defaults) and its
// full-screen title frame.
#pragma once

#include <string_view>

#include "checker/checker_state.h"

namespace checker {

// Rereads the name, address, e-mail and club keys of QM.INI, now that the
// contest type is known. Without QM.INI nothing changes.
void ReadStationDetails(CheckerState& state);

// The station keys of one QM.INI text applied to `station`.
void ApplyStationLines(std::string_view iniText, int contestType, StationData& station);

// Clears the screen and draws the title frame; the window's top row is left
// one below the frame's.
void DrawCheckerTitle(CheckerState& state);

}  // namespace checker
