#include "logger/log/qso_points.h"

#include <gtest/gtest.h>

namespace logger {
namespace {

struct PointsCase {
  std::string_view prefix;
  int homeEntrant;
  int dxEntrant;
};

TEST(QsoPoints, ByEntrantClassAndWorkedStation) {
  const PointsCase cases[] = {
      {"ON", 1, 10},  {"OT", 1, 10},   {"OQ", 1, 10},  {"DL", 2, 3},  {"F", 2, 3},   {"SV/a", 2, 3},
      {"SV/A", 3, 1}, {"SV", 2, 3},    {"W", 3, 1},    {"JA", 3, 1},  {"OH0", 2, 3}, {"OJ0", 2, 3},
      {"OX", 3, 1},   {" DL  ", 2, 3}, {"UA", 3, 1},   {"", 3, 1},
  };
  for (const PointsCase& c : cases) {
    EXPECT_EQ(QsoPointsFor(19, c.prefix), c.homeEntrant) << c.prefix;
    EXPECT_EQ(QsoPointsFor(20, c.prefix), c.dxEntrant) << c.prefix;
  }
}

TEST(QsoPoints, OtherContestTypesScoreNothing) {
  for (int type : {0, 18, 21, 22}) EXPECT_EQ(QsoPointsFor(type, "DL"), 0) << type;
}

TEST(QsoPoints, TheMemberListHoldsFortySevenPrefixes) {
  EXPECT_EQ(std::size(EuMemberPrefixes), 47u);
}

TEST(ContestScore, NoMultiplierCountsAsOne) {
  EXPECT_EQ(ContestScore(0, 0), 0);
  EXPECT_EQ(ContestScore(37, 0), 37);
  EXPECT_EQ(ContestScore(37, 4), 148);
  EXPECT_EQ(ContestScore(200000, 300), 60000000);
}

}  // namespace
}  // namespace logger
