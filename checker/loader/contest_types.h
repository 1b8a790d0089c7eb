// The contest types a contest file's status record carries (columns 1-4 of
// record 1). Every rule of the checker that depends on the type names it here,
// so that code and tests read the same definition.
#pragma once

namespace checker {

inline constexpr int kTypeArrlDxWve = 0;        // ARRL DX, W/VE station: countries are the multiplier
inline constexpr int kTypeArrlDxDx = 1;         // ARRL DX, DX station: states and provinces
inline constexpr int kTypeCqWw = 2;             // CQ WW (and JIDX, GACW with their words)
inline constexpr int kTypeIaruHf = 3;           // IARU HF (and YU DX, LZ DX)
inline constexpr int kTypeAreaContest = 4;      // area multiplier, named by the record 12 word
inline constexpr int kTypeCq160 = 5;            // CQ 160m
inline constexpr int kTypeCqWpx = 6;            // CQ WPX and its variants: prefixes
inline constexpr int kTypeCwFieldDay = 7;
inline constexpr int kTypeSsbFieldDay = 8;
inline constexpr int kTypeCountryContest = 9;   // countries from the record 8 country file
inline constexpr int kTypeAreaCountryContest = 10;  // areas and countries, named by the record 7 word
inline constexpr int kTypeNoMultContest = 11;   // no multipliers, named by the record 12 word
inline constexpr int kTypeSprint = 12;
inline constexpr int kTypeCommonwealth = 15;
inline constexpr int kTypeIota = 16;            // written by the IOTA edition, refused here
inline constexpr int kTypeZqaHome = 19;         // this edition's contest, home entrant
inline constexpr int kTypeZqaDx = 20;           // this edition's contest, DX entrant

}  // namespace checker
