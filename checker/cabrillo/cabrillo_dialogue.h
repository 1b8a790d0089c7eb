// Menu option 1: the Cabrillo dialogue, item by item, and the writing of
// the log once its declaration is confirmed.
#pragma once

#include <array>
#include <string_view>

#include "checker/checker_state.h"
#include "console/field/field_input.h"

namespace checker {

// The pick-lists the dialogue shows and accepts.
inline constexpr std::array<std::string_view, 6> kOperatorCategories = {
    "SINGLE-OP", "SINGLE-OP-ASSISTED", "MULTI-ONE", "MULTI-TWO", "MULTI-MULTI", "CHECKLOG"};
inline constexpr std::array<std::string_view, 7> kBandCategories = {"10M", "15M", "20M", "40M",
                                                                    "80M", "160M", "ALL"};
inline constexpr std::array<std::string_view, 4> kPowerCategories = {"HIGH", "LOW", "QRP", "CHECKLOG"};
inline constexpr std::array<std::string_view, 3> kPowerHelpLines = {
    "     Over 100 watts (150 in ARRL contests)", "      5 to 100 watts", "      Up to 5 watts  (10w in LZ DX)"};
inline constexpr std::array<std::string_view, 4> kSectionListA = {"OPEN", "RESTRICTED", "QRP", "CHECKLOG"};
inline constexpr std::array<std::string_view, 4> kSectionListB = {"OPEN", "RESTRICTED", "HQ", "CHECKLOG"};
inline constexpr std::array<std::string_view, 3> kSectionListC = {"OPEN", "RESTRICTED", "CHECKLOG"};
inline constexpr std::array<std::string_view, 5> kSectionListD = {"10W FIXED", "10W PORTABLE", "3W FIXED",
                                                                  "3W PORTABLE", "CHECKLOG"};
inline constexpr std::array<std::string_view, 3> kModeCategories = {"CW", "SSB", "MIXED"};

// Option 1. With the menu's "CAB" mark it stops after its opening steps.
void MakeCabrilloLog(CheckerState& state);

// The item row: blanks it, shows `label` and reads the field `request`
// describes at row 22, column 24, as a field of the dialogue.
console::FieldResult EditCabrilloItem(CheckerState& state, std::string_view label, console::FieldRequest request);

// Blanks the bottom row and the help area (rows 9-20).
void ClearCabrilloHelp(CheckerState& state);

// Blanks 25 columns of the menu window's message line and leaves the cursor
// there in colour 14.
void ClearShortMessageLine(CheckerState& state);

}  // namespace checker
