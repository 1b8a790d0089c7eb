/*
 * Tables of header words and contest types go through the rule functions, and the resulting flags,
 * multiplier columns, country file names and titles are compared with the expected ones. The flag
 * tests build a HeaderWords, apply it to a ContestFlags and, for the kinds, collect the non-zero
 * slots into a set, so that an extra flag fails as surely as a missing one. The multiplier test
 * fills the layout, the header and the flags of a LoadedLog first, because ChooseMultiplierSources
 * works from them; PrintTitle then reads the same log.
 */
#include "checker/loader/contest_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "checker/loader/header_values.h"

namespace checker {
namespace {

struct WordCase {
  HeaderWords words;
  std::vector<ContestKind> kinds;
};

// The arguments are positional, so a case that needs a late word passes empty strings for those
// before it: Words(4, "", "", "", "", "", "PGA") sets type 4 and word12 and leaves the rest blank.
// The default call matters just for the rule that looks at the own call.
HeaderWords Words(int type, std::string_view code = "", std::string_view w7 = "", std::string_view w8 = "",
                  std::string_view l10 = "", std::string_view l11 = "", std::string_view w12 = "",
                  std::string_view call = "QA4XYZ") {
  HeaderWords w;
  w.contestType = type;
  w.stationCall = call;
  w.contestIdCode = code;
  w.word7 = w7;
  w.word8 = w8;
  w.letter10 = l10;
  w.letter11 = l11;
  w.word12 = w12;
  return w;
}

// Any non-zero value counts as set, so a flag holding 1 and one holding 2 look alike here; a test
// that cares about the value must read it with value(). The cast relies on the kinds being
// numbered from 0 without gaps.
std::set<ContestKind> SetKinds(const ContestFlags& flags) {
  std::set<ContestKind> kinds;
  for (int i = 0; i < kContestKindCount; ++i) {
    if (flags.values[static_cast<size_t>(i)] != 0) kinds.insert(static_cast<ContestKind>(i));
  }
  return kinds;
}

TEST(ContestFlagRules, HeaderWordsSetTheirFlags) {
  using K = ContestKind;
  // Hits stand beside near misses. QBAVARIA sets BCC but QBAVARIAX nothing, so a longer code is no
  // match. RUSSIA in word7 counts under type 10 and not under type 9, and letter10 R counts under
  // types 7 and 8 but not 6. The last case carries two words: type 19 takes the code QINORC, while
  // RUSSIA stays without effect because its rule wants type 10.
  const std::vector<WordCase> cases = {
      {Words(0, "QBAVARIA"), {K::BCC}},
      {Words(4, "QINORC"), {K::INORC}},
      {Words(4, "QARRLSS"), {K::ARRL_SS}},
      {Words(10, "QDARCX"), {K::DARC_XMAS}},
      {Words(0, "QREFDX"), {K::REF}},
      {Words(0, "QREFF"), {K::REF}},
      {Words(0, "QVKSHDX"), {K::VK_SHIRES}},
      {Words(0, "Q1010"), {K::TEN_TEN}},
      {Words(0, "QBAVARIAX"), {}},
      {Words(10, "", "RUSSIA"), {K::RDXC}},
      {Words(10, "", "SPAIN"), {K::KING_OF_SPAIN}},
      {Words(10, "", "7QP7"), {K::SEVEN_QP}},
      {Words(10, "", "ARRL"), {K::ARRL_160}},
      {Words(10, "", "ARRL10"), {K::ARRL_10}},
      {Words(10, "", "UK"), {K::UK_DX}},
      {Words(10, "", "JTDX"), {K::JT_DX}},
      {Words(9, "", "RUSSIA"), {}},
      {Words(10, "", "", "REFDX"), {K::REF_DX}},
      {Words(10, "", "", "NAQP"), {K::NAQP}},
      {Words(9, "", "", "FOC"), {K::FOC_MARATHON}},
      {Words(9, "", "", "FYLKES"), {K::FYLKESTEST}},
      {Words(10, "", "", "FOC"), {}},
      {Words(2, "", "", "J"), {K::JIDX}},
      {Words(2, "", "", "JA"), {}},
      {Words(6, "", "", "", "K"), {K::OKOM}},
      {Words(7, "", "", "", "R"), {K::ZQKN_CONTEST}},
      {Words(8, "", "", "", "R"), {K::ZQKN_CONTEST}},
      {Words(6, "", "", "", "R"), {}},
      {Words(3, "", "", "", "", "L"), {K::LZ_DX}},
      {Words(3, "", "", "", "", "Y"), {K::YU_DX}},
      {Words(4, "", "", "", "", "Y"), {}},
      {Words(4, "", "", "", "", "", "PGA"), {K::PGA}},
      {Words(4, "", "", "", "", "", "CALIF"), {K::CQP}},
      {Words(4, "", "", "", "", "", "PACC"), {K::PACC_DX}},
      {Words(4, "", "", "", "", "", "JAPANDX"), {K::KCJ}},
      {Words(4, "", "", "", "", "", "NORWAY"), {K::NRRL}},
      {Words(4, "", "", "", "", "", "EUHFC"), {K::EU_HF_CHAMPIONSHIP}},
      {Words(11, "", "", "", "", "", "V"), {K::BCC}},
      {Words(11, "", "", "", "", "", "I"), {K::INORC}},
      {Words(11, "", "", "", "", "", "L"), {K::STEW_PERRY}},
      {Words(11, "", "", "", "", "", "PGA"), {}},
      {Words(0, "", "", "", "", "", "EUHFC2"), {K::EU_HF_CHAMPIONSHIP}},
      {Words(19, "QINORC", "RUSSIA"), {K::INORC}},
  };
  for (const WordCase& c : cases) {
    // Each case needs fresh flags: ApplyFlagRules adds to what is already set, so a shared object
    // would carry the kinds of earlier cases along.
    ContestFlags flags;
    ApplyFlagRules(c.words, flags);
    EXPECT_EQ(SetKinds(flags), std::set<ContestKind>(c.kinds.begin(), c.kinds.end()))
        << "type " << c.words.contestType << " code " << c.words.contestIdCode << " w7 " << c.words.word7 << " w8 "
        << c.words.word8 << " r10 " << c.words.letter10 << " r11 " << c.words.letter11 << " w12 " << c.words.word12;
  }
}

TEST(ContestFlagRules, SettingsBesideTheKinds) {
  struct Case {
    HeaderWords words;
    bool twoLetter;
    int wpx;
  };
  // Types 19 and 20 ask for the two-letter exchange by themselves, type 7 here with letter10 U.
  // The variant number belongs to type 6, where W, O, A and K give 1 to 4; the same W under type 5
  // leaves it at 0.
  const std::vector<Case> cases = {
      {Words(19), true, 0},
      {Words(20), true, 0},
      {Words(18), false, 0},
      {Words(7, "", "", "", "U"), true, 0},
      {Words(6, "", "", "", "W"), false, 1},
      {Words(6, "", "", "", "O"), false, 2},
      {Words(6, "", "", "", "A"), false, 3},
      {Words(6, "", "", "", "K"), false, 4},
      {Words(5, "", "", "", "W"), false, 0},
  };
  for (const Case& c : cases) {
    ContestFlags flags;
    ApplyFlagRules(c.words, flags);
    EXPECT_EQ(flags.twoLetterExchange, c.twoLetter) << c.words.contestType << " " << c.words.letter10;
    EXPECT_EQ(flags.wpxVariant, c.wpx) << c.words.contestType << " " << c.words.letter10;
  }
}

TEST(ContestFlagRules, ItalyDependsOnTheOwnCall) {
  ContestFlags foreign;
  ApplyFlagRules(Words(10, "", "ITALY", "", "", "", "", "QA4XYZ"), foreign);
  // ITALY sets the same kind for both stations, but the stored number differs: 1 for QA4XYZ and 2
  // for I2ABC. A check with has() would not pin down that difference.
  EXPECT_EQ(foreign.value(ContestKind::ARI_DX), 1);
  ContestFlags italian;
  ApplyFlagRules(Words(10, "", "ITALY", "", "", "", "", "I2ABC"), italian);
  EXPECT_EQ(italian.value(ContestKind::ARI_DX), 2);
}

TEST(ContestFlagRules, NothingIsClearedByALaterLoad) {
  ContestFlags flags;
  ApplyFlagRules(Words(0, "QBAVARIA"), flags);
  // The second call brings no word at all, and BCC from the first one stays. A caller that wants
  // the flags of one header alone must start from a new ContestFlags.
  ApplyFlagRules(Words(0), flags);
  EXPECT_TRUE(flags.has(ContestKind::BCC));
}

TEST(ContestFlagRules, EveryKindHasItsName) {
  for (int i = 0; i < kContestKindCount; ++i) {
    auto kind = static_cast<ContestKind>(i);
    // The round trip through the name would fail for two kinds sharing one name, since the lookup
    // can return just one of them.
    EXPECT_EQ(ContestKindByName(ContestKindName(kind)), kind);
  }
  EXPECT_EQ(ContestKindName(ContestKind::ZQKN_CONTEST), "ZQKN_CONTEST");
  EXPECT_EQ(ContestKindName(ContestKind::UKRAINIAN_DX), "UKRAINIAN_DX");
}

TEST(ContestTypes, Verdicts) {
  for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 19, 20}) {
    EXPECT_EQ(JudgeContestType(type), TypeVerdict::Accepted) << type;
  }
  EXPECT_EQ(JudgeContestType(kTypeIota), TypeVerdict::Iota);
  // 13, 14, 17 and 18 lie between accepted types, so a plain range check could not replace the
  // judgement; -1, 21 and 99 probe both ends.
  for (int type : {-1, 13, 14, 17, 18, 21, 99}) EXPECT_EQ(JudgeContestType(type), TypeVerdict::NotOurs) << type;
}

