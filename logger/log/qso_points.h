// The scoring model of the society's contest: what a QSO is worth to a home
// entrant (contest type 19) and to a DX entrant (type 20), and the score the
// summary window shows. Types 21 and 22 load but score nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace logger {

// Primary prefixes of the member countries, compared exactly (case matters:
// Mount Athos counts only as "SV/a").
inline constexpr std::string_view EuMemberPrefixes[] = {
    "5B", "9H",  "CT", "CT3", "CU",  "DL",  "EA", "EA6", "EA8", "EI", "ES", "F",    "FG",  "FM",  "FR",  "FY",
    "G",  "GD",  "GI", "GJ",  "GM",  "GU",  "GW", "HA",  "I",   "IS", "LX", "LY",   "LZ",  "OE",  "OH",  "OH0",
    "OJ0", "OK", "OM", "OZ",  "PA",  "S5",  "SM", "SP",  "SV",  "SV/a", "SV5", "SV9", "TK", "YL",  "YO",
};

// A worked station inside the home country: its primary prefix starts with
// one of these.
inline constexpr std::string_view kHomePrefixStarts[] = {"ON", "OO", "OP", "OQ", "OR", "OS", "OT"};

struct EntrantPoints {
  int contestType;
  int homeStation;
  int memberCountry;
  int otherCountry;
};

inline constexpr EntrantPoints kEntrantPoints[] = {
    {19, 1, 2, 3},
    {20, 10, 3, 1},
};

bool IsHomeStationPrefix(std::string_view primaryPrefix);
// The prefix is trimmed of blanks before the exact comparison.
bool IsEuMemberPrefix(std::string_view primaryPrefix);

// The points of a QSO with a station of that primary prefix; 0 for a
// contest type the table does not score.
int QsoPointsFor(int contestType, std::string_view primaryPrefix);

// Points times multipliers, no multiplier yet counting as one.
int64_t ContestScore(int32_t totalPoints, int totalMults);

}  // namespace logger
