// The Cabrillo CONTEST name: the proposal made from what the log says about
// itself (the name rules by contest type, station mode and flags, then the
// contest-code table of other editions), and what the entrant's answer sets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/loader/contest_flags.h"
#include "checker/loader/contest_rules.h"
#include "checker/loader/loaded_log.h"

namespace checker {

// What a rule requires beside its contest types.
enum class NameExtra : uint8_t {
  None,
  WpxVariant,      // type 6: the variant of `value`
  Record8BeginsW,  // type 2: the record 8 word begins "W"
};

// How a rule's name is finished.
enum class NameForm : uint8_t {
  Fixed,           // `cwName`
  ByMode,          // `cwName` for a CW station, else `otherName`
  PlusMode,        // `cwName` + the station mode
  PlusRecord12,    // `cwName` + the record 12 text
};

enum class NameEffect : uint8_t {
  None,
  ModeCategoryByMode,  // the mode category answer becomes "CW" / "SSB"
  SetKind,             // sets `kind`
};

inline constexpr uint32_t kNoTypeCondition = 0;

struct ContestNameRule {
  uint32_t types;  // TypeBit of each type, or kNoTypeCondition
  std::optional<ContestKind> kind;  // required flag, if any
  NameExtra extra;
  int8_t value;
  NameForm form;
  std::string_view cwName;
  std::string_view otherName;
  NameEffect effect;
};

constexpr uint32_t Types(int a) { return TypeBit(a); }
constexpr uint32_t Types(int a, int b) { return TypeBit(a) | TypeBit(b); }

// Every matching rule replaces the proposal, in this order: the last match wins.
inline constexpr ContestNameRule kContestNameRules[] = {
    {Types(0, 1), {}, NameExtra::None, 0, NameForm::ByMode, "ARRL-DX-CW", "ARRL-DX-SSB", NameEffect::None},
    {Types(2), {}, NameExtra::None, 0, NameForm::ByMode, "CQ-WW-CW", "CQ-WW-SSB", NameEffect::None},
    {Types(2), ContestKind::JIDX, NameExtra::None, 0, NameForm::ByMode, "JIDX-CW", "JIDX-SSB", NameEffect::None},
    {Types(2), {}, NameExtra::Record8BeginsW, 0, NameForm::Fixed, "GACW-WWSA", "", NameEffect::None},
    {Types(3), {}, NameExtra::None, 0, NameForm::Fixed, "IARU-HF", "", NameEffect::None},
    {Types(3), ContestKind::YU_DX, NameExtra::None, 0, NameForm::Fixed, "YUDX", "", NameEffect::None},
    {Types(3), ContestKind::LZ_DX, NameExtra::None, 0, NameForm::Fixed, "LZDX", "", NameEffect::None},
    // Every other type-4 log is named from its code or by the entrant.
    {Types(4), {}, NameExtra::None, 0, NameForm::Fixed, "", "", NameEffect::None},
    {Types(4), ContestKind::EU_HF_CHAMPIONSHIP, NameExtra::None, 0, NameForm::Fixed, "EU-HF-CHAMPIONSHIP", "",
     NameEffect::None},
    {Types(4), ContestKind::HOLYLAND, NameExtra::None, 0, NameForm::Fixed, "HOLYLAND-DX", "", NameEffect::None},
    {Types(4), ContestKind::NRAU, NameExtra::None, 0, NameForm::PlusMode, "NRAU-BALTIC-", "", NameEffect::None},
    {Types(4), ContestKind::ARRL_SS, NameExtra::None, 0, NameForm::PlusMode, "ARRL-SS-", "", NameEffect::None},
    {Types(4), ContestKind::VK_SHIRES, NameExtra::None, 0, NameForm::Fixed, "VK-SHIRES", "", NameEffect::None},
    {Types(6), {}, NameExtra::WpxVariant, 1, NameForm::ByMode, "CQ-WPX-CW", "CQ-WPX-SSB", NameEffect::None},
    {Types(6), {}, NameExtra::WpxVariant, 2, NameForm::ByMode, "OCEANIA-DX-CW", "OCEANIA-DX-SSB",
     NameEffect::ModeCategoryByMode},
    {Types(6), {}, NameExtra::WpxVariant, 3, NameForm::ByMode, "ALL-ASIAN-DX-CW", "ALL-ASIA-DX-SSB",
     NameEffect::None},
    {Types(6), {}, NameExtra::WpxVariant, 4, NameForm::ByMode, "OKOM-CW", "OKOM-SSB", NameEffect::SetKind},
    {Types(7), {}, NameExtra::None, 0, NameForm::Fixed, "CW Field Day", "", NameEffect::None},
    {Types(7), ContestKind::ZQKN_CONTEST, NameExtra::None, 0, NameForm::Fixed, "ZQKN-NFD", "", NameEffect::None},
    {Types(8), {}, NameExtra::None, 0, NameForm::Fixed, "SSB Field Day", "", NameEffect::None},
    {Types(8), ContestKind::ZQKN_CONTEST, NameExtra::None, 0, NameForm::Fixed, "ZQKN-SSB-FD", "", NameEffect::None},
    {kNoTypeCondition, ContestKind::ARRL_10, NameExtra::None, 0, NameForm::Fixed, "ARRL-10", "", NameEffect::None},
    {kNoTypeCondition, ContestKind::ARRL_160, NameExtra::None, 0, NameForm::Fixed, "ARRL-160", "", NameEffect::None},
    {Types(9), ContestKind::FOC_MARATHON, NameExtra::None, 0, NameForm::Fixed, "FOC-MARATHON", "", NameEffect::None},
    {Types(9), ContestKind::FYLKESTEST, NameExtra::None, 0, NameForm::Fixed, "FYLKESTEST", "", NameEffect::None},
    {Types(10), ContestKind::JIDX, NameExtra::None, 0, NameForm::ByMode, "JIDX-CW", "JIDX-SSB", NameEffect::None},
    {Types(10), ContestKind::DARC_XMAS, NameExtra::None, 0, NameForm::Fixed, "DARC-XMAS", "", NameEffect::None},
    {Types(10), ContestKind::NAQP, NameExtra::None, 0, NameForm::PlusMode, "NAQP-", "", NameEffect::None},
    {Types(10), ContestKind::NRAU, NameExtra::None, 0, NameForm::PlusMode, "NRAU-BALTIC-", "", NameEffect::None},
    {Types(10), ContestKind::CQ_160, NameExtra::None, 0, NameForm::ByMode, "CQ-160-CW", "CQ-160-SSB",
     NameEffect::None},
    {Types(10), ContestKind::RDXC, NameExtra::None, 0, NameForm::Fixed, "RDXC", "", NameEffect::None},
    {Types(10), ContestKind::UKRAINIAN_DX, NameExtra::None, 0, NameForm::Fixed, "UKRAINE DX", "", NameEffect::None},
    {Types(10), ContestKind::KING_OF_SPAIN, NameExtra::None, 0, NameForm::Fixed, "KING-OF-SPAIN", "",
     NameEffect::None},
    {Types(10), ContestKind::YO_DX, NameExtra::None, 0, NameForm::Fixed, "YO-DX", "", NameEffect::None},
    {Types(10), ContestKind::PORTUGAL_DAY, NameExtra::None, 0, NameForm::Fixed, "PORTUGAL-DAY", "",
     NameEffect::None},
    {Types(10), ContestKind::RDA, NameExtra::None, 0, NameForm::Fixed, "RDA", "", NameEffect::None},
    {Types(10), ContestKind::HOLYLAND, NameExtra::None, 0, NameForm::Fixed, "HOLYLAND-DX", "", NameEffect::None},
    {Types(10), ContestKind::ARI_DX, NameExtra::None, 0, NameForm::Fixed, "ARI-DX", "", NameEffect::None},
    {Types(10), ContestKind::DARC_10M, NameExtra::None, 0, NameForm::Fixed, "DARC", "", NameEffect::None},
    {Types(10), ContestKind::ALQP, NameExtra::None, 0, NameForm::Fixed, "ALQP", "", NameEffect::None},
    {Types(10), ContestKind::JT_DX, NameExtra::None, 0, NameForm::Fixed, "JT-DX", "", NameEffect::None},
    {kNoTypeCondition, ContestKind::UK_DX, NameExtra::None, 0, NameForm::Fixed, "UK-DX", "", NameEffect::None},
    {Types(11), ContestKind::STEW_PERRY, NameExtra::None, 0, NameForm::Fixed, "STEW-PERRY", "", NameEffect::None},
    {Types(11), ContestKind::LOW_POWER, NameExtra::None, 0, NameForm::Fixed, "ZQKN-LOW-POWER", "", NameEffect::None},
    {Types(11), ContestKind::ROPOCO, NameExtra::None, 0, NameForm::Fixed, "ZQKN-ROPOCO", "", NameEffect::None},
    {Types(11), ContestKind::INORC, NameExtra::None, 0, NameForm::Fixed, "INORC", "", NameEffect::None},
    {Types(11), ContestKind::BCC, NameExtra::None, 0, NameForm::Fixed, "BCC-QSO-PARTY", "", NameEffect::None},
    {Types(11), ContestKind::LZ_OPEN, NameExtra::None, 0, NameForm::Fixed, "LZ-OPEN", "", NameEffect::None},
    {Types(11), ContestKind::AFS, NameExtra::None, 0, NameForm::Fixed, "ZQKN-AFS", "", NameEffect::None},
    {Types(11), ContestKind::CC_80M, NameExtra::None, 0, NameForm::Fixed, "ZQKN-80M-CC", "", NameEffect::None},
    {Types(11), ContestKind::BSCC, NameExtra::None, 0, NameForm::Fixed, "BSCC", "", NameEffect::None},
    {Types(11), ContestKind::TEN_TEN, NameExtra::None, 0, NameForm::Fixed, "TEN-TEN-QSO-PARTY", "",
     NameEffect::None},
    {Types(15), {}, NameExtra::None, 0, NameForm::Fixed, "ZQKN-COMMONWEALTH", "", NameEffect::None},
    {Types(19, 20), {}, NameExtra::None, 0, NameForm::ByMode, "ZQA-CW", "ZQA-SSB", NameEffect::None},
    {kNoTypeCondition, ContestKind::REF, NameExtra::None, 0, NameForm::ByMode, "REF-CW", "REF-SSB", NameEffect::None},
    {kNoTypeCondition, ContestKind::REF_DX, NameExtra::None, 0, NameForm::ByMode, "REF-CW", "REF-SSB",
     NameEffect::None},
};

// When a code row's flag is set.
enum class CodeFlag : uint8_t {
  None,
  WhenMatched,    // whenever the code matches
  WhenProposing,  // only when the row makes the proposal
};

struct ContestCodeRow {
  std::string_view code;
  int compared;  // characters compared; 0 the whole code
  NameForm form;
  std::string_view cwName;
  std::string_view otherName;
  CodeFlag flagRule;
  ContestKind kind;
  bool overridesProposal;  // proposes even over an earlier proposal
};

// Walked top to bottom against the contest code of header record 2. One row
// per code; rows that share a name follow each other as in the table.
inline constexpr ContestCodeRow kContestCodeTable[] = {
    {"Q1010", 0, NameForm::Fixed, "TEN-TEN-QSO-PARTY", "", CodeFlag::WhenMatched, ContestKind::TEN_TEN, false},
    {"Q7QPDX", 0, NameForm::Fixed, "7QP", "", CodeFlag::None, ContestKind::AFS, false},
    {"Q7QP7", 0, NameForm::Fixed, "7QP", "", CodeFlag::None, ContestKind::AFS, false},
    {"QAASIA", 6, NameForm::Fixed, "ALL-ASIAN-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QALQP", 5, NameForm::Fixed, "ALQP", "", CodeFlag::None, ContestKind::AFS, false},
    {"QAUSTRIA", 0, NameForm::Fixed, "ALL-AUSTRIA-160", "", CodeFlag::None, ContestKind::AFS, false},
    {"QAPSPRNT", 0, NameForm::Fixed, "AP-SPRINT", "", CodeFlag::None, ContestKind::AFS, false},
    {"QARI4080", 0, NameForm::Fixed, "ARI-40/80", "", CodeFlag::None, ContestKind::AFS, false},
    {"QARIDX", 0, NameForm::Fixed, "ARI-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QARI", 0, NameForm::Fixed, "ARI-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QARRL10", 0, NameForm::Fixed, "ARRL-10", "", CodeFlag::None, ContestKind::AFS, false},
    {"QARRL16W", 0, NameForm::Fixed, "ARRL-160", "", CodeFlag::None, ContestKind::AFS, false},
    {"QARRL16X", 0, NameForm::Fixed, "ARRL-160", "", CodeFlag::None, ContestKind::AFS, false},
    {"QARDXWVE", 0, NameForm::Fixed, "ARRL-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QARDXDX", 0, NameForm::Fixed, "ARRL-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QBAVARIA", 0, NameForm::Fixed, "BCC-QSO-PARTY", "", CodeFlag::WhenProposing, ContestKind::BCC, false},
    {"QBSCC", 0, NameForm::Fixed, "BSCC", "", CodeFlag::WhenProposing, ContestKind::BSCC, false},
    {"QCAQP", 0, NameForm::Fixed, "CAQP", "", CodeFlag::WhenMatched, ContestKind::CAQP, false},
    {"QCISDX", 0, NameForm::Fixed, "CIS-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QCROAT", 0, NameForm::Fixed, "CROATIAN-CW", "", CodeFlag::None, ContestKind::AFS, false},
    {"QCQ160", 0, NameForm::ByMode, "CQ-160-CW", "CQ-160-SSB", CodeFlag::WhenMatched, ContestKind::CQ_160, true},
    {"QCQWW", 0, NameForm::Fixed, "CQ-WW", "", CodeFlag::None, ContestKind::AFS, false},
    {"QCQWPX", 0, NameForm::Fixed, "CQ-WPX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QCQIR", 0, NameForm::Fixed, "CQIR-IRELAND-CALLING", "", CodeFlag::WhenMatched, ContestKind::CQIR, false},
    {"QCQM", 0, NameForm::Fixed, "CQ-M", "", CodeFlag::None, ContestKind::AFS, false},
    {"QDARFDC", 0, NameForm::Fixed, "DARC-FD-CW", "", CodeFlag::None, ContestKind::AFS, false},
    {"QDARFDS", 0, NameForm::Fixed, "DARC-FD-SSB", "", CodeFlag::None, ContestKind::AFS, false},
    {"QDARXMAS", 0, NameForm::Fixed, "DARC-XMAS", "", CodeFlag::None, ContestKind::AFS, false},
    {"QDARC10", 0, NameForm::Fixed, "DARC-10M", "", CodeFlag::WhenMatched, ContestKind::DARC_10M, false},
    {"QFQP", 0, NameForm::Fixed, "FQP", "", CodeFlag::None, ContestKind::AFS, false},
    {"QFQPDX", 0, NameForm::Fixed, "FQP", "", CodeFlag::None, ContestKind::AFS, false},
    {"QHKDX", 0, NameForm::Fixed, "DX-COLOMBIA", "", CodeFlag::None, ContestKind::AFS, false},
    {"QESOPEN", 0, NameForm::Fixed, "ESTONIA-OPEN", "", CodeFlag::None, ContestKind::AFS, false},
    {"QEUHFC", 0, NameForm::Fixed, "EU-HF-CHAMPIONSHIP", "", CodeFlag::None, ContestKind::AFS, false},
    {"QESPRINT", 0, NameForm::Fixed, "EU-SPRINT", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQKNSPR", 0, NameForm::Fixed, "ZQKN-80M-SPRINT", "", CodeFlag::WhenProposing, ContestKind::SPRINT_80M, false},
    {"QFOCMAR", 0, NameForm::Fixed, "FOC-MARATHON", "", CodeFlag::WhenProposing, ContestKind::FOC_MARATHON, false},
    {"QGAPARTY", 0, NameForm::Fixed, "GAQP", "", CodeFlag::None, ContestKind::AFS, false},
    {"QHELVDX", 0, NameForm::Fixed, "HELVETIA", "", CodeFlag::None, ContestKind::AFS, false},
    {"QHELVHB9", 0, NameForm::Fixed, "HELVETIA", "", CodeFlag::None, ContestKind::AFS, false},
    {"QHADX", 0, NameForm::Fixed, "HA-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QHOLY", 5, NameForm::Fixed, "HOLYLAND-DX", "", CodeFlag::WhenMatched, ContestKind::HOLYLAND, false},
    {"QSSATEST", 0, NameForm::Fixed, "SSA-MANADSTEST", "", CodeFlag::WhenMatched, ContestKind::SSA, false},
    {"QTELEFON", 0, NameForm::Fixed, "NRRL-TELEFONITEST", "", CodeFlag::WhenMatched, ContestKind::NRRL, false},
    {"QIARUHF", 0, NameForm::Fixed, "IARU-HF", "", CodeFlag::None, ContestKind::AFS, false},
    {"QILQP", 0, NameForm::Fixed, "ILQP", "", CodeFlag::WhenMatched, ContestKind::ILQP, false},
    {"QILQPDX", 0, NameForm::Fixed, "ILQP", "", CodeFlag::WhenMatched, ContestKind::ILQP, false},
    {"QINQP", 5, NameForm::Fixed, "INQP", "", CodeFlag::WhenMatched, ContestKind::INQP, false},
    {"QINORC", 0, NameForm::Fixed, "INORC", "", CodeFlag::WhenMatched, ContestKind::INORC, false},
    {"QINQPDX", 7, NameForm::Fixed, "INQP", "", CodeFlag::WhenMatched, ContestKind::INQP, false},
    {"QIRTS", 0, NameForm::Fixed, "IRTS-COUNTIES", "", CodeFlag::None, ContestKind::AFS, false},
    {"QIRTSDX", 0, NameForm::Fixed, "IRTS-COUNTIES", "", CodeFlag::None, ContestKind::AFS, false},
    {"QJIDXDX", 0, NameForm::Fixed, "JIDX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QJIDXJA", 0, NameForm::Fixed, "JIDX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QKCJDX", 0, NameForm::Fixed, "KCJ", "", CodeFlag::None, ContestKind::AFS, false},
    {"QKCJJA", 0, NameForm::Fixed, "KCJ", "", CodeFlag::None, ContestKind::AFS, false},
    {"QKOS", 0, NameForm::Fixed, "KING-OF-SPAIN", "", CodeFlag::WhenProposing, ContestKind::KING_OF_SPAIN, false},
    {"QLZDX", 0, NameForm::Fixed, "LZ-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QLZOPEN", 0, NameForm::Fixed, "LZ-OPEN", "", CodeFlag::None, ContestKind::AFS, false},
    {"QMAQPDX", 0, NameForm::Fixed, "MAQP", "", CodeFlag::WhenMatched, ContestKind::MAQP, false},
    {"QMAQP", 0, NameForm::Fixed, "MAQP", "", CodeFlag::WhenMatched, ContestKind::MAQP, false},
    {"QMARCONI", 0, NameForm::Fixed, "MARCONI-MEMORIAL", "", CodeFlag::None, ContestKind::AFS, false},
    {"QMIQP", 5, NameForm::Fixed, "MI-QSO-PARTY", "", CodeFlag::WhenMatched, ContestKind::MIQP, false},
    {"QNAQP", 0, NameForm::PlusMode, "NAQP-", "", CodeFlag::WhenMatched, ContestKind::NAQP, false},
    {"QNEQPDX", 0, NameForm::Fixed, "NEQP", "", CodeFlag::WhenMatched, ContestKind::NEQP, false},
    {"QNEQP", 0, NameForm::Fixed, "NEQP", "", CodeFlag::WhenMatched, ContestKind::NEQP, false},
    {"QNJDX", 0, NameForm::Fixed, "NJ-QSO-PARTY", "", CodeFlag::WhenMatched, ContestKind::NJQP, false},
    {"QNJ", 0, NameForm::Fixed, "NJ-QSO-PARTY", "", CodeFlag::WhenMatched, ContestKind::NJQP, false},
    {"QNARU", 0, NameForm::PlusRecord12, "NARU-BALTIC-", "", CodeFlag::WhenMatched, ContestKind::NARU, false},
    {"QOCEANIA", 0, NameForm::Fixed, "OCEANIA", "", CodeFlag::None, ContestKind::AFS, false},
    {"QOKOM", 0, NameForm::Fixed, "OK-OM", "", CodeFlag::WhenMatched, ContestKind::OKOM, false},
    {"QOKOMDX", 0, NameForm::Fixed, "OK-OM", "", CodeFlag::WhenMatched, ContestKind::OKOM, false},
    {"QONTQPX", 0, NameForm::Fixed, "ONTARIO-QSO-PARTY", "", CodeFlag::None, ContestKind::AFS, false},
    {"QONTQP", 0, NameForm::Fixed, "ONTARIO-QSO-PARTY", "", CodeFlag::None, ContestKind::AFS, false},
    {"QPACC", 0, NameForm::Fixed, "PACC", "", CodeFlag::WhenMatched, ContestKind::PACC, false},
    {"QPACCDX", 0, NameForm::Fixed, "PACC", "", CodeFlag::WhenMatched, ContestKind::PACC_DX, false},
    {"QPGA", 4, NameForm::Fixed, "PGA-CONTEST", "", CodeFlag::WhenMatched, ContestKind::PGA, false},
    {"QPORT", 5, NameForm::Fixed, "PORTUGAL-DAY", "", CodeFlag::None, ContestKind::AFS, false},
    {"QJTDXDX", 7, NameForm::Fixed, "JT-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QWWPMC", 0, NameForm::Fixed, "WWPMC", "", CodeFlag::WhenMatched, ContestKind::WWPMC, false},
    {"QRACDAY", 0, NameForm::Fixed, "RAC-CANADA-DAY", "", CodeFlag::None, ContestKind::AFS, false},
    {"QRACWIN", 0, NameForm::Fixed, "RAC-WINTER", "", CodeFlag::None, ContestKind::AFS, false},
    {"QRDARU", 0, NameForm::Fixed, "RDA", "", CodeFlag::WhenMatched, ContestKind::RDA, false},
    {"QRDADX", 0, NameForm::Fixed, "RDA", "", CodeFlag::WhenMatched, ContestKind::RDA, false},
    {"QZQK18DX", 0, NameForm::Fixed, "ZQKN-160", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQK18UK", 0, NameForm::Fixed, "ZQKN-160", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQK21DX", 0, NameForm::Fixed, "ZQKN-21/28", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQK21UK", 0, NameForm::Fixed, "ZQKN-21/28", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQKAFS", 0, NameForm::Fixed, "ZQKN-AFS", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQKCC", 0, NameForm::Fixed, "ZQKN-80M-CC", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQKFDS", 0, NameForm::Fixed, "ZQKN-SSB-FD", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQKLPFD", 0, NameForm::Fixed, "ZQKN-LOW-POWER", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQKFDC", 0, NameForm::Fixed, "ZQKN-NFD", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQKROPO", 0, NameForm::Fixed, "ZQKN-ROPOCO", "", CodeFlag::None, ContestKind::AFS, false},
    {"QRUSSIA", 0, NameForm::Fixed, "RUSSIAN-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QTOEC", 0, NameForm::Fixed, "TOEC-WW-GRID", "", CodeFlag::WhenMatched, ContestKind::STEW_PERRY, false},
    {"QSACDX", 0, NameForm::Fixed, "SAC", "", CodeFlag::None, ContestKind::AFS, false},
    {"QSACEU", 0, NameForm::Fixed, "SAC", "", CodeFlag::None, ContestKind::AFS, false},
    {"QSACSCAN", 0, NameForm::Fixed, "SAC", "", CodeFlag::None, ContestKind::AFS, false},
    {"QSTEW", 0, NameForm::Fixed, "STEW-PERRY", "", CodeFlag::WhenMatched, ContestKind::STEW_PERRY, false},
    {"QZQA80", 0, NameForm::Fixed, "ZQA-SPRING", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQA80ON", 0, NameForm::Fixed, "ZQA-SPRING", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQAFDC", 0, NameForm::Fixed, "ZQA-FD-CW", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQAFDS", 0, NameForm::Fixed, "ZQA-FD-SSB", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQAON", 0, NameForm::Fixed, "ZQA-ON-CONTEST", "", CodeFlag::None, ContestKind::AFS, false},
    {"QZQAONON", 0, NameForm::Fixed, "ZQA-ON-CONTEST", "", CodeFlag::None, ContestKind::AFS, false},
    {"QUKRDX", 0, NameForm::Fixed, "UKRAINIAN-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QUKRUKR", 0, NameForm::Fixed, "UKRAINIAN-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QUSKFDC", 0, NameForm::Fixed, "USKA-FD-CW", "", CodeFlag::None, ContestKind::AFS, false},
    {"QUSKFDS", 0, NameForm::Fixed, "USKA-FD-SSB", "", CodeFlag::None, ContestKind::AFS, false},
    {"QVKSH", 0, NameForm::Fixed, "VK-SHIRES", "", CodeFlag::WhenMatched, ContestKind::VK_SHIRES, false},
    {"QVKSHDX", 0, NameForm::Fixed, "VK-SHIRES", "", CodeFlag::WhenMatched, ContestKind::VK_SHIRES, false},
    {"QWAEDX", 0, NameForm::Fixed, "WAE", "", CodeFlag::WhenMatched, ContestKind::WAE, false},
    {"QWAGDL", 0, NameForm::Fixed, "WAG", "", CodeFlag::None, ContestKind::AFS, false},
    {"QWAGDX", 0, NameForm::Fixed, "WAG", "", CodeFlag::None, ContestKind::AFS, false},
    {"QWWSA", 0, NameForm::Fixed, "GACW-WWSA", "", CodeFlag::None, ContestKind::AFS, false},
    {"QYODX", 0, NameForm::Fixed, "YO-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QYUDX", 0, NameForm::Fixed, "YU-DX", "", CodeFlag::None, ContestKind::AFS, false},
    {"QYUHFCUP", 0, NameForm::Fixed, "YU-HF-CUP", "", CodeFlag::None, ContestKind::AFS, false},
    {"QGAGARIN", 0, NameForm::Fixed, "YURI-GAGARIN-DX", "", CodeFlag::None, ContestKind::AFS, false},
};

struct ContestNameProposal {
  std::string name;
  std::vector<ContestKind> kindsSet;         // flags the rules and codes set
  std::optional<std::string> modeCategory;   // the mode category answer a rule sets
};

// The proposal for the CONTEST item: `start` (the remembered answer, or the
// SAC mode's name), then the name rules, then the code table.
ContestNameProposal ProposeContestName(const HeaderValues& header, const ContestFlags& flags, std::string_view start);

// What the entrant's answer to the CONTEST item comes to.
enum class ContestNameVerdict : uint8_t {
  Accepted,
  Abandon,       // "END": the dialogue ends and nothing is written
  NeedsModeTag,  // a REF name without "-CW" or "-SSB": asked again
};

struct ContestNameDecision {
  ContestNameVerdict verdict = ContestNameVerdict::Accepted;
  std::string name;  // the accepted name (an empty answer keeps the previous one)
};

ContestNameDecision DecideContestName(std::string_view answer, std::string_view previous, const ContestFlags& flags);

// The flags an accepted name sets: "ZQKN" (with "21/28" and "160") and "QRS".
void SetContestNameFlags(std::string_view name, ContestFlags& flags);

}  // namespace checker