TEST(ContestTypes, MultiplierSourcesAndCountryFiles) {
  // A column of 0 means that the contest has no such multiplier source. The width of the country
  // field is not listed, because it follows from its column.
  struct Case {
    int type;
    int recordLength;
    std::string word8;
    std::vector<ContestKind> kinds;
    int fieldDay;
    int areaColumn, areaWidth, countryColumn;
    std::string countryFile;
    std::string title;
  };
  using K = ContestKind;
  // Rows with the same type show what else decides. Type 2 reads CQWW, but with JIDX set it reads
  // DXCC and changes its title. Type 7 has a country column when fieldDay is 1 and none when it is
  // 0. Type 9 takes the file name from word8 (WAE), yet FOC_MARATHON turns SAC into DXCC. The
  // country column is 41 in 54-column records and 55 in the longer ones.
  const std::vector<Case> cases = {
      {19, 54, "", {}, 0, 0, 0, 41, "DXCC", "ZQA Contest"},
      {20, 54, "", {}, 0, 37, 2, 41, "ZQA", "ZQA Contest"},
      {0, 64, "", {}, 0, 0, 0, 55, "DXCC", "ARRL DX"},
      {1, 64, "", {}, 0, 37, 2, 0, "", "ARRL DX"},
      {2, 64, "", {}, 0, 37, 2, 55, "CQWW", "CQ WW"},
      {2, 64, "J", {K::JIDX}, 0, 37, 2, 55, "DXCC", "JIDX"},
      {3, 64, "", {}, 0, 37, 4, 0, "", "IARU HF"},
      {5, 64, "", {}, 0, 37, 2, 55, "CQWW", "CQ 160m"},
      {6, 64, "", {}, 0, 37, 5, 0, "", "CQ WPX"},
      {7, 64, "", {}, 1, 0, 0, 55, "DXCC", "CW Field Day"},
      {7, 64, "", {}, 0, 0, 0, 0, "", "CW Field Day"},
      {8, 64, "", {}, 1, 0, 0, 55, "DXCC", "SSB Field Day"},
      {9, 64, "WAE", {}, 0, 0, 0, 55, "WAE", ""},
      {9, 64, "SAC", {K::FOC_MARATHON}, 0, 0, 0, 55, "DXCC", ""},
      {10, 64, "RDA", {}, 0, 37, 3, 55, "RDA", ""},
      {11, 64, "", {}, 0, 0, 0, 0, "", ""},
      {12, 64, "", {}, 0, 0, 0, 0, "", "Sprint"},
      {15, 64, "", {}, 0, 0, 0, 55, "BERU", "Commonwealth"},
  };
  for (const Case& c : cases) {
    LoadedLog log;
    // The layout is picked from a sample first line: 54 blanks select the short layout, an empty
    // line the one used for 64 columns.
    log.layout = c.recordLength == 54 ? LayoutForFirstLine(std::string(54, ' ')) : LayoutForFirstLine("");
    log.header.contestType = c.type;
    log.header.contestWord8 = c.word8;
    // Flags have to be in place before ChooseMultiplierSources runs; set afterwards, they would
    // leave the columns and the file name as chosen without them.
    log.flags.fieldDayMultipliers = c.fieldDay;
    for (ContestKind k : c.kinds) log.flags.set(k);
    ChooseMultiplierSources(log);
    EXPECT_EQ(log.areaMultColumn, c.areaColumn) << c.type;
    EXPECT_EQ(log.areaMultWidth, c.areaWidth) << c.type;
    EXPECT_EQ(log.countryMultColumn, c.countryColumn) << c.type;
    EXPECT_EQ(log.countryMultWidth, c.countryColumn ? 3 : 0) << c.type;
    EXPECT_EQ(log.countryFileBase, c.countryFile) << c.type;
    EXPECT_EQ(PrintTitle(log), c.title) << c.type;
  }
}

TEST(ContestTypes, OtherContestsAreTitledByTheirRecord12Word) {
  LoadedLog log;
  log.header.contestType = kTypeAreaContest;
  // No kind is set and this type has no title of its own, so the word is printed as it stands.
  log.header.contestWord12 = "HELVETIA";
  EXPECT_EQ(PrintTitle(log), "HELVETIA");
}

}  // namespace
}  // namespace checker
