#include "checker/loader/contest_rules.h"

namespace checker {

namespace {

std::string_view SourceText(const HeaderWords& words, HeaderSource source) {
  switch (source) {
    case HeaderSource::ContestType: return {};
    case HeaderSource::ContestIdCode: return words.contestIdCode;
    case HeaderSource::Word7: return words.word7;
    case HeaderSource::Word8: return words.word8;
    case HeaderSource::Letter10: return words.letter10;
    case HeaderSource::Letter11: return words.letter11;
    case HeaderSource::Word12: return words.word12;
  }
  return {};
}

bool RuleMatches(const FlagRule& rule, const HeaderWords& words) {
  if (words.contestType < 0 || words.contestType > 31) return false;
  if ((rule.types & TypeBit(words.contestType)) == 0) return false;
  if (rule.source == HeaderSource::ContestType) return true;
  std::string_view text = SourceText(words, rule.source);
  if (rule.match == RuleMatch::Prefix) return text.starts_with(rule.word);
  return text == rule.word;
}

}  // namespace

void ApplyFlagRules(const HeaderWords& words, ContestFlags& flags) {
  for (const FlagRule& rule : kFlagRules) {
    if (!RuleMatches(rule, words)) continue;
    switch (rule.effect) {
      case RuleEffect::SetKind: flags.set(rule.kind, rule.value); break;
      case RuleEffect::SetAriDx: flags.set(ContestKind::ARI_DX, words.stationCall.starts_with("I") ? 2 : 1); break;
      case RuleEffect::SetWpxVariant: flags.wpxVariant = rule.value; break;
      case RuleEffect::SetTwoLetterExchange: flags.twoLetterExchange = true; break;
    }
  }
}

const ContestTypeInfo* FindContestType(int type) {
  for (const ContestTypeInfo& info : kContestTypes) {
    if (info.type == type) return &info;
  }
  return nullptr;
}

TypeVerdict JudgeContestType(int type) {
  if (type == kTypeIota) return TypeVerdict::Iota;
  return FindContestType(type) ? TypeVerdict::Accepted : TypeVerdict::NotOurs;
}

std::string_view PrintTitle(const LoadedLog& log) {
  int type = log.header.contestType;
  if (type == kTypeCqWw && log.flags.has(ContestKind::JIDX)) return "JIDX";
  if (type == kTypeAreaContest) return log.header.contestWord12;
  const ContestTypeInfo* info = FindContestType(type);
  return info ? info->printTitle : std::string_view{};
}

void ChooseMultiplierSources(LoadedLog& log) {
  log.areaMultColumn = log.areaMultWidth = 0;
  log.countryMultColumn = log.countryMultWidth = 0;
  log.countryFileBase.clear();
  const ContestTypeInfo* info = FindContestType(log.header.contestType);
  if (!info) return;
  if (info->areaWidth > 0) {
    log.areaMultColumn = log.layout.col(QsoField::ExchangeReceived);
    log.areaMultWidth = info->areaWidth;
  }
  bool fieldDayWithout = info->type == kTypeCwFieldDay && log.flags.fieldDayMultipliers == 0;
  if (info->countryIndexMult && !fieldDayWithout) {
    log.countryMultColumn = log.layout.col(QsoField::CountryIndex);
    log.countryMultWidth = log.layout.width(QsoField::CountryIndex);
  }
  CountryFileChoice file = fieldDayWithout ? CountryFileChoice::None : info->countryFile;
  if (info->type == kTypeCqWw && log.flags.has(ContestKind::JIDX)) file = CountryFileChoice::Dxcc;
  if (info->type == kTypeCountryContest && log.flags.has(ContestKind::FOC_MARATHON)) file = CountryFileChoice::Dxcc;
  switch (file) {
    case CountryFileChoice::None: break;
    case CountryFileChoice::Dxcc: log.countryFileBase = "DXCC"; break;
    case CountryFileChoice::Cqww: log.countryFileBase = "CQWW"; break;
    case CountryFileChoice::Zqa: log.countryFileBase = "ZQA"; break;
    case CountryFileChoice::Beru: log.countryFileBase = "BERU"; break;
    case CountryFileChoice::Record8Word: log.countryFileBase = log.header.contestWord8; break;
  }
}

}  // namespace checker
