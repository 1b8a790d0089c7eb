#include "checker/cabrillo/cabrillo_contest_name.h"

#include "checker/checker_text.h"

namespace checker {

namespace {

bool IsCwStation(const HeaderValues& header) { return header.stationMode == "CW"; }

std::string NameOf(NameForm form, std::string_view cwName, std::string_view otherName, const HeaderValues& header) {
  switch (form) {
    case NameForm::Fixed: return std::string(cwName);
    case NameForm::ByMode: return std::string(IsCwStation(header) ? cwName : otherName);
    case NameForm::PlusMode: return std::string(cwName) + header.stationMode;
    case NameForm::PlusRecord12: return std::string(cwName) + header.contestWord12;
  }
  return {};
}

bool RuleMatches(const ContestNameRule& rule, const HeaderValues& header, const ContestFlags& flags) {
  int type = header.contestType;
  if (rule.types != kNoTypeCondition && (type < 0 || type > 31 || (rule.types & TypeBit(type)) == 0)) return false;
  if (rule.kind && !flags.has(*rule.kind)) return false;
  switch (rule.extra) {
    case NameExtra::None: return true;
    case NameExtra::WpxVariant: return flags.wpxVariant == rule.value;
    case NameExtra::Record8BeginsW: return header.contestWord8.starts_with("W");
  }
  return false;
}

bool CodeMatches(const ContestCodeRow& row, std::string_view code) {
  if (row.compared == 0) return code == row.code;
  return code.size() >= static_cast<size_t>(row.compared) &&
         code.substr(0, static_cast<size_t>(row.compared)) == row.code.substr(0, static_cast<size_t>(row.compared));
}

}  // namespace

ContestNameProposal ProposeContestName(const HeaderValues& header, const ContestFlags& flags, std::string_view start) {
  ContestNameProposal proposal;
  proposal.name = std::string(start);
  for (const ContestNameRule& rule : kContestNameRules) {
    if (!RuleMatches(rule, header, flags)) continue;
    proposal.name = NameOf(rule.form, rule.cwName, rule.otherName, header);
    switch (rule.effect) {
      case NameEffect::None: break;
      case NameEffect::ModeCategoryByMode: proposal.modeCategory = IsCwStation(header) ? "CW" : "SSB"; break;
      case NameEffect::SetKind: proposal.kindsSet.push_back(ContestKind::OKOM); break;
    }
  }
  for (const ContestCodeRow& row : kContestCodeTable) {
    if (!CodeMatches(row, header.contestIdCode)) continue;
    bool proposes = proposal.name.empty() || row.overridesProposal;
    if (proposes) proposal.name = NameOf(row.form, row.cwName, row.otherName, header);
    if (row.flagRule == CodeFlag::WhenMatched || (row.flagRule == CodeFlag::WhenProposing && proposes)) {
      proposal.kindsSet.push_back(row.kind);
    }
  }
  return proposal;
}

ContestNameDecision DecideContestName(std::string_view answer, std::string_view previous, const ContestFlags& flags) {
  ContestNameDecision decision;
  std::string_view trimmed = Trim(answer);
  if (trimmed == "END") {
    decision.verdict = ContestNameVerdict::Abandon;
    return decision;
  }
  decision.name = std::string(trimmed.empty() ? Trim(previous) : trimmed);
  bool refKind = flags.has(ContestKind::REF) || flags.has(ContestKind::REF_DX);
  if (refKind && decision.name.find("-CW") == std::string::npos && decision.name.find("-SSB") == std::string::npos) {
    decision.verdict = ContestNameVerdict::NeedsModeTag;
  }
  return decision;
}

void SetContestNameFlags(std::string_view name, ContestFlags& flags) {
  if (name.find("ZQKN") != std::string_view::npos) {
    flags.set(ContestKind::ZQKN_CONTEST);
    if (name.find("21/28") != std::string_view::npos) flags.set(ContestKind::NAME_21_28);
    if (name.find("160") != std::string_view::npos) flags.set(ContestKind::NAME_160);
  }
  if (name.find("QRS") != std::string_view::npos) flags.set(ContestKind::NAME_QRS);
}

}  // namespace checker
