#include "checker/cabrillo/cabrillo_dialogue.h"

#include <algorithm>
#include <span>

#include "checker/cabrillo/cabrillo_contest_name.h"
#include "checker/cabrillo/cabrillo_header.h"
#include "checker/cabrillo/cabrillo_items.h"
#include "checker/cabrillo/cabrillo_writer.h"
#include "checker/checker_screen.h"
#include "checker/checker_text.h"
#include "console/console_services.h"
#include "console/field/field_input.h"
#include "console/program_end.h"

namespace checker {

namespace {

constexpr int kItemRow = 22;
constexpr int kLabelCol = 5;
constexpr int kFieldCol = 24;
constexpr int kItemRowWidth = 74;
constexpr int kBottomRow = 25;
constexpr int kHelpFirstRow = 9;
constexpr int kHelpLastRow = 20;
constexpr int kHelpCol = 3;
constexpr int kListCol = 24;

bool InList(std::span<const std::string_view> list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

void ShowList(Dialogue& d, std::span<const std::string_view> list, int firstRow) {
  for (size_t i = 0; i < list.size(); ++i) Say(d, firstRow + static_cast<int>(i), list[i], kListCol, 15);
}

// A Y/N item that sets or clears an overlay answer.
Step YesNoItem(Dialogue& d, std::string_view label, std::string& answer, Item next) {
  StartItem(d);
  Reply r = Ask(d, {label, "A", 1, 1, 1}, answer);
  if (r.back) return Back();
  if (r.text != "Y" && r.text != "N") return Again();
  answer = r.text;
  return Go(next);
}

Step RunLocation(Dialogue& d) {
  bool arrl = d.has(ContestKind::ARRL_10) || d.has(ContestKind::ARRL_160);
  bool typed = d.type() == kTypeArrlDxWve || d.type() == kTypeIaruHf || d.wpx() || (d.type() == kTypeNoMultContest && d.has(ContestKind::STEW_PERRY));
  bool excluded = d.has(ContestKind::SAC) || d.has(ContestKind::LZ_DX) || d.has(ContestKind::YU_DX);
  if (!arrl && !(typed && !excluded)) {
    if (d.type() == kTypeArrlDxDx) d.a.ownLocation = "DX";
    return Go(Item::SacMode);
  }
  StartItem(d);
  ItemField field{"ARRL Sect. or DX: ", "N", 2, 3, 1};
  if (d.has(ContestKind::STEW_PERRY)) {
    Say(d, 20, "Enter your 4-Character Grid Square.");
    field = {"Grid Square: ", "N", 4, 4, 1};
  } else {
    Say(d, 19, "W/VE - Enter your ARRL Section.");
    Say(d, 20, "Others - Enter DX.");
  }
  Reply r = Ask(d, field, d.a.ownLocation);
  if (r.back) return Back();
  d.a.ownLocation = r.text;
  return Go(Item::SacMode);
}

Step RunSacMode(Dialogue& d) {
  if (!d.has(ContestKind::SAC)) return Go(Item::ContestName);
  StartItem(d);
  std::string previous = d.a.sacContestName == "SAC-CW" ? "CW" : d.a.sacContestName == "SAC-SSB" ? "SSB" : "";
  Reply r = Ask(d, {"Mode - CW or SSB", "A", 1, 3}, previous);
  if (r.back) return Back();
  if (r.text.starts_with("C")) {
    d.a.sacContestName = "SAC-CW";
  } else if (r.text.starts_with("S")) {
    d.a.sacContestName = "SAC-SSB";
  } else {
    return Again();
  }
  return Go(Item::ContestName);
}

Step RunContestName(Dialogue& d) {
  StartItem(d);
  std::string start = d.has(ContestKind::SAC) ? d.a.sacContestName : d.a.cabrilloContestName;
  ContestNameProposal proposal = ProposeContestName(d.log.header, d.log.flags, start);
  for (ContestKind kind : proposal.kindsSet) d.log.flags.set(kind);
  if (proposal.modeCategory) d.a.modeCategory = *proposal.modeCategory;
  Reply r = Ask(d, {"Contest Name    : ", "U", 3, 20, 0, true}, proposal.name);
  if (r.back) return Back();
  std::string previous = d.a.cabrilloContestName.empty() ? proposal.name : d.a.cabrilloContestName;
  ContestNameDecision decision = DecideContestName(r.text, previous, d.log.flags);
  switch (decision.verdict) {
    case ContestNameVerdict::Abandon: return Go(Item::Abandon);
    case ContestNameVerdict::NeedsModeTag: d.message = "Add -CW or -SSB to Contest Name"; return Again();
    case ContestNameVerdict::Accepted: break;
  }
  d.a.cabrilloContestName = decision.name;
  SetContestNameFlags(decision.name, d.log.flags);
  return Go(Item::KindRoute);
}

Step RunKindRoute(Dialogue& d) {
  if (d.has(ContestKind::REF) || d.has(ContestKind::REF_DX)) return Go(Item::RefSection);
  if (d.has(ContestKind::CQ_160) || d.has(ContestKind::ARRL_SS)) return Go(Item::ExchangeRoute);
  return Go(Item::TenTenExchange);
}

// The REF kinds print a REF-SECTION line and leave the item sequence right
// after the contest name, so their section is asked here. French sections
// are department numbers, so the field takes digits as well as letters.
Step RunRefSection(Dialogue& d) {
  StartItem(d);
  Say(d, 17, "Enter your REF Section - DX if non-French");
  Reply r = Ask(d, {"Your REF Section: ", "N", 2, 3}, d.a.ownSection);
  if (r.back) return Back();
  d.a.ownSection = r.text;
  return Go(Item::ExchangeRoute);
}

Step RunTenTenExchange(Dialogue& d) {
  if (!d.has(ContestKind::TEN_TEN)) return Go(Item::ModePreset);
  StartItem(d);
  Say(d, 15, "Enter your Name, Number and QTH - sent in every QSO");
  Say(d, 17, "For example: ALEX 12345 NY");
  Reply r = Ask(d, {"Exchange Sent   : ", "U", 6, 20}, d.a.fixedExchangeSent);
  if (r.back) return Back();
  d.a.fixedExchangeSent = r.text;
  return Go(Item::ModePreset);
}

Step RunModePreset(Dialogue& d) {
  if (d.has(ContestKind::VK_SHIRES)) {
    d.a.yourMode = "MIXED";
    return Go(Item::Callsign);
  }
  if (d.has(ContestKind::FOC_MARATHON)) {
    d.a.yourMode = "Cw";
    return Go(Item::Callsign);
  }
  return Go(Item::YourMode);
}

Step RunYourMode(Dialogue& d) {
  char ask = d.log.header.askMixedMode;
  if (ask != 'Y' && ask != 'N') return Go(Item::BsccExchange);
  StartItem(d);
  Say(d, 18, ask == 'Y' ? "Enter your Mode Category - CW, SSB or MIXED" : "Enter your Mode - CW or SSB");
  if (d.has(ContestKind::INORC) && d.a.yourMode.empty()) d.a.yourMode = "CW";
  if (d.has(ContestKind::NRRL)) d.a.yourMode = "SSB";
  Reply r = Ask(d, {"Your Mode       : ", "A", 2, ask == 'Y' ? 5 : 3}, d.a.yourMode);
  if (r.back) return Back();
  if (r.text != "SSB" && r.text != "CW" && r.text != "MIXED") return Go(Item::KindRoute);
  d.a.yourMode = r.text;
  return Go(Item::BsccExchange);
}

Step RunBsccExchange(Dialogue& d) {
  if (!d.has(ContestKind::BSCC)) return Go(Item::NavalMember);
  StartItem(d);
  Say(d, 15, "Enter your fixed exchange - sent in every QSO");
  Say(d, 17, "For example - ");
  int col = kLabelCol + 14;
  constexpr std::string_view kExamples[] = {"27 ", "BSLZ ", "BS123 ", "ZQKN"};
  for (size_t i = 0; i < std::size(kExamples); ++i) {
    if (i > 0) {
      Say(d, 17, "or ", col);
      col += 3;
    }
    Say(d, 17, kExamples[i], col, 15);
    col += static_cast<int>(kExamples[i].size());
  }
  Reply r = Ask(d, {"Exchange Sent   : ", "N", 0, 6}, d.a.fixedExchangeSent);
  if (r.back) return Back();
  d.a.fixedExchangeSent = r.text;
  return Go(Item::NavalMember);
}

Step RunNavalMember(Dialogue& d) {
  if (!d.has(ContestKind::INORC)) return Go(Item::County);
  StartItem(d);
  Say(d, 13, "If you are member of a Naval society, enter your");
  Say(d, 14, "Society Initials and Membership Number - as sent");
  Say(d, 16, "For example - RN1234  (no spaces)", 29, 15);
  Say(d, 20, "Non-members - please ignore this field");
  Reply r = Ask(d, {"Exchange Sent   : ", "N", 0, 6}, d.a.memberNumber);
  if (r.back) return Back();
  d.a.memberNumber = r.text;
  return Go(Item::County);
}

Step RunCounty(Dialogue& d) {
  if (!d.has(ContestKind::FYLKESTEST)) return Go(Item::MultiOp);
  StartItem(d);
  Say(d, 17, "Enter your initial County");
  Reply r = Ask(d, {"Your County     : ", "A", 3, 3}, d.a.ownSection);
  if (r.back) return Back();
  d.a.ownSection = r.text;
  return Go(Item::MultiOp);
}

Step RunMultiOp(Dialogue& d) {
  if (d.type() != kTypeCommonwealth) return Go(Item::Age);
  StartItem(d);
  Say(d, 17, "State Multi-Op or Single-Op");
  Reply r = Ask(d, {"Enter MO or SO  : ", "U", 2, 2}, d.a.multiOp);
  if (r.back) return Back();
  if (r.text != "SO" && r.text != "MO") return Again();
  d.a.multiOp = r.text;
  return Go(Item::Hours);
}

Step RunHours(Dialogue& d) {
  if (d.type() != kTypeCommonwealth || d.a.multiOp == "MO") return Go(Item::Age);
  StartItem(d);
  Say(d, 17, "State 12 or 24 Hour");
  Reply r = Ask(d, {"Enter 12 or 24  : ", "I", 2, 2}, d.a.hours);
  if (r.back) return Back();
  if (r.text != "24" && r.text != "12") return Again();
  d.a.hours = r.text;
  return Go(Item::Age);
}

Step RunAge(Dialogue& d) {
  if (!(d.type() == kTypeCqWpx && d.log.flags.wpxVariant == 3)) return Go(Item::OwnPower);
  StartItem(d);
  Say(d, 17, "Enter your age - as sent in each QSO ");
  Reply r = Ask(d, {"Your Age        : ", "I", 2, 2}, d.a.age);
  if (r.back) return Back();
  d.a.age = r.text;
  return Go(Item::OwnPower);
}

Step RunOwnPower(Dialogue& d) {
  if (!d.has(ContestKind::LOW_POWER)) return Go(Item::PowerClass);
  StartItem(d);
  Say(d, 18, "Enter your own Power - must include W ");
  Say(d, 19, "For example: 10W = 10 watts, 2W5 = 2.5 watts");
  Reply r = Ask(d, {"Power           : ", "U", 2, 4}, d.a.ownPower);
  if (r.back) return Back();
  if (r.text.find('W') == std::string::npos) return Again();
  d.a.ownPower = r.text;
  return Go(Item::PowerClass);
}

bool ClubKinds(const Dialogue& d) {
  return d.has(ContestKind::AFS) || d.has(ContestKind::CC_80M) || d.has(ContestKind::SPRINT_80M);
}

Step RunPowerClass(Dialogue& d) {
  if (!d.has(ContestKind::CC_80M) && !d.has(ContestKind::SPRINT_80M)) return Go(Item::AggregateClub);
  StartItem(d);
  Say(d, 13, "State your Power Category");
  Say(d, 15, "QRP - 10 watts or less", 27);
  Say(d, 16, "LOW - up to 100 watts maximum", 27);
  Reply r = Ask(d, {"Enter QRP or LOW: ", "U", 3, 3}, d.a.powerClass);
  if (r.back) return Back();
  if (r.text != "QRP" && r.text != "LOW") return Again();
  d.a.powerClass = r.text;
  return Go(Item::AggregateClub);
}

Step RunAggregateClub(Dialogue& d) {
  if (!ClubKinds(d)) return Go(Item::Postcode);
  StartItem(d);
  Say(d, 13, "Enter your Club or Society Name.");
  Say(d, 15, "Please make you use exactly the same");
  Say(d, 16, "name as all other members");
  Reply r = Ask(d, {"Enter Club Name : ", "U", 6, 50}, d.a.aggregateClub);
  if (r.back) return Back();
  d.a.aggregateClub = r.text;
  d.skipClubOnce = true;
  return Go(Item::ModeItem);
}

Step RunModeItem(Dialogue& d) {
  if (!ClubKinds(d)) return Go(Item::Postcode);
  StartItem(d);
  Say(d, 12, "Enter your Mode");
  Say(d, 14, "CW", 27);
  Say(d, 15, "SSB", 27);
  if (d.has(ContestKind::CC_80M)) {
    Say(d, 16, "DATA", 27);
    Say(d, 18, "Enter DATA if you used any data mode.", 29);
  }
  Reply r = Ask(d, {"Enter your Mode : ", "U", 2, 4}, d.a.modeItem);
  if (r.back) return Back();
  if (r.text != "SSB" && r.text != "CW" && r.text != "DATA") return Again();
  d.a.modeItem = r.text;
  return Go(Item::Postcode);
}

Step RunPostcode(Dialogue& d) {
  if (!d.has(ContestKind::ROPOCO)) return Go(Item::Callsign);
  StartItem(d);
  Say(d, 19, "Enter your own Postcode");
  Reply r = Ask(d, {"Postcode        : ", "U", 3, 9}, d.a.postcode);
  if (r.back) return Back();
  std::erase(r.text, ' ');
  d.a.postcode = r.text;
  return Go(Item::Callsign);
}

Step RunCallsign(Dialogue& d) {
  StartItem(d);
  Say(d, 17, "Enter the Callsign used in the contest.");
  Reply r = Ask(d, {"Callsign        : ", "N", 3, 15}, d.a.cabrilloCallsign);
  if (r.back) return Back();
  // The QSO lines hold the call in 12 columns; CALLSIGN: must say the same.
  if (r.text.size() > static_cast<size_t>(kCabrilloCallWidth)) {
    d.message = "The QSO lines hold a callsign of at most 12 characters";
    return Again();
  }
  d.a.cabrilloCallsign = r.text;
  return Go(Item::ExchangeRoute);
}

Step RunExchangeRoute(Dialogue& d) {
  if (d.type() == kTypeCommonwealth) return Go(Item::PowerCategory);
  if (d.has(ContestKind::BSCC) || d.has(ContestKind::TEN_TEN) || d.has(ContestKind::SPRINT_80M)) {
    return Go(Item::Operators);
  }
  if (d.type() == kTypeSprint) return Go(Item::Name);
  return Go(Item::ExchangeEntry);
}

Step RunOperatorCategory(Dialogue& d) {
  if (d.has(ContestKind::SPRINT_80M)) return Go(Item::Operators);
  if (d.type() == kTypeNoMultContest && d.has(ContestKind::LOW_POWER)) return Go(Item::LowPowerSection);
  if (d.type() == kTypeNoMultContest && !d.has(ContestKind::STEW_PERRY)) return Go(Item::Operators);
  if (d.type() == kTypeCwFieldDay || d.type() == kTypeSsbFieldDay) return Go(Item::PowerCategory);
  if (d.has(ContestKind::FOC_MARATHON)) return Go(Item::FocPower);
  StartItem(d);
  ShowList(d, kOperatorCategories, 14);
  std::string text = d.a.operatorCategory.empty() ? "SINGLE-OP" : d.a.operatorCategory;
  Reply r = Ask(d, {"Op Category     : ", "U", 1, 18}, text);
  if (r.back) return Back();
  if (!InList(kOperatorCategories, r.text)) return Again();
  d.a.operatorCategory = r.text;
  return Go(Item::BandCategory);
}

Step RunBandCategory(Dialogue& d) {
  StartItem(d);
  ShowList(d, kBandCategories, 13);
  std::string text = d.a.bandCategory;
  if (d.has(ContestKind::ARRL_10)) text = "10M";
  if (d.has(ContestKind::ARRL_160) || d.type() == kTypeCq160 || d.a.cabrilloContestName == "ZQKN-160" ||
      d.has(ContestKind::CQ_160)) {
    text = "160M";
  }
  if (d.type() == kTypeCommonwealth || text.empty()) text = "ALL";
  Reply r = Ask(d, {"Band Category   : ", "N", 3, 4}, text);
  if (r.back) return Back();
  if (!InList(kBandCategories, r.text)) return Again();
  if (d.has(ContestKind::ARRL_10) && r.text != "10M") return Again();
  d.a.bandCategory = r.text;
  return Go(Item::PowerCategory);
}

// The section list that stands for the power categories in some contests.
std::span<const std::string_view> SectionList(const Dialogue& d) {
  const std::string& name = d.a.cabrilloContestName;
  if (name == "ZQKN-NFD" || name == "ZQKN-21/28-SSB" || name == "ZQKN-21/28-CW") return kSectionListA;
  if (name == "ZQKN-COMMONWEALTH") return kSectionListB;
  if (name == "ZQKN-SSB-FD") return kSectionListC;
  if (name == "ZQKN-LOW-POWER") return kSectionListD;
  return {};
}

Step RunPowerCategory(Dialogue& d) {
  if (d.has(ContestKind::FOC_MARATHON)) return Go(Item::FocPower);
  StartItem(d);
  std::span<const std::string_view> sections = SectionList(d);
  std::span<const std::string_view> shown = sections;
  ItemField field{"Section         : ", "A", 2, 10};
  if (sections.empty()) {
    shown = std::span<const std::string_view>(kPowerCategories).first(3);
    for (size_t i = 0; i < shown.size(); ++i) {
      int row = 17 + static_cast<int>(i);
      Say(d, row, shown[i], kListCol, 15);
      Say(d, row, kPowerHelpLines[i], kListCol + static_cast<int>(shown[i].size()));
    }
    field.label = "Power Category  : ";
  } else {
    ShowList(d, sections, 17);
    // List D holds blanks and digits ("10W FIXED"): read as upper-case text.
    if (sections.data() == kSectionListD.data()) field = {"Section         : ", "U", 2, 12};
  }
  std::string text = d.a.powerCategory;
  if (text.empty()) {
    if (!d.has(ContestKind::ZQKN_CONTEST)) {
      text = "HIGH";
    } else if (d.type() == kTypeNoMultContest) {
      text = "OPEN";
    }
  }
  Reply r = Ask(d, field, text);
  if (r.back) return Back();
  if (!InList(shown, r.text)) return Again();
  d.a.powerCategory = r.text;
  if (d.type() == kTypeCq160 || d.type() == kTypeZqaHome || d.type() == kTypeZqaDx) return Go(Item::Operators);
  return Go(Item::ModeCategory);
}

Step RunFocPower(Dialogue& d) {
  StartItem(d);
  Say(d, 15, "OPEN or RESTRICTED");
  Say(d, 17, "Your Power - High, Low (100w) or QRP (5w)");
  std::string previous = d.a.powerCategory == "QRO OPEN"         ? "HIGH"
                         : d.a.powerCategory == "QRO RESTRICTED" ? "LOW"
                         : d.a.powerCategory.starts_with("QRP")  ? "QRP"
                                                                 : "";
  Reply r = Ask(d, {"Power           : ", "A", 1, 4}, previous);
  if (r.back) return Back();
  switch (r.text.empty() ? ' ' : r.text[0]) {
    case 'H': d.a.powerCategory = "QRO OPEN"; return Go(Item::Operators);
    case 'L': d.a.powerCategory = "QRO RESTRICTED"; return Go(Item::Operators);
    case 'Q': return Go(Item::FocSection);
    default: return Again();
  }
}

Step RunFocSection(Dialogue& d) {
  StartItem(d);
  Say(d, 15, "OPEN or RESTRICTED");
  Reply r = Ask(d, {"Section         : ", "A", 1, 10}, "");
  if (r.back) return Back();
  switch (r.text.empty() ? ' ' : r.text[0]) {
    case 'O': d.a.powerCategory = "QRP OPEN"; return Go(Item::Operators);
    case 'R': d.a.powerCategory = "QRP RESTRICTED"; return Go(Item::Operators);
    default: return Again();
  }
}

Step RunModeCategory(Dialogue& d) {
  if (!d.has(ContestKind::ARRL_10) && d.type() != kTypeIaruHf) return Go(Item::Rookie);
  StartItem(d);
  ShowList(d, kModeCategories, 17);
  Reply r = Ask(d, {"Mode Category   : ", "A", 2, 5}, d.a.modeCategory);
  if (r.back) return Back();
  if (!InList(kModeCategories, r.text)) return Again();
  d.a.modeCategory = r.text;
  return Go(Item::Rookie);
}

Step RunRookie(Dialogue& d) {
  if (!d.has(ContestKind::SAC) && !d.wpx()) return Go(Item::BandLimited);
  return YesNoItem(d, "Rookie Y/N      : ", d.a.rookie, Item::BandLimited);
}

Step RunBandLimited(Dialogue& d) {
  if (!d.wpx()) return Go(Item::Triband);
  return YesNoItem(d, "Band Limited Y/N: ", d.a.bandLimited, Item::Triband);
}

Step RunTriband(Dialogue& d) {
  if (!d.wpx()) return Go(Item::Over50);
  return YesNoItem(d, "Triband/Wire Y/N: ", d.a.triband, Item::Over50);
}

Step RunOver50(Dialogue& d) {
  bool asked = d.has(ContestKind::SAC) || (d.type() == kTypeNoMultContest && Trim(d.log.header.extraExchange) == "L");
  if (!asked) return Go(Item::TwoRadios);
  return YesNoItem(d, "Over 50  Y/N    : ", d.a.over50, Item::TwoRadios);
}

Step RunTwoRadios(Dialogue& d) {
  if (!d.has(ContestKind::SAC)) return Go(Item::HqStation);
  return YesNoItem(d, "2-Radios Y/N    : ", d.a.twoRadios, Item::HqStation);
}

Step RunHqStation(Dialogue& d) {
  if (d.type() != kTypeIaruHf || d.has(ContestKind::LZ_DX) || d.has(ContestKind::YU_DX)) return Go(Item::LowPowerSection);
  StartItem(d);
  Say(d, 17, "Enter Y if IARU National Society HQ Station.");
  Reply r = Ask(d, {"HQ Station Y/N  : ", "A", 1, 1, 1}, "");
  if (r.back) return Back();
  if (r.text == "Y") {
    d.a.hqStation = "Y";
    return Go(Item::HqInitials);
  }
  if (r.text != "N") return Again();
  d.a.hqStation = "N";
  d.a.hqSocietyInitials.clear();
  return Go(Item::LowPowerSection);
}

Step RunHqInitials(Dialogue& d) {
  StartItem(d);
  Say(d, 17, "Enter HQ Society Initials.");
  Reply r = Ask(d, {"Society Initials: ", "A", 2, 5}, "");
  if (r.back) return Back();
  d.a.hqSocietyInitials = r.text;
  return Go(Item::LowPowerSection);
}

Step RunLowPowerSection(Dialogue& d) {
  if (!d.has(ContestKind::LOW_POWER)) return Go(Item::Operators);
  StartItem(d);
  std::span<const std::string_view> sections = std::span<const std::string_view>(kSectionListD).first(4);
  ShowList(d, sections, 13);
  Say(d, 19, "Enter your Section");
  Reply r = Ask(d, {"Section         : ", "U", 8, 12}, d.a.lowPowerSection);
  if (r.back) return Back();
  d.a.lowPowerSection = r.text;
  return Go(Item::Operators);
}

Step RunOperators(Dialogue& d) {
  StartItem(d);
  Say(d, 17, "Enter all operator callsigns, separated by spaces.");
  std::string text = d.a.operators.empty() ? d.a.cabrilloCallsign : d.a.operators;
  Reply r = Ask(d, {"Operators       : ", "U", 3, 55}, text);
  if (r.back) return Go(d.type() == kTypeNoMultContest ? Item::Callsign : Item::OperatorCategory);
  d.a.operators = r.text;
  return Go(Item::Name);
}

Step RunName(Dialogue& d) {
  StartItem(d);
  Reply r = Ask(d, {"Name            : ", "T", 5, 45}, d.a.name);
  if (r.back) return Back();
  d.a.name = r.text;
  return Go(Item::Address1);
}

constexpr Item kAddressItems[] = {Item::Address1, Item::Address2, Item::Address3, Item::Address4, Item::Address5};

// Address line `line` (1-5). A blank line ends the address: the lines after
// it are cleared, so that no line from an earlier answer is printed after a gap.
Step RunAddress(Dialogue& d, int line) {
  auto& address = d.a.address;
  auto endAddress = [&](int lastKept) {
    for (int i = lastKept; i < 5; ++i) address[static_cast<size_t>(i)].clear();
    return Go(Item::Email);
  };
  if (line >= 3 && IsBlank(address[static_cast<size_t>(line - 2)])) return endAddress(line - 1);
  if (line == 4 && d.has(ContestKind::ARRL_10)) return endAddress(3);
  if (line == 5 && (d.type() == kTypeCqWw || d.type() == kTypeCq160 || d.type() == kTypeCountryContest || d.type() == kTypeAreaCountryContest)) return Go(Item::Email);
  StartItem(d);
  static constexpr std::string_view kLabels[] = {"Address Line 1  : ", "Address Line 2  : ", "Address Line 3  : ",
                                                 "Address Line 4  : ", "Address Line 5  : "};
  Reply r = Ask(d, {kLabels[line - 1], "M", line == 1 ? 5 : 0, 45}, address[static_cast<size_t>(line - 1)]);
  if (r.back) return Back();
  address[static_cast<size_t>(line - 1)] = r.text;
  if (IsBlank(r.text)) return endAddress(line);
  return Go(line == 5 ? Item::Email : kAddressItems[line]);
}

Step RunEmail(Dialogue& d) {
  StartItem(d);
  std::string text = d.a.email.empty() ? d.state.station.email : d.a.email;
  Reply r = Ask(d, {"Email Address   : ", "T", 0, 45}, text);
  if (r.back) return Back();
  std::string email(Trim(r.text));
  for (char& c : email) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  d.a.email = email;
  if (d.type() == kTypeArrlDxDx) return Go(Item::Comment1);
  return Go(Item::Club);
}

Step RunClub(Dialogue& d) {
  if (d.skipClubOnce) {
    d.skipClubOnce = false;
    return Go(Item::Radios);
  }
  StartItem(d);
  Say(d, 17, "Enter radio club for aggregate score.");
  std::string text = d.a.club.empty() ? d.state.station.club : d.a.club;
  Reply r = Ask(d, {"Club Name (if any)", "M", 0, 40}, text);
  if (r.back) return Back();
  d.a.club = r.text;
  return Go(Item::Radios);
}

Step RunRadios(Dialogue& d) {
  StartItem(d);
  Say(d, 15, "Your Radios");
  Say(d, 17, "Please list the radio(s) you used.");
  Reply r = Ask(d, {"Your radios     : ", "M", 0, 55}, d.a.radios);
  if (r.back) return Back();
  d.a.radios = r.text;
  return Go(Item::Antennas);
}

Step RunAntennas(Dialogue& d) {
  StartItem(d);
  Say(d, 15, "Your Antennas");
  Say(d, 17, "Please describe any antenna(s) you used.");
  Reply r = Ask(d, {"Your antennas   : ", "M", 0, 55}, d.a.antennas);
  if (r.back) return Back();
  d.a.antennas = r.text;
  return Go(Item::Comment1);
}

std::string_view ProductName(const Dialogue& d) {
  if (d.type() == kTypeCommonwealth) return "QMK";
  if (d.type() == kTypeZqaHome || d.type() == kTypeZqaDx) return "QMT";
  return "QM";
}

constexpr Item kCommentItems[] = {Item::Comment1, Item::Comment2, Item::Comment3, Item::Comment4, Item::Comment5};

Step RunComment(Dialogue& d, int n) {
  StartItem(d);
  if (n == 1) {
    Say(d, 11, "Soapbox Comments");
    Say(d, 13, "Please describe anything that may be of interest");
    Say(d, 14, "to the organisers or other entrants.");
    Say(d, 16, "For example: band conditions - what was good -");
    Say(d, 17, "what wasn't good - suggestions for next year.");
  }
  if (n <= 4) {
    Say(d, 19, "If you enjoyed using " + std::string(ProductName(d)) + " in this contest, please", 5, 15);
    Say(d, 20, "say so - it will encourage others to try it.", 5, 15);
  } else {
    Say(d, 14, "This is the final data item.  If you want to review earlier");
    Say(d, 15, "ones, use the Up and Down Arrow keys.");
  }
  static constexpr std::string_view kLabels[] = {"Comments 1      : ", "Comments 2      : ", "Comments 3      : ",
                                                 "Comments 4      : ", "Comments 5      : "};
  std::string& comment = d.a.comments[static_cast<size_t>(n - 1)];
  Reply r = Ask(d, {kLabels[n - 1], "M", 0, 55}, comment);
  if (r.back) return Back();
  comment = r.text;
  return Go(n == 5 ? Item::QrsName : kCommentItems[n]);
}

Step RunQrsName(Dialogue& d) {
  if (!d.has(ContestKind::NAME_QRS)) return Go(Item::Declaration);
  StartItem(d);
  Say(d, 17, "Enter your Name - as sent in each QSO.");
  Reply r = Ask(d, {"My Name         : ", "T", 2, 11}, d.a.qrsName);
  if (r.back) return Back();
  d.a.qrsName = r.text;
  return Go(Item::Declaration);
}

Step RunDeclaration(Dialogue& d) {
  StartItem(d);
  constexpr std::string_view kDeclaration[] = {
      "I declare that this station was operated strictly in accordance with",
      "the rules and spirit of the contest and within the conditions of my",
      "licence.  My report is correct and true to the best of my knowledge.",
      "I agree to the data from this entry being stored, analysed and cross-",
      "checked by computer, and that the decision of the contest organisers",
      "shall be final.",
  };
  for (size_t i = 0; i < std::size(kDeclaration); ++i) Say(d, 12 + static_cast<int>(i), kDeclaration[i], 5, 15);
  Say(d, 20, "Confirm - Yes or No");
  Reply r = Ask(d, {"Enter Y or N    : ", "A", 1, 1}, d.a.declaration);
  if (r.back) return Back();
  if (r.text != "Y" && r.text != "N") {
    Beep(d.state);
    return Again();
  }
  d.a.declaration = r.text;
  if (r.text == "N") {
    ClearScreen(d.state, 7, 0);
    console::EndProgram(d.tk, 0);
  }
  return Go(Item::Write);
}

struct ItemRow {
  Item item;
  Item back;
  Step (*run)(Dialogue&);
};

// Every item, with the item a step back leads to.
constexpr ItemRow kItems[] = {
    {Item::Location, Item::Location, RunLocation},
    {Item::SacMode, Item::Location, RunSacMode},
    {Item::ContestName, Item::Location, RunContestName},
    {Item::KindRoute, Item::KindRoute, RunKindRoute},
    {Item::RefSection, Item::SacMode, RunRefSection},
    {Item::TenTenExchange, Item::SacMode, RunTenTenExchange},
    {Item::ModePreset, Item::ModePreset, RunModePreset},
    {Item::YourMode, Item::SacMode, RunYourMode},
    {Item::BsccExchange, Item::SacMode, RunBsccExchange},
    {Item::NavalMember, Item::SacMode, RunNavalMember},
    {Item::County, Item::SacMode, RunCounty},
    {Item::MultiOp, Item::SacMode, RunMultiOp},
    {Item::Hours, Item::SacMode, RunHours},
    {Item::Age, Item::SacMode, RunAge},
    {Item::OwnPower, Item::SacMode, RunOwnPower},
    {Item::PowerClass, Item::SacMode, RunPowerClass},
    {Item::AggregateClub, Item::SacMode, RunAggregateClub},
    {Item::ModeItem, Item::AggregateClub, RunModeItem},
    {Item::Postcode, Item::SacMode, RunPostcode},
    {Item::Callsign, Item::SacMode, RunCallsign},
    {Item::ExchangeRoute, Item::ExchangeRoute, RunExchangeRoute},
    {Item::ExchangeEntry, Item::ExchangeEntry, RunExchangeEntry},
    {Item::LogSerialSent, Item::Callsign, RunLogSerialSent},
    {Item::ExchangeReset, Item::ExchangeReset, RunExchangeReset},
    {Item::FixedExchange, Item::ExchangeEntry, RunFixedExchange},
    {Item::LogSerialRcvd, Item::ExchangeEntry, RunLogSerialRcvd},
    {Item::WveExchange, Item::Callsign, RunWveExchange},
    {Item::ExchangeLayout, Item::ExchangeLayout, RunExchangeLayout},
    {Item::OperatorCategory, Item::Callsign, RunOperatorCategory},
    {Item::BandCategory, Item::Callsign, RunBandCategory},
    {Item::PowerCategory, Item::Callsign, RunPowerCategory},
    {Item::FocPower, Item::Callsign, RunFocPower},
    {Item::FocSection, Item::FocPower, RunFocSection},
    {Item::ModeCategory, Item::Callsign, RunModeCategory},
    {Item::Rookie, Item::Callsign, RunRookie},
    {Item::BandLimited, Item::Callsign, RunBandLimited},
    {Item::Triband, Item::Callsign, RunTriband},
    {Item::Over50, Item::Callsign, RunOver50},
    {Item::TwoRadios, Item::Callsign, RunTwoRadios},
    {Item::HqStation, Item::Callsign, RunHqStation},
    {Item::HqInitials, Item::HqStation, RunHqInitials},
    {Item::LowPowerSection, Item::Callsign, RunLowPowerSection},
    {Item::Operators, Item::OperatorCategory, RunOperators},
    {Item::Name, Item::Operators, RunName},
    {Item::Address1, Item::Name, [](Dialogue& d) { return RunAddress(d, 1); }},
    {Item::Address2, Item::Address1, [](Dialogue& d) { return RunAddress(d, 2); }},
    {Item::Address3, Item::Address2, [](Dialogue& d) { return RunAddress(d, 3); }},
    {Item::Address4, Item::Address3, [](Dialogue& d) { return RunAddress(d, 4); }},
    {Item::Address5, Item::Address4, [](Dialogue& d) { return RunAddress(d, 5); }},
    {Item::Email, Item::Address1, RunEmail},
    {Item::Club, Item::Email, RunClub},
    {Item::Radios, Item::Email, RunRadios},
    {Item::Antennas, Item::Radios, RunAntennas},
    {Item::Comment1, Item::Address1, [](Dialogue& d) { return RunComment(d, 1); }},
    {Item::Comment2, Item::Comment1, [](Dialogue& d) { return RunComment(d, 2); }},
    {Item::Comment3, Item::Comment2, [](Dialogue& d) { return RunComment(d, 3); }},
    {Item::Comment4, Item::Comment3, [](Dialogue& d) { return RunComment(d, 4); }},
    {Item::Comment5, Item::Comment4, [](Dialogue& d) { return RunComment(d, 5); }},
    {Item::QrsName, Item::Comment5, RunQrsName},
    {Item::Declaration, Item::Comment5, RunDeclaration},
};

const ItemRow& RowOf(Item item) {
  for (const ItemRow& row : kItems) {
    if (row.item == item) return row;
  }
  return kItems[0];
}

// Walks the items from the first until the dialogue writes or is abandoned.
Item RunItems(Dialogue& d) {
  Item current = Item::Location;
  while (current != Item::Write && current != Item::Abandon) {
    const ItemRow& row = RowOf(current);
    Step step = row.run(d);
    switch (step.kind) {
      case Step::Kind::Go: current = step.next; break;
      case Step::Kind::Back: current = row.back; break;
      case Step::Kind::Again: break;
    }
  }
  return current;
}

// The answers that start from the loaded log, taken once in a run.
void TakeLoadedDefaults(CheckerState& state) {
  CabrilloAnswers& a = state.cabrillo;
  const HeaderValues& h = state.log.header;
  if (!a.callsignLoaded) {
    a.cabrilloCallsign = h.stationCall;
    a.callsignLoaded = true;
  }
  if (!a.logSerialReceivedLoaded) {
    if (h.logSerialReceived == 'Y' || h.logSerialReceived == 'N') a.logSerialReceived = h.logSerialReceived;
    a.logSerialReceivedLoaded = true;
  }
  if (!a.stationDefaultsLoaded) {
    a.name = h.headerName;
    a.address = h.headerAddress;
    a.stationDefaultsLoaded = true;
  }
  int type = h.contestType;
  if (type == kTypeAreaCountryContest) a.address[3].clear();
  if (type == kTypeCqWw || type == kTypeAreaCountryContest) a.address[4].clear();
}

void ShowFirstTimeHelp(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  // The menu still stands in the help area; its lines would show between these.
  ClearCabrilloHelp(state);
  tk.color(14, tk.window.windowColour);
  tk.printAt(11, kLabelCol, "To move from one data item to another, use TAB, ENTER,");
  tk.printAt(12, kLabelCol, "or Down Arrow.  You can change direction with Up Arrow or Shift_Tab.");
  tk.color(15, tk.window.windowColour);
  tk.printAt(14, 25, "Press any key to continue.");
  console::WaitForKey(tk);
  state.cabrillo.helpShown = true;
}

void ShowClosingAdvice(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  ClearCabrilloHelp(state);
  tk.color(14, tk.window.windowColour);
  const std::string& name = state.files.contestName;
  tk.printAt(12, kLabelCol, "Your Log is named " + name + ".LOG.    You should rename it");
  tk.printAt(13, kLabelCol,
             "to " + std::string(Trim(state.cabrillo.cabrilloCallsign)) + ".LOG before you email it : " +
                 std::string(SubmissionAddress(state.log)));
  tk.printAt(15, kLabelCol, "You're free to edit the NAME, ADDRESS, CLUB, OPERATORS and");
  tk.printAt(16, kLabelCol, "SOAPBOX records in " + name + ".LOG, but don't edit the others.");
  tk.printAt(18, kLabelCol, "Note that if you run this option again, you'll have");
  tk.printAt(19, kLabelCol, "to repeat your soapbox comments.");
  tk.color(15, tk.window.windowColour);
  tk.printAt(21, 25, "Press any key to continue.");
  console::WaitForKey(tk);
  tk.printAt(21, 25, std::string(30, ' '));
  ClearCabrilloHelp(state);
}

void WriteTheLog(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  ClearCabrilloHelp(state);
  tk.color(14, tk.window.windowColour);
  tk.printAt(19, kFieldCol, "Writing QSOs in Cabrillo Format");
  tk.pause(1000);
  CabrilloWriteResult result = WriteCabrilloLog(state);
  if (result != CabrilloWriteResult::Written) {
    Beep(state);
    tk.color(14, tk.deskColour);
    tk.printAt(kBottomRow, kLabelCol, "Cannot write " + state.files.log + " - no Cabrillo log was written");
    tk.pause(3000);
    return;
  }
  ShowClosingAdvice(state);
}

// The dialogue's fields run in phase 2; the phase is back to 0 however the
// dialogue ends.
struct DialogueSwitches {
  explicit DialogueSwitches(CheckerState& s) : tk(s.tk) {}
  ~DialogueSwitches() { tk.startupPhase = 0; }
  DialogueSwitches(const DialogueSwitches&) = delete;
  DialogueSwitches& operator=(const DialogueSwitches&) = delete;
  console::Toolkit& tk;
};

}  // namespace

void StartItem(Dialogue& d) {
  ClearCabrilloHelp(d.state);
  if (d.message.empty()) return;
  d.tk.color(14, d.tk.deskColour);
  d.tk.printAt(kBottomRow, kLabelCol, d.message);
  d.message.clear();
}

void Say(Dialogue& d, int row, std::string_view text, int col, int colour) {
  d.tk.color(colour, d.tk.window.windowColour);
  d.tk.printAt(row, col, text);
}

Reply Ask(Dialogue& d, const ItemField& field, std::string text) {
  for (;;) {
    console::FieldRequest request;
    request.text = text;
    request.mode = std::string(field.mode);
    request.minLen = field.minLength;
    request.maxLen = field.maxLength;
    request.cursor = field.cursor;
    // The Insert key's change lasts through the dialogue, not beyond it.
    request.insertMode = d.insertMode;
    request.fylkesTest = d.has(ContestKind::FYLKESTEST);
    const console::FieldResult r = EditCabrilloItem(d.state, field.label, request);
    d.insertMode = r.insertMode;
    text = r.text;
    if (r.refused) return {false, text};
    if (r.exitCode == console::FIELD_EXIT_BACKTAB || r.exitCode == console::FIELD_EXIT_UP) return {true, text};
    // A field left without its terminating key, or short of its minimum
    // (Tab skips the length check), is asked again.
    if (r.exitCode == console::FIELD_EXIT_NONE) continue;
    if (static_cast<int>(text.size()) < field.minLength && !(field.emptyAllowed && text.empty())) continue;
    return {false, text};
  }
}

console::FieldResult EditCabrilloItem(CheckerState& state, std::string_view label, console::FieldRequest request) {
  console::Toolkit& tk = state.tk;
  tk.color(14, tk.window.windowColour);
  tk.printAt(kItemRow, kLabelCol, std::string(kItemRowWidth, ' '));
  tk.printAt(kItemRow, kLabelCol, label);
  request.row = kItemRow;
  request.col = kFieldCol;
  request.qsoNumber = 0;
  request.foreColour = 15;
  request.backColour = tk.window.windowColour;
  request.cabrilloField = true;
  tk.startupPhase = 2;
  console::FieldResult r = console::RunField(tk, request);
  tk.startupPhase = 0;
  return r;
}

void ClearCabrilloHelp(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  tk.color(7, tk.deskColour);
  tk.printAt(kBottomRow, 1, std::string(78, ' '));
  tk.color(7, tk.window.windowColour);
  for (int row = kHelpFirstRow; row <= kHelpLastRow; ++row) {
    tk.printAt(row, kHelpCol, std::string(kItemRowWidth, ' '));
  }
}

void ClearShortMessageLine(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  tk.color(14, tk.window.windowColour);
  WindowPrintAt(state, 5, 30, std::string(25, ' '));
  WindowLocate(state, 5, 30);
}

void MakeCabrilloLog(CheckerState& state) {
  bool stopBeforeItems = state.menu.cabAnswerMark;
  state.menu.cabAnswerMark = false;
  if (state.log.qsoCount <= 0) {
    ReportNoQsos(state);
    return;
  }
  ClearMessageLine(state);
  state.tk.print("Creating your Cabrillo Log");
  TakeLoadedDefaults(state);
  if (!state.cabrillo.helpShown) ShowFirstTimeHelp(state);
  if (stopBeforeItems) return;

  DialogueSwitches switches(state);
  Dialogue d{state, state.cabrillo, state.log, state.tk, {}, false, false, state.tk.settings.insertMode};
  ClearCabrilloHelp(state);
  if (RunItems(d) == Item::Abandon) {
    ClearScreen(state, 7, state.tk.deskColour);
    return;
  }
  WriteTheLog(state);
  ClearScreen(state, 7, state.tk.deskColour);
}

}  // namespace checker
