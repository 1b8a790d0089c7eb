#include "logger/log/qso_points.h"

#include "refdata/text_trim.h"
#include "logger/shared_names.h"

namespace logger {

bool IsHomeStationPrefix(std::string_view primaryPrefix) {
  for (std::string_view start : kHomePrefixStarts)
    if (primaryPrefix.starts_with(start)) return true;
  return false;
}

bool IsEuMemberPrefix(std::string_view primaryPrefix) {
  const std::string_view p = TrimBlanks(primaryPrefix);
  for (std::string_view member : EuMemberPrefixes)
    if (p == member) return true;
  return false;
}

int QsoPointsFor(int contestType, std::string_view primaryPrefix) {
  for (const EntrantPoints& e : kEntrantPoints) {
    if (e.contestType != contestType) continue;
    if (IsHomeStationPrefix(primaryPrefix)) return e.homeStation;
    return IsEuMemberPrefix(primaryPrefix) ? e.memberCountry : e.otherCountry;
  }
  return 0;
}

int64_t ContestScore(int32_t totalPoints, int totalMults) {
  return static_cast<int64_t>(totalPoints) * (totalMults == 0 ? 1 : totalMults);
}

}  // namespace logger
