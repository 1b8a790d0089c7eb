#include "checker/cabrillo/cabrillo_contest_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace checker {
namespace {

struct ProposalCase {
  std::string name{};
  int type = 0;
  std::string mode = "CW";
  std::vector<ContestKind> kinds{};
  std::string code{};
  std::string start{};
  std::string expected{};
  int wpxVariant = 0;
  std::string word8{};
  std::string word12{};
};

TEST(CabrilloContestName, ProposalsByTypeModeFlagsAndCode) {
  const std::vector<ProposalCase> cases = {
      {.name = "this edition, CW, over an earlier answer", .type = 19, .start = "MY-OWN", .expected = "ZQA-CW"},
      {.name = "this edition, SSB", .type = 20, .mode = "SSB", .expected = "ZQA-SSB"},
      {.name = "ARRL DX", .type = 1, .mode = "SSB", .expected = "ARRL-DX-SSB"},
      {.name = "JIDX replaces CQ WW", .type = 2, .kinds = {ContestKind::JIDX}, .expected = "JIDX-CW"},
      {.name = "record 8 W", .type = 2, .expected = "GACW-WWSA", .word8 = "WWSA"},
      {.name = "IARU LZ DX", .type = 3, .kinds = {ContestKind::LZ_DX}, .expected = "LZDX"},
      {.name = "type 4 loses an earlier answer", .type = 4, .start = "MY-OWN", .expected = ""},
      {.name = "type 4 NRAU", .type = 4, .kinds = {ContestKind::NRAU}, .expected = "NRAU-BALTIC-CW"},
      {.name = "type 4 named by its code", .type = 4, .code = "QCAQP", .expected = "CAQP"},
      {.name = "WPX", .type = 6, .mode = "SSB", .expected = "CQ-WPX-SSB", .wpxVariant = 1},
      {.name = "All Asian SSB", .type = 6, .mode = "SSB", .expected = "ALL-ASIA-DX-SSB", .wpxVariant = 3},
      {.name = "field day", .type = 7, .expected = "CW Field Day"},
      {.name = "ZQKN field day", .type = 7, .kinds = {ContestKind::ZQKN_CONTEST}, .expected = "ZQKN-NFD"},
      {.name = "ARRL 10 of any type", .type = 10, .kinds = {ContestKind::ARRL_10}, .expected = "ARRL-10"},
      {.name = "type 10 NAQP", .type = 10, .mode = "SSB", .kinds = {ContestKind::NAQP}, .expected = "NAQP-SSB"},
      {.name = "type 11 low power", .type = 11, .kinds = {ContestKind::LOW_POWER}, .expected = "ZQKN-LOW-POWER"},
      {.name = "REF", .type = 10, .mode = "SSB", .kinds = {ContestKind::REF}, .expected = "REF-SSB"},
      {.name = "no rule: the code", .type = 9, .code = "QZQKROPO", .expected = "ZQKN-ROPOCO"},
      {.name = "no rule: the earlier answer stays", .type = 9, .code = "QZQKROPO", .start = "MINE",
       .expected = "MINE"},
      {.name = "code by its first five", .type = 9, .code = "QHOLY99", .expected = "HOLYLAND-DX"},
      {.name = "too short for its row", .type = 9, .code = "QHOL", .expected = ""},
      {.name = "CQ 160 over an earlier proposal", .type = 2, .mode = "SSB", .code = "QCQ160",
       .expected = "CQ-160-SSB"},
      {.name = "code with the record 12 text", .type = 9, .code = "QNARU", .expected = "NARU-BALTIC-LT",
       .word12 = "LT"},
      {.name = "code with the station mode", .type = 9, .code = "QNAQP", .expected = "NAQP-CW"},
  };
  for (const ProposalCase& c : cases) {
    HeaderValues h;
    h.contestType = c.type;
    h.stationMode = c.mode;
    h.contestIdCode = c.code;
    h.contestWord8 = c.word8;
    h.contestWord12 = c.word12;
    ContestFlags flags;
    for (ContestKind k : c.kinds) flags.set(k);
    flags.wpxVariant = c.wpxVariant;
    EXPECT_EQ(ProposeContestName(h, flags, c.start).name, c.expected) << c.name;
  }
}

bool Sets(const ContestNameProposal& p, ContestKind kind) {
  return std::find(p.kindsSet.begin(), p.kindsSet.end(), kind) != p.kindsSet.end();
}

TEST(CabrilloContestName, FlagsOfRulesAndCodes) {
  HeaderValues h;
  h.stationMode = "SSB";
  ContestFlags flags;

  h.contestType = kTypeCountryContest;
  h.contestIdCode = "QHOLYX";
  EXPECT_TRUE(Sets(ProposeContestName(h, flags, ""), ContestKind::HOLYLAND));

  // A flag set only when its row proposes.
  h.contestIdCode = "QBAVARIA";
  EXPECT_TRUE(Sets(ProposeContestName(h, flags, ""), ContestKind::BCC));
  h.contestType = kTypeCqWw;
  ContestNameProposal taken = ProposeContestName(h, flags, "");
  EXPECT_EQ(taken.name, "CQ-WW-SSB");
  EXPECT_FALSE(Sets(taken, ContestKind::BCC));

  // A flag set whenever its code matches, even when an earlier rule named the log.
  h.contestIdCode = "QWAEDX";
  EXPECT_TRUE(Sets(ProposeContestName(h, flags, ""), ContestKind::WAE));

  h.contestIdCode = "QINQPDX";
  h.contestType = kTypeCountryContest;
  ContestNameProposal inqp = ProposeContestName(h, flags, "");
  EXPECT_EQ(inqp.name, "INQP");
  EXPECT_TRUE(Sets(inqp, ContestKind::INQP));

  h.contestIdCode.clear();
  h.contestType = kTypeCqWpx;
  flags.wpxVariant = 4;
  EXPECT_TRUE(Sets(ProposeContestName(h, flags, ""), ContestKind::OKOM));
  flags.wpxVariant = 2;
  ContestNameProposal oceania = ProposeContestName(h, flags, "");
  EXPECT_EQ(oceania.name, "OCEANIA-DX-SSB");
  EXPECT_EQ(oceania.modeCategory, "SSB");
}

TEST(CabrilloContestName, TheAnswer) {
  ContestFlags none;
  EXPECT_EQ(DecideContestName("END", "ZQA-CW", none).verdict, ContestNameVerdict::Abandon);
  ContestNameDecision kept = DecideContestName("   ", "ZQA-CW", none);
  EXPECT_EQ(kept.verdict, ContestNameVerdict::Accepted);
  EXPECT_EQ(kept.name, "ZQA-CW");
  EXPECT_EQ(DecideContestName("MY-TEST ", "", none).name, "MY-TEST");

  ContestFlags ref;
  ref.set(ContestKind::REF_DX);
  EXPECT_EQ(DecideContestName("REF", "", ref).verdict, ContestNameVerdict::NeedsModeTag);
  EXPECT_EQ(DecideContestName("REF-SSB", "", ref).verdict, ContestNameVerdict::Accepted);
  EXPECT_EQ(DecideContestName("REF-CW", "", ref).verdict, ContestNameVerdict::Accepted);
}

TEST(CabrilloContestName, FlagsOfTheName) {
  struct Case {
    std::string name;
    bool zqkn, n2128, n160, qrs;
  };
  for (const Case& c : {Case{"ZQKN-21/28-CW", true, true, false, false}, Case{"ZQKN-160", true, false, true, false},
                        Case{"ARRL-160", false, false, false, false}, Case{"QRS-PARTY", false, false, false, true}}) {
    ContestFlags flags;
    SetContestNameFlags(c.name, flags);
    EXPECT_EQ(flags.has(ContestKind::ZQKN_CONTEST), c.zqkn) << c.name;
    EXPECT_EQ(flags.has(ContestKind::NAME_21_28), c.n2128) << c.name;
    EXPECT_EQ(flags.has(ContestKind::NAME_160), c.n160) << c.name;
    EXPECT_EQ(flags.has(ContestKind::NAME_QRS), c.qrs) << c.name;
  }
}

}  // namespace
}  // namespace checker
