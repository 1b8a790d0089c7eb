// What the header records of a contest file say about the contest: the words
// that set the contest flags, and per contest type the print title, the
// multiplier sources and the country file.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "checker/loader/contest_flags.h"
#include "checker/loader/loaded_log.h"

namespace checker {

// The header text a flag rule compares.
enum class HeaderSource : uint8_t {
  ContestType,     // record 1: the rule matches on the type alone
  ContestIdCode,   // record 2, cols 47-54
  Word7,           // record 7, cols 1-30
  Word8,           // record 8, cols 1-30
  Letter10,        // record 10, cols 1-18
  Letter11,        // record 11, cols 1-18
  Word12,          // record 12, cols 1-14
};

enum class RuleMatch : uint8_t { Exact, Prefix };

enum class RuleEffect : uint8_t {
  SetKind,            // the kind gets `value`
  SetAriDx,           // ARI_DX: 1, or 2 when the own call begins with "I"
  SetWpxVariant,      // wpxVariant = `value`
  SetTwoLetterExchange,
};

constexpr uint32_t TypeBit(int type) { return uint32_t{1} << type; }
inline constexpr uint32_t kAnyType = 0xFFFFFFFFu;

struct FlagRule {
  HeaderSource source;
  uint32_t types;  // TypeBit of every contest type the rule applies to
  std::string_view word;
  RuleMatch match;
  RuleEffect effect;
  ContestKind kind;
  int8_t value;
};

// Every rule whose source, type and word match sets its flag. A rule of
// the contest-type source matches on the type alone (its kind is unused
// unless the effect is SetKind).
inline constexpr FlagRule kFlagRules[] = {
    {HeaderSource::ContestType, TypeBit(kTypeZqaHome) | TypeBit(kTypeZqaDx), "", RuleMatch::Exact, RuleEffect::SetTwoLetterExchange, ContestKind::AFS, 0},
    {HeaderSource::ContestIdCode, kAnyType, "QBAVARIA", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::BCC, 1},
    {HeaderSource::ContestIdCode, kAnyType, "QINORC", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::INORC, 1},
    {HeaderSource::ContestIdCode, kAnyType, "QARRLSS", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::ARRL_SS, 1},
    {HeaderSource::ContestIdCode, kAnyType, "QDARCX", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::DARC_XMAS, 1},
    {HeaderSource::ContestIdCode, kAnyType, "QREFDX", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::REF, 1},
    {HeaderSource::ContestIdCode, kAnyType, "QREFF", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::REF, 1},
    {HeaderSource::ContestIdCode, kAnyType, "QVKSH", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::VK_SHIRES, 1},
    {HeaderSource::ContestIdCode, kAnyType, "QVKSHDX", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::VK_SHIRES, 1},
    {HeaderSource::ContestIdCode, kAnyType, "Q1010", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::TEN_TEN, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "RUSSIA", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::RDXC, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "RDA", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::RDA, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "SPAIN", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::KING_OF_SPAIN, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "UKRAINE", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::UKRAINIAN_DX, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "ROMANIA", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::YO_DX, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "JIDX", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::JIDX, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "TOEC", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::TOEC, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "NAQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::NAQP, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "7QP7", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::SEVEN_QP, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "ALQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::ALQP, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "FQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::FQP, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "ILQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::ILQP, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "NQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::NQP, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "NEQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::NEQP, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "PAQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::PAQP, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "DARCXMAS", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::DARC_XMAS, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "ARRL10", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::ARRL_10, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "ARRL", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::ARRL_160, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "ITALY", RuleMatch::Exact, RuleEffect::SetAriDx, ContestKind::ARI_DX, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "PORTUGAL", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::PORTUGAL_DAY, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "JTDX", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::JT_DX, 1},
    {HeaderSource::Word7, TypeBit(kTypeAreaCountryContest), "UK", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::UK_DX, 1},
    {HeaderSource::Word8, TypeBit(kTypeAreaCountryContest), "REF", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::REF, 1},
    {HeaderSource::Word8, TypeBit(kTypeAreaCountryContest), "REFDX", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::REF_DX, 1},
    {HeaderSource::Word8, TypeBit(kTypeAreaCountryContest), "NAQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::NAQP, 1},
    {HeaderSource::Word8, TypeBit(kTypeCountryContest), "FOC", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::FOC_MARATHON, 1},
    {HeaderSource::Word8, TypeBit(kTypeCountryContest), "SAC", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::SAC, 1},
    {HeaderSource::Word8, TypeBit(kTypeCountryContest), "FYLKES", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::FYLKESTEST, 1},
    {HeaderSource::Word8, TypeBit(kTypeCqWw), "J", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::JIDX, 1},
    {HeaderSource::Letter10, TypeBit(kTypeCqWpx), "W", RuleMatch::Exact, RuleEffect::SetWpxVariant, ContestKind::AFS, 1},
    {HeaderSource::Letter10, TypeBit(kTypeCqWpx), "O", RuleMatch::Exact, RuleEffect::SetWpxVariant, ContestKind::AFS, 2},
    {HeaderSource::Letter10, TypeBit(kTypeCqWpx), "A", RuleMatch::Exact, RuleEffect::SetWpxVariant, ContestKind::AFS, 3},
    {HeaderSource::Letter10, TypeBit(kTypeCqWpx), "K", RuleMatch::Exact, RuleEffect::SetWpxVariant, ContestKind::AFS, 4},
    {HeaderSource::Letter10, TypeBit(kTypeCqWpx), "K", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::OKOM, 1},
    {HeaderSource::Letter10, TypeBit(kTypeCwFieldDay) | TypeBit(kTypeSsbFieldDay), "R", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::ZQKN_CONTEST, 1},
    {HeaderSource::Letter10, TypeBit(kTypeCwFieldDay) | TypeBit(kTypeSsbFieldDay), "U", RuleMatch::Exact, RuleEffect::SetTwoLetterExchange, ContestKind::AFS, 0},
    {HeaderSource::Letter11, TypeBit(kTypeIaruHf), "L", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::LZ_DX, 1},
    {HeaderSource::Letter11, TypeBit(kTypeIaruHf), "Y", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::YU_DX, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "7QPDX", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::SEVEN_QP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "ALABAMA", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::ALQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "CQIR", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::CQIR, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "CALIF", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::CQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "CQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::CQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "DELADX", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::DE_QP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "EUHFC", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::EU_HF_CHAMPIONSHIP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "FLORIDA", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::FQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "GQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::GAQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "GQPDX", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::GAQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "HELVETIA", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::HELVETIA, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "ILLINOIS", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::ILQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "INQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::INQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "INDIANA", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::INQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "JAPAN", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::KCJ, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "JAPANDX", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::KCJ, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "MIQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::MIQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "MICHIGAN", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::MIQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "NEWENG", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::NEQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "NJ", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::NJQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "NJDX", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::NJQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "NEBRASKA", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::NQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "NRAU", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::NRAU, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "NORWAY", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::NRRL, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "SSATEST", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::SSA, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "ONTQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::ONTQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "OHIO", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::OQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "OQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::OQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "OKOM", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::OKOM, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "OKLAHOMA", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::OKQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "OKQP", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::OKQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "PACC", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::PACC_DX, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "PENN", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::PAQP, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "PGA", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::PGA, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "WWPMC", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::WWPMC, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "RDA", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::RDA, 1},
    {HeaderSource::Word12, TypeBit(kTypeAreaContest), "WAG", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::WAG, 1},
    {HeaderSource::Word12, TypeBit(kTypeNoMultContest), "A", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::AFS, 1},
    {HeaderSource::Word12, TypeBit(kTypeNoMultContest), "C", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::CC_80M, 1},
    {HeaderSource::Word12, TypeBit(kTypeNoMultContest), "F", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::LOW_POWER, 1},
    {HeaderSource::Word12, TypeBit(kTypeNoMultContest), "R", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::ROPOCO, 1},
    {HeaderSource::Word12, TypeBit(kTypeNoMultContest), "I", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::INORC, 1},
    {HeaderSource::Word12, TypeBit(kTypeNoMultContest), "L", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::STEW_PERRY, 1},
    {HeaderSource::Word12, TypeBit(kTypeNoMultContest), "V", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::BCC, 1},
    {HeaderSource::Word12, TypeBit(kTypeNoMultContest), "Z", RuleMatch::Exact, RuleEffect::SetKind, ContestKind::LZ_OPEN, 1},
    {HeaderSource::Word12, kAnyType, "EUHFC", RuleMatch::Prefix, RuleEffect::SetKind, ContestKind::EU_HF_CHAMPIONSHIP, 1},
};

// The header texts the rules compare, trimmed as the loader keeps them.
struct HeaderWords {
  int contestType = 0;
  std::string_view stationCall;
  std::string_view contestIdCode;
  std::string_view word7;
  std::string_view word8;
  std::string_view letter10;
  std::string_view letter11;
  std::string_view word12;
};

// Walks every rule against the header words and sets what matches. Nothing is
// cleared: a word that matches nothing leaves the flags as they were.
void ApplyFlagRules(const HeaderWords& words, ContestFlags& flags);

// What a contest type loads and counts.
enum class CountryFileChoice : uint8_t { None, Dxcc, Cqww, Zqa, Beru, Record8Word };

struct ContestTypeInfo {
  int type;
  std::string_view printTitle;
  int areaWidth;         // width of the area multiplier at the exchange column; 0 none
  bool countryIndexMult; // the country index is the country multiplier
  CountryFileChoice countryFile;
};

// Accepted contest types; types 13, 14 and 16 to 18 and above 20 are not here.
inline constexpr ContestTypeInfo kContestTypes[] = {
    {kTypeArrlDxWve, "ARRL DX", 0, true, CountryFileChoice::Dxcc},
    {kTypeArrlDxDx, "ARRL DX", 2, false, CountryFileChoice::None},
    {kTypeCqWw, "CQ WW", 2, true, CountryFileChoice::Cqww},
    {kTypeIaruHf, "IARU HF", 4, false, CountryFileChoice::None},
    {kTypeAreaContest, "", 3, false, CountryFileChoice::None},  // titled by the record 12 word
    {kTypeCq160, "CQ 160m", 2, true, CountryFileChoice::Cqww},
    {kTypeCqWpx, "CQ WPX", 5, false, CountryFileChoice::None},
    {kTypeCwFieldDay, "CW Field Day", 0, true, CountryFileChoice::Dxcc},
    {kTypeSsbFieldDay, "SSB Field Day", 0, true, CountryFileChoice::Dxcc},
    {kTypeCountryContest, "", 0, true, CountryFileChoice::Record8Word},
    {kTypeAreaCountryContest, "", 3, true, CountryFileChoice::Record8Word},
    {kTypeNoMultContest, "", 0, false, CountryFileChoice::None},
    {kTypeSprint, "Sprint", 0, false, CountryFileChoice::None},
    {kTypeCommonwealth, "Commonwealth", 0, true, CountryFileChoice::Beru},
    {kTypeZqaHome, "ZQA Contest", 0, true, CountryFileChoice::Dxcc},
    {kTypeZqaDx, "ZQA Contest", 2, true, CountryFileChoice::Zqa},
};

// The entry of an accepted contest type, or nullptr.
const ContestTypeInfo* FindContestType(int type);

// How the loader answers a contest type.
enum class TypeVerdict : uint8_t { Accepted, Iota, NotOurs };
TypeVerdict JudgeContestType(int type);

// The print title of the loaded log ("JIDX" for a type-2 JIDX log).
std::string_view PrintTitle(const LoadedLog& log);

// The multiplier columns and the country-file base of the loaded log's type
// and flags; the columns come from the loaded layout.
void ChooseMultiplierSources(LoadedLog& log);

}  // namespace checker
