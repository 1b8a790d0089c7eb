#include "checker/cabrillo/cabrillo_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/qso_accounting.h"

namespace checker {
namespace {

LoadedLog HomeLog() {
  LoadedLog log;
  log.header.contestType = kTypeZqaHome;
  log.header.fileVersionText = "V14.22";
  log.header.stationMode = "CW";
  log.totals.validQsos[5] = {2, 2, 0};
  log.totals.points[5] = {4, 4, 0};
  log.totals.multipliers[5] = {2, 2, 0};
  log.totals.countryMultipliers[5] = {2, 2, 0};
  FinishTotals(log);
  return log;
}

CabrilloAnswers HomeAnswers() {
  CabrilloAnswers a;
  a.cabrilloContestName = "ZQA-CW";
  a.cabrilloCallsign = "QA4XYZ";
  a.operatorCategory = "SINGLE-OP";
  a.bandCategory = "ALL";
  a.powerCategory = "HIGH";
  a.operators = "QA4XYZ";
  a.name = "Pat Operator";
  a.address = {"1 Long Road", "Zonetown", "", "", ""};
  return a;
}

TEST(CabrilloHeader, LogOfThisEditionWithoutOptionalItems) {
  SummaryLines summary;
  summary.separator();
  const std::vector<std::string> expected = {
      "START-OF-LOG:  2.0",
      "CREATED-BY:    QM by QQ9QQ",
      "X-VERSION:     V14.22  V14.22",
      "CONTEST:       ZQA-CW",
      "CALLSIGN:      QA4XYZ",
      "CATEGORY:      SINGLE-OP ALL HIGH",
      "CLAIMED-SCORE: 8",
      "NAME:          Pat Operator",
      "ADDRESS:       1 Long Road",
      "ADDRESS:       Zonetown",
      "OPERATORS:     QA4XYZ",
      "X-SUMMARY: ",
      "X-SUMMARY: ",
  };
  EXPECT_EQ(BuildCabrilloHeader(HomeLog(), HomeAnswers(), summary, " V14.22", 437), expected);
}

std::vector<std::string> Lines(const LoadedLog& log, const CabrilloAnswers& a) {
  return BuildCabrilloHeader(log, a, SummaryLines{}, " V14.22", 437);
}

bool Has(const std::vector<std::string>& lines, std::string_view line) {
  for (const std::string& l : lines) {
    if (l == line) return true;
  }
  return false;
}

TEST(CabrilloHeader, OptionalLinesAndTheirOrder) {
  LoadedLog log = HomeLog();
  CabrilloAnswers a = HomeAnswers();
  a.ownLocation = "DX";
  a.club = "  Radio Club  ";
  a.email = "pat@example.org";
  a.radios = "Transceiver";
  a.antennas = "Dipole";
  a.comments = {"Good fun", "", "Poor bands", "", ""};
  a.address = {"1", "2", "3", "4", "5"};
  std::vector<std::string> lines = Lines(log, a);
  const std::vector<std::string> expected = {
      "START-OF-LOG:  2.0",         "CREATED-BY:    QM by QQ9QQ", "X-VERSION:     V14.22  V14.22",
      "LOCATION:      DX",          "CONTEST:       ZQA-CW",      "CALLSIGN:      QA4XYZ",
      "CATEGORY:      SINGLE-OP ALL HIGH", "CLAIMED-SCORE: 8",     "NAME:          Pat Operator",
      "ADDRESS:       1",           "ADDRESS:       2",           "ADDRESS:       3",
      "ADDRESS:       4",           "ADDRESS:       5",           "CLUB:          Radio Club",
      "OPERATORS:     QA4XYZ",      "EMAIL:         pat@example.org", "X-RADIOS:      Transceiver",
      "X-ANTENNAS:    Dipole",      "SOAPBOX:       Good fun",    "SOAPBOX:       Poor bands",
      "X-SUMMARY: ",
  };
  EXPECT_EQ(lines, expected);

  // Header records 8 of these types hold contest data, never a fifth address line.
  log.header.contestType = kTypeAreaCountryContest;
  EXPECT_FALSE(Has(Lines(log, a), "ADDRESS:       5"));
  log.header.contestType = kTypeZqaHome;
  log.flags.set(ContestKind::ARRL_160);
  EXPECT_FALSE(Has(Lines(log, a), "ADDRESS:       4"));
}

TEST(CabrilloHeader, ContestAndCategoryLines) {
  LoadedLog log = HomeLog();
  CabrilloAnswers a = HomeAnswers();

  // The mode answer is joined with a blank, and not written twice.
  log.header.askMixedMode = 'Y';
  a.yourMode = "MIXED";
  EXPECT_TRUE(Has(Lines(log, a), "CATEGORY:      SINGLE-OP ALL HIGH MIXED"));
  a.modeCategory = "CW";
  a.yourMode = "CW";
  EXPECT_TRUE(Has(Lines(log, a), "CATEGORY:      SINGLE-OP ALL HIGH CW"));

  LoadedLog afs;
  afs.header.contestType = kTypeNoMultContest;
  afs.flags.set(ContestKind::AFS);
  CabrilloAnswers d = HomeAnswers();
  d.cabrilloContestName = "ZQKN-AFS";
  d.modeItem = "DATA";
  d.club = "Ordinary Club";
  d.aggregateClub = "Aggregate Club";
  std::vector<std::string> lines = Lines(afs, d);
  EXPECT_TRUE(Has(lines, "CONTEST:       ZQKN-AFS-DATA"));
  EXPECT_TRUE(Has(lines, "CLUB:          Aggregate Club"));
  for (const std::string& l : lines) EXPECT_FALSE(l.starts_with("CATEGORY")) << l;

  LoadedLog cc;
  cc.header.contestType = kTypeNoMultContest;
  cc.flags.set(ContestKind::CC_80M);
  CabrilloAnswers c = HomeAnswers();
  c.modeItem = "CW ";
  c.powerClass = "QRP";
  EXPECT_TRUE(Has(Lines(cc, c), "CATEGORY:      CW QRP"));

  LoadedLog commonwealth;
  commonwealth.header.contestType = kTypeCommonwealth;
  CabrilloAnswers cw = HomeAnswers();
  cw.operatorCategory.clear();
  cw.bandCategory.clear();
  cw.powerCategory = "OPEN";
  cw.multiOp = "SO";
  cw.hours = "24";
  EXPECT_TRUE(Has(Lines(commonwealth, cw), "CATEGORY-OVERLAY: SO 24-HOUR OPEN"));
  cw.multiOp = "MO";
  cw.powerCategory = "HQ";
  EXPECT_TRUE(Has(Lines(commonwealth, cw), "CATEGORY-OVERLAY: HQ MO"));

  LoadedLog wpx;
  wpx.header.contestType = kTypeCqWpx;
  CabrilloAnswers o = HomeAnswers();
  o.rookie = "Y";
  o.triband = "Y";
  o.bandLimited = "N";
  EXPECT_TRUE(Has(Lines(wpx, o), "CATEGORY-OVERLAY: ROOKIE TB-WIRES"));

  LoadedLog low;
  low.header.contestType = kTypeNoMultContest;
  low.flags.set(ContestKind::LOW_POWER);
  CabrilloAnswers lp = HomeAnswers();
  lp.lowPowerSection = "10W FIXED";
  lines = Lines(low, lp);
  EXPECT_TRUE(Has(lines, "CATEGORY-OVERLAY: 10W FIXED"));
  for (const std::string& l : lines) EXPECT_FALSE(l.starts_with("CATEGORY: ")) << l;

  // Field days skip the operator and band categories.
  LoadedLog fieldDay;
  fieldDay.header.contestType = kTypeCwFieldDay;
  CabrilloAnswers fd = HomeAnswers();
  fd.operatorCategory.clear();
  fd.bandCategory.clear();
  fd.powerCategory = "OPEN";
  EXPECT_TRUE(Has(Lines(fieldDay, fd), "CATEGORY:      OPEN"));

  LoadedLog ss;
  ss.header.contestType = kTypeAreaContest;
  ss.flags.set(ContestKind::ARRL_SS);
  CabrilloAnswers sa = HomeAnswers();
  sa.fixedExchangeSent = "A 72 CT";
  EXPECT_TRUE(Has(Lines(ss, sa), "LOCATION:      CT"));
}

TEST(CabrilloHeader, SweepstakesSection) {
  EXPECT_EQ(SweepstakesSection("A 72 CT"), "CT");
  EXPECT_EQ(SweepstakesSection("A 72 ENY "), "ENY");
}

TEST(CabrilloHeader, TextsAreWrittenInAscii) {
  // "Jürgen Müßig, Straße 5" in code page 437.
  std::string name = "J\x81rgen M\x81\xE1ig";
  EXPECT_EQ(ToCabrilloAscii(name, 437), "Jurgen Mussig");
  EXPECT_EQ(ToCabrilloAscii("Caf\x82\tBar\xDB", 437), "Cafe Bar?");
  LoadedLog log = HomeLog();
  CabrilloAnswers a = HomeAnswers();
  a.name = name;
  a.address[0] = "Stra\xE1" "e 5";
  a.comments[0] = "Tr\x8As bien";
  std::vector<std::string> lines = Lines(log, a);
  EXPECT_TRUE(Has(lines, "NAME:          Jurgen Mussig"));
  EXPECT_TRUE(Has(lines, "ADDRESS:       Strasse 5"));
  EXPECT_TRUE(Has(lines, "SOAPBOX:       Tres bien"));
}

struct ScoreCase {
  std::string name;
  int type;
  std::vector<ContestKind> kinds;
  int bonusValue;
  int32_t expected;
};

TEST(CabrilloHeader, ClaimedScore) {
  // Points: 20 m CW 10 and SSB 5, FM QSOs of 6 counted under all modes only;
  // multipliers 4 on 20 m and 2 on 40 m; 3 QTCs.
  auto makeLog = [](int type) {
    LoadedLog log;
    log.header.contestType = type;
    log.totals.points[3] = {21, 10, 5};
    log.totals.multipliers[3] = {4, 3, 1};
    log.totals.multipliers[4] = {2, 2, 0};
    log.totals.qtcs[3] = 3;
    log.totals.bccBonus[3] = 11;
    log.naval.distinctCallCount = 7;
    FinishTotals(log);
    return log;
  };
  const std::vector<ScoreCase> cases = {
      {"multipliers times points and QTCs", 19, {}, 0, 6 * 18},
      {"bonus value times multipliers plus points", 10, {}, 5, 5 * 6 + 18},
      {"no bonus above type 10", 11, {}, 5, 6 * 18},
      {"Commonwealth bonus 20", 15, {}, 0, 20 * 6 + 18},
      {"naval society: distinct members times all points", 11, {ContestKind::INORC}, 0, 7 * 21},
      {"BCC: the bonus in place of multipliers", 11, {ContestKind::BCC}, 0, 11 * 18},
  };
  for (const ScoreCase& c : cases) {
    LoadedLog log = makeLog(c.type);
    for (ContestKind k : c.kinds) log.flags.set(k);
    log.header.extraExchangeValue = c.bonusValue;
    EXPECT_EQ(ClaimedScore(log), c.expected) << c.name;
  }

  LoadedLog none;
  none.header.contestType = kTypeZqaHome;
  none.totals.points[2] = {9, 9, 0};
  FinishTotals(none);
  EXPECT_EQ(ClaimedScore(none), 9);  // claimed with one multiplier

  LoadedLog foc;
  foc.header.contestType = kTypeCountryContest;
  foc.flags.set(ContestKind::FOC_MARATHON);
  foc.totals.multipliers[1] = {3, 3, 0};
  foc.foc.focBandQsos[1] = 10;
  foc.foc.focBandQsos[2] = 4;
  foc.foc.continentsWorked = "EUXNAXASX";
  foc.foc.clubStationQsos = 6;
  foc.foc.memberBandList = {"QB9SIX      111111", "QA1FIVE     111110", "QA2ONE      100000"};
  FinishTotals(foc);
  EXPECT_EQ(ClaimedScore(foc), 14 + 15 + 2 * 3 + 21 + 10 + 15);
}

TEST(CabrilloHeader, SubmissionAddresses) {
  LoadedLog log;
  log.header.contestType = kTypeArrlDxDx;
  log.header.stationMode = "CW";
  std::string cw(SubmissionAddress(log));
  log.header.stationMode = "SSB";
  std::string ssb(SubmissionAddress(log));
  EXPECT_FALSE(cw.empty());
  EXPECT_FALSE(ssb.empty());
  EXPECT_NE(cw, ssb);
  log.header.contestType = kTypeAreaCountryContest;
  EXPECT_TRUE(SubmissionAddress(log).empty());
  log.flags.set(ContestKind::ARRL_10);
  EXPECT_FALSE(SubmissionAddress(log).empty());
  log.header.contestType = kTypeZqaHome;
  EXPECT_TRUE(SubmissionAddress(log).empty());
}

}  // namespace
}  // namespace checker
