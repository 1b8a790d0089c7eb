#include "checker/cabrillo/cabrillo_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checker/qso_accounting.h"

namespace checker {
namespace {

// A mixed-mode type-20 log: three QSOs on 20 m (two CW), one CW QSO on 40 m.
LoadedLog MixedLog(int type = 20) {
  LoadedLog log;
  log.header.contestType = type;
  log.flags.multipliersOnce = -1;
  CheckerTotals& t = log.totals;
  t.validQsos[3] = {3, 2, 1};
  t.validQsos[4] = {1, 1, 0};
  t.areaMultipliers[3] = {2, 1, 1};
  t.countryMultipliers[4] = {1, 1, 0};
  t.multipliers[3] = {2, 1, 1};
  t.multipliers[4] = {1, 1, 0};
  t.points[3] = {6, 4, 2};
  t.points[4] = {3, 3, 0};
  FinishTotals(log);
  return log;
}

int Count(const SummaryLines& s, std::string_view prefix) {
  return static_cast<int>(
      std::count_if(s.lines.begin(), s.lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
}

TEST(CabrilloSummary, MixedLogWithAreaAndCountryMultipliers) {
  const std::vector<std::string> expected = {
      "X-SUMMARY: ",
      "X-SUMMARY:                     160m  80m  40m  20m  15m  10m  Total",
      "X-SUMMARY: ",
      "X-SUMMARY:         Valid QSOs:    0    0    1    3    0    0     4",
      "X-SUMMARY:              Ctrys:    0    0    1    2    0    0     3",
      "X-SUMMARY:             Points:    0    0    3    6    0    0     9",
      "X-SUMMARY: ",
      "X-SUMMARY:            CW QSOs:    0    0    1    2    0    0     3",
      "X-SUMMARY:           SSB QSOs:    0    0    0    1    0    0     1",
      "X-SUMMARY: ",
      "X-SUMMARY:           CW Mults:    0    0    1    1    0    0     2",
      "X-SUMMARY:          SSB Mults:    0    0    0    1    0    0     1",
      "X-SUMMARY: ",
      "X-SUMMARY:          CW Points:    0    0    3    4    0    0     7",
      "X-SUMMARY:         SSB Points:    0    0    0    2    0    0     2",
      "X-SUMMARY: ",
      "X-SUMMARY:      CW Area Mults:    0    0    0    1    0    0     1",
      "X-SUMMARY:     SSB Area Mults:    0    0    0    1    0    0     1",
      "X-SUMMARY:    ON Prefix Mults:    0    0    0    2    0    0     2",
      "X-SUMMARY: ",
      "X-SUMMARY:      Country Mults:    0    0    1    0    0    0     1",
  };
  EXPECT_EQ(BuildSummaryBlock(MixedLog()).lines, expected);
}

TEST(CabrilloSummary, RowsThatDependOnTheLog) {
  // A single-mode log without multipliers.
  LoadedLog single;
  single.header.contestType = kTypeZqaHome;
  single.totals.validQsos[5] = {2, 2, 0};
  single.totals.points[5] = {4, 4, 0};
  FinishTotals(single);
  SummaryLines s = BuildSummaryBlock(single);
  EXPECT_EQ(s.lines.size(), 6u);
  EXPECT_EQ(Count(s, "X-SUMMARY:            CW QSOs:"), 0);
  EXPECT_EQ(Count(s, "X-SUMMARY:              Mults:") + Count(s, "X-SUMMARY:              Ctrys:"), 0);

  LoadedLog bonus = MixedLog(10);
  bonus.header.extraExchangeValue = 5;
  s = BuildSummaryBlock(bonus);
  EXPECT_EQ(Count(s, "X-SUMMARY:        Total Bonus:"), 1);
  EXPECT_EQ(Count(s, "X-SUMMARY:           CW Bonus:"), 1);
  EXPECT_EQ(Count(s, "X-SUMMARY:         Area Bonus:"), 1);
  EXPECT_EQ(Count(s, "X-SUMMARY:      Country Bonus:"), 1);

  LoadedLog naval = MixedLog(11);
  naval.flags.set(ContestKind::INORC);
  s = BuildSummaryBlock(naval);
  EXPECT_EQ(s.lines.back(), "X-SUMMARY: ");
  EXPECT_EQ(s.lines[s.lines.size() - 2].substr(0, 30), "X-SUMMARY:             Points:");

  LoadedLog wae = MixedLog(9);
  wae.flags.set(ContestKind::WAE);
  wae.totals.qtcs[3] = 7;
  s = BuildSummaryBlock(wae);
  EXPECT_EQ(Count(s, "X-SUMMARY:               QTCs:    0    0    0    7    0    0     7"), 1);
  EXPECT_EQ(Count(s, "X-SUMMARY:             Points:"), 0);

  LoadedLog zones = MixedLog(2);
  s = BuildSummaryBlock(zones);
  EXPECT_EQ(Count(s, "X-SUMMARY:              Mults:"), 1);
  EXPECT_EQ(Count(s, "X-SUMMARY:         Zone Mults:"), 1);

  LoadedLog iaru = MixedLog(3);
  s = BuildSummaryBlock(iaru);
  EXPECT_EQ(s.lines.back().substr(0, 30), "X-SUMMARY:         SSB Points:");
}

TEST(CabrilloSummary, CapacityKeepsTheFirstLinesAndTheLast) {
  SummaryLines s;
  for (int i = 1; i <= kMaxSummaryLines + 5; ++i) s.append(std::to_string(i));
  ASSERT_EQ(s.lines.size(), static_cast<size_t>(kMaxSummaryLines));
  EXPECT_EQ(s.lines[kMaxSummaryLines - 2], "799");
  EXPECT_EQ(s.lines.back(), "805");
}

CheckerCountryTables Countries(int count) {
  CheckerCountryTables c;
  c.countryTable.entries.resize(1000);
  c.countryTable.count = count;
  for (int i = 1; i <= count; ++i) {
    c.countryTable.entries[static_cast<size_t>(i)] =
        "Land " + std::to_string(i) + ":EU:27:14:50.0:-10.0:Q" + std::to_string(i) + "  :";
  }
  return c;
}

std::string Member(std::string call, std::string marks) {
  call.resize(12, ' ');
  return call + marks;
}

LoadedLog FocLog(int countries) {
  LoadedLog log;
  log.header.contestType = kTypeCountryContest;
  log.flags.set(ContestKind::FOC_MARATHON);
  log.totals.validQsos[1] = {4, 4, 0};
  for (int i = 1; i <= countries; ++i) log.foc.focCountriesWorked[static_cast<size_t>(i)] = true;
  log.foc.continentsWorked = "EUXNAX";
  log.foc.clubStationQsos = 5;
  log.foc.memberBandList = {Member("QB9SIX", "111111"), Member("QA1FIVE", "111110"), Member("QA2ONE", "100000")};
  return log;
}

TEST(CabrilloSummary, ClubMarathonBlock) {
  LoadedLog log = FocLog(6);
  SummaryLines s = BuildFocSummaryBlock(log, Countries(6));
  auto find = [&](std::string_view prefix) {
    for (const std::string& l : s.lines) {
      if (l.starts_with(prefix)) return l;
    }
    return std::string("<none>");
  };
  EXPECT_EQ(s.lines[1], "X-SUMMARY:                  10m  15m  20m  40m  80m 160m    Pts");
  EXPECT_EQ(find("X-SUMMARY:     Valid QSOs:"), "X-SUMMARY:     Valid QSOs:    4    0    0    0    0    0      4");
  std::string continents = find("X-SUMMARY: Continent Bonus:");
  EXPECT_EQ(continents.size(), 80u);
  EXPECT_EQ(continents.substr(29, 10), "EU   NA   ");
  EXPECT_EQ(continents.substr(61, 2), "10");
  EXPECT_EQ(find("X-SUMMARY:  Country Bonus:").substr(60, 3), " 12");
  EXPECT_EQ(Count(s, "X-SUMMARY:     Countries :"), 1);
  EXPECT_EQ(find("X-SUMMARY:     Countries :"), "X-SUMMARY:     Countries :   Q1   Q2   Q3   Q4   Q5   Q6");
  std::string club = find("X-SUMMARY:     Q4XYZ QSOs:");
  EXPECT_EQ(club.substr(30, 1), "5");
  EXPECT_EQ(club.substr(61, 2), "15");
  std::string five = find("X-SUMMARY:      5-Banders:");
  EXPECT_EQ(five.substr(28, 3), "  2");
  EXPECT_EQ(five.substr(59, 4), "  20");
  std::string six = find("X-SUMMARY:      6-Banders:");
  EXPECT_EQ(six.substr(28, 3), "  1");
  EXPECT_EQ(six.substr(59, 4), "   5");
  EXPECT_EQ(find("X-SUMMARY:     5-Banders :"), "X-SUMMARY:     5-Banders :QA1FIVE  QB9SIX   ");
  EXPECT_EQ(find("X-SUMMARY:     6-Banders :"), "X-SUMMARY:     6-Banders :QB9SIX   ");
  EXPECT_EQ(find("X-SUMMARY:     QB9SIX"), "X-SUMMARY:     QB9SIX    :   10   15   20   40   80  160");
  EXPECT_EQ(find("X-SUMMARY:     QA2ONE"), "X-SUMMARY:     QA2ONE    :   10   --   --   --   --   --");
  // Per-call lines follow in sorted order.
  EXPECT_EQ(s.lines.back(), "X-SUMMARY:     QB9SIX    :   10   15   20   40   80  160");

  EXPECT_EQ(Count(BuildFocSummaryBlock(FocLog(0), Countries(0)), "X-SUMMARY:     Countries :"), 0);
  EXPECT_EQ(Count(BuildFocSummaryBlock(FocLog(7), Countries(7)), "X-SUMMARY:     Countries :"), 2);
}

}  // namespace
}  // namespace checker

namespace checker {
namespace {

TEST(CabrilloSummary, WideValuesKeepABlankBetweenThem) {
  SummaryLines s;
  s.row("X-SUMMARY:             Points:", {2142, 91601, 15091, 17606, 627, 4298}, 6);
  s.row("X-SUMMARY:             Points:", {1, 22, 333, 4444, 0, 5}, 6);
  EXPECT_EQ(s.lines[0], "X-SUMMARY:             Points: 2142 91601 15091 17606  627 4298 131365");
  EXPECT_EQ(s.lines[1], "X-SUMMARY:             Points:    1   22  333 4444    0    5  4805");
}

}  // namespace
}  // namespace checker
