// The contest kinds a loaded log can belong to, one flag each. The loader sets
// them from the header records and the Cabrillo contest-name step sets more;
// nothing clears them while the program runs. Rule tables name a kind by its
// enumerator, so a flag is set by data rather than by a branch per contest.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace checker {

enum class ContestKind : uint8_t {
  AFS,
  ALQP,
  ARI_DX,  // 1 for a non-Italian call, 2 for an Italian one
  ARQP,
  ARRL_10,
  ARRL_160,
  ARRL_SS,
  BCC,
  BSCC,
  CAQP,
  CC_80M,
  CQ_160,
  CQIR,
  CQP,
  DARC_10M,
  DARC_XMAS,
  DE_QP,
  EU_HF_CHAMPIONSHIP,
  FOC_MARATHON,
  FQP,
  FYLKESTEST,
  GAQP,
  HELVETIA,
  HOLYLAND,
  ILQP,
  INORC,
  INQP,
  JIDX,
  JT_DX,
  KCJ,
  KING_OF_SPAIN,
  LOW_POWER,
  LZ_DX,
  LZ_OPEN,
  MAQP,
  MIQP,
  NAME_160,
  NAME_21_28,
  NAME_QRS,
  NAQP,
  NARU,
  NEQP,
  NJQP,
  NQP,
  NRAU,
  NRRL,
  OKOM,
  OKQP,
  ONTQP,
  OQP,
  PACC,
  PACC_DX,
  PAQP,
  PGA,
  PORTUGAL_DAY,
  RDA,
  RDXC,
  REF,
  REF_DX,
  ROPOCO,
  SAC,
  SEVEN_QP,
  SPRINT_80M,
  SSA,
  STEW_PERRY,
  TEN_TEN,
  TOEC,
  UK_DX,
  UKRAINIAN_DX,
  VK_SHIRES,
  WAE,
  WAG,
  WWPMC,
  YO_DX,
  YU_DX,
  ZQKN_CONTEST,
};

inline constexpr int kContestKindCount = static_cast<int>(ContestKind::ZQKN_CONTEST) + 1;

// The flag names as the logs and messages spell them, in enumerator order.
inline constexpr std::array<std::string_view, kContestKindCount> kContestKindNames = {
    "AFS",          "ALQP",         "ARI_DX",       "ARQP",         "ARRL_10",      "ARRL_160",
    "ARRL_SS",      "BCC",          "BSCC",         "CAQP",         "CC_80M",       "CQ_160",
    "CQIR",         "CQP",          "DARC_10M",     "DARC_XMAS",    "DE_QP",        "EU_HF_CHAMPIONSHIP",
    "FOC_MARATHON", "FQP",          "FYLKESTEST",   "GAQP",         "HELVETIA",     "HOLYLAND",
    "ILQP",         "INORC",        "INQP",         "JIDX",         "JT_DX",        "KCJ",
    "KING_OF_SPAIN", "LOW_POWER",   "LZ_DX",        "LZ_OPEN",      "MAQP",         "MIQP",
    "NAME_160",     "NAME_21_28",   "NAME_QRS",     "NAQP",         "NARU",         "NEQP",
    "NJQP",         "NQP",          "NRAU",         "NRRL",         "OKOM",         "OKQP",
    "ONTQP",        "OQP",          "PACC",         "PACC_DX",      "PAQP",         "PGA",
    "PORTUGAL_DAY", "RDA",          "RDXC",         "REF",          "REF_DX",       "ROPOCO",
    "SAC",          "SEVEN_QP",     "SPRINT_80M",   "SSA",          "STEW_PERRY",   "TEN_TEN",
    "TOEC",         "UK_DX",        "UKRAINIAN_DX", "VK_SHIRES",    "WAE",          "WAG",
    "WWPMC",        "YO_DX",        "YU_DX",        "ZQKN_CONTEST",
};

constexpr std::string_view ContestKindName(ContestKind kind) { return kContestKindNames[static_cast<int>(kind)]; }

constexpr std::optional<ContestKind> ContestKindByName(std::string_view name) {
  for (int i = 0; i < kContestKindCount; ++i) {
    if (kContestKindNames[i] == name) return static_cast<ContestKind>(i);
  }
  return std::nullopt;
}

struct ContestFlags {
  // One value per kind: 0 not set; any other value set (ARI_DX keeps 1 or 2).
  std::array<int8_t, kContestKindCount> values{};

  // The settings that ride along with the kinds.
  bool twoLetterExchange = false;  // types 19 and 20, and field-day logs marked "U"
  int wpxVariant = 0;              // type 6: 1 CQ WPX, 2 Oceania, 3 All Asian, 4 OK-OM
  int fieldDayMultipliers = 0;     // type 7: 1, or 0 when record 10 is "R"; type 8: 1
  int multipliersOnce = 0;         // record 12 col 15: "O" 1, "B" 0, anything else -1

  bool has(ContestKind kind) const { return values[static_cast<int>(kind)] != 0; }
  int value(ContestKind kind) const { return values[static_cast<int>(kind)]; }
  void set(ContestKind kind, int value = 1) { values[static_cast<int>(kind)] = static_cast<int8_t>(value); }
};

}  // namespace checker
