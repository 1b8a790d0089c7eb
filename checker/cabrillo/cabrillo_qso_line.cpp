#include "checker/cabrillo/cabrillo_qso_line.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "checker/cabrillo/cabrillo_numbers.h"
#include "checker/checker_text.h"
#include "checker/reports/qso_values.h"
#include "refdata/text_trim.h"

namespace checker {

namespace {

std::string RightAligned(std::string_view text, int width) {
  std::string out(text);
  if (out.size() < static_cast<size_t>(width)) out.insert(0, static_cast<size_t>(width) - out.size(), ' ');
  return out;
}

std::string LeftAligned(std::string_view text, int width) {
  std::string out(text);
  if (out.size() < static_cast<size_t>(width)) out.append(static_cast<size_t>(width) - out.size(), ' ');
  return out;
}

using refdata::WithoutBlanks;

// The record and what the rules read about the log, for one line.
struct Qso {
  const LoadedLog& log;
  const CabrilloAnswers& a;
  CabrilloRunState& run;
  std::string_view rec;
  bool complete = false;  // the line holds everything it gets

  int type() const { return log.header.contestType; }
  bool typeIn(std::initializer_list<int> types) const {
    for (int t : types) {
      if (t == type()) return true;
    }
    return false;
  }
  bool has(ContestKind kind) const { return log.flags.has(kind); }
  bool hasAny(std::initializer_list<ContestKind> kinds) const {
    for (ContestKind k : kinds) {
      if (has(k)) return true;
    }
    return false;
  }
  int col(QsoField f) const { return log.layout.col(f); }
  // `width` characters from a column of the record, clipped at its end.
  std::string_view columns(int first, int width) const {
    if (first < 1 || width <= 0 || static_cast<size_t>(first) > rec.size()) return {};
    return rec.substr(static_cast<size_t>(first - 1), static_cast<size_t>(width));
  }
  std::string_view field(QsoField f) const { return columns(col(f), log.layout.width(f)); }
  // `width` characters from a field's column, whatever the field's own width.
  std::string_view from(QsoField f, int width, int skip = 0) const { return columns(col(f) + skip, width); }

  std::string_view serialField() const { return from(QsoField::SerialReceived, 4); }
  int serialValue() const { return NumberFieldValue(serialField()); }
  std::string_view exchange(int width) const { return from(QsoField::ExchangeReceived, width); }

  std::string_view qsoNumberField() const { return field(QsoField::QsoNumber); }
  int qsoNumber() const { return NumberFieldValue(qsoNumberField()); }
  int layout() const { return a.exchangeLayout; }
  std::string_view fixed() const { return Trim(a.fixedExchangeSent); }
  bool wveEntrant() const { return a.ownLocation != "DX"; }
  bool allAsian() const { return type() == kTypeCqWpx && log.flags.wpxVariant == 3; }
};

// The QSO-number field in the forms the rules show it. A number from 10000 on
// is shown in full in every form.
std::string NumberFull(std::string_view field) {
  std::optional<int> value = LetterFormValue(field);
  return value ? std::to_string(*value) : std::string();
}
std::string LastThreeDigits(std::string_view field) {
  std::string full = NumberFull(field);
  return full.empty() ? GetColumns(field, 2, 3) : full;
}
std::string LeadingZeroAsBlank(std::string_view field) {
  std::string full = NumberFull(field);
  if (!full.empty()) return full;
  std::string out(field);
  if (!out.empty() && out[0] == '0') out[0] = ' ';
  return out;
}
std::string WithoutLeadingZero(std::string_view field) {
  std::string full = NumberFull(field);
  if (!full.empty()) return full;
  return std::string(!field.empty() && field[0] == '0' ? field.substr(1) : field);
}
std::string AsStored(std::string_view field) {
  std::string full = NumberFull(field);
  return full.empty() ? std::string(field) : full;
}

// Text whose last character falls on `endCol`.
void PutEndingAt(CabrilloLine& l, int endCol, std::string_view text) {
  int start = endCol - static_cast<int>(text.size()) + 1;
  if (start < 1) {
    text.remove_prefix(static_cast<size_t>(1 - start));
    start = 1;
  }
  l.put(start, text);
}

using When = bool (*)(const Qso&);
using Place = void (*)(Qso&, CabrilloLine&);

struct LineRule {
  std::string_view name;
  When when;
  Place place;
};

// Places the fields of the first rule that matches.
template <size_t N>
void ApplyFirst(const std::array<LineRule, N>& rules, Qso& q, CabrilloLine& l) {
  for (const LineRule& rule : rules) {
    if (!rule.when(q)) continue;
    rule.place(q, l);
    return;
  }
}

void PutCommonColumns(const Qso& q, CabrilloLine& l) {
  l.put(1, "QSO: ");
  l.putField(6, 5, FormatCabrilloFrequency(q.log.layout, q.rec));
  std::string_view mode = q.field(QsoField::ModeDigit);
  // Logs of other editions also carry "2" FM and "3" RTTY; a blank mode would
  // shift every token after it.
  std::string_view modeText = mode == "0" ? "CW" : mode == "1" ? "PH" : mode == "2" ? "FM" : mode == "3" ? "RY" : "";
  if (q.has(ContestKind::CC_80M) && q.a.modeItem == "DATA") modeText = "RY";
  l.putField(12, 2, modeText);
  char ddmmyy[6] = {' ', ' ', ' ', ' ', ' ', ' '};
  std::string_view stored = q.field(QsoField::Date);
  std::copy_n(stored.begin(), std::min<size_t>(stored.size(), 6), ddmmyy);
  const char date[10] = {'2', '0', ddmmyy[4], ddmmyy[5], '-', ddmmyy[2], ddmmyy[3], '-', ddmmyy[0], ddmmyy[1]};
  l.putField(15, 10, std::string_view(date, 10));
  l.putField(26, 4, q.from(QsoField::Time, 4));
  l.putField(31, kCabrilloCallWidth, Trim(q.a.cabrilloCallsign));
  if (!q.hasAny({ContestKind::CAQP, ContestKind::NAQP, ContestKind::MIQP})) {
    l.putField(45, 3, q.field(QsoField::RstSent));
  }
}

bool OwnPrefixSendsRegion(const Qso& q) {
  std::string_view prefix = Trim(q.log.ownPrefix);
  for (std::string_view p : {"UA2", "UA", "UA9", "RIFJ", "R1MV", "CE9"}) {
    if (prefix == p) return true;
  }
  return false;
}

// Sent exchange of contest types 4, 9 and 10.
constexpr std::array<LineRule, 14> kSentRules4910 = {{
    {"JIDX", [](const Qso& q) { return q.has(ContestKind::JIDX); },
     [](Qso& q, CabrilloLine& l) { PutEndingAt(l, 54, q.fixed()); }},
    {"ARRL_SS", [](const Qso& q) { return q.has(ContestKind::ARRL_SS); },
     [](Qso& q, CabrilloLine& l) {
       l.putNumber(44, 4, LeadingZeroAsBlank(q.qsoNumberField()));
       l.putField(49, 8, q.fixed());
       l.putField(58, 12, q.field(QsoField::Call));
       std::string tail(q.from(QsoField::RstSent, 13));
       if (!tail.empty() && tail[0] == '0') tail[0] = ' ';
       l.putField(71, 13, tail);
       q.complete = true;
     }},
    {"NAQP", [](const Qso& q) { return q.has(ContestKind::NAQP); },
     [](Qso& q, CabrilloLine& l) {
       l.putField(47, 8, q.fixed());
       l.putField(58, 3, IsBlank(q.a.naqpState) ? "DX" : Trim(q.a.naqpState));
     }},
    {"FYLKESTEST", [](const Qso& q) { return q.has(ContestKind::FYLKESTEST); },
     [](Qso& q, CabrilloLine& l) { l.putField(49, 3, q.run.countyInPlay); }},
    {"type 4 NAME_160", [](const Qso& q) { return q.type() == kTypeAreaContest && q.has(ContestKind::NAME_160); },
     [](Qso& q, CabrilloLine& l) {
       l.putNumber(49, 4, Serial3(q.qsoNumber()));
       l.putField(54, 6, q.fixed().empty() ? "--    " : q.fixed());
     }},
    {"RDXC", [](const Qso& q) { return q.has(ContestKind::RDXC); },
     [](Qso& q, CabrilloLine& l) {
       if (OwnPrefixSendsRegion(q)) {
         l.putField(49, 2, q.fixed());
       } else {
         l.putNumber(49, 4, Serial3(q.qsoNumber()));
       }
     }},
    {"UK_DX", [](const Qso& q) { return q.has(ContestKind::UK_DX); },
     [](Qso& q, CabrilloLine& l) {
       if (q.log.ukStation) {
         l.putField(51, 2, q.fixed());
       } else {
         l.putNumber(51, 4, Serial4(q.qsoNumber()));
       }
     }},
    {"ARRL_10", [](const Qso& q) { return q.has(ContestKind::ARRL_10); },
     [](Qso& q, CabrilloLine& l) {
       if (q.wveEntrant()) {
         l.putField(53, 2, q.a.wveExchange);
         return;
       }
       int n = q.qsoNumber();
       l.putNumber(49, 4, n <= 0 ? std::string(Trim(q.qsoNumberField())) : Serial4(n));
       l.putField(54, 6, RightAligned(q.fixed().empty() ? "--" : q.fixed(), 6));
     }},
    {"ARRL_160", [](const Qso& q) { return q.has(ContestKind::ARRL_160); },
     [](Qso& q, CabrilloLine& l) { l.putField(49, 4, q.wveEntrant() ? q.a.ownLocation : q.a.wveExchange); }},
    {"ARI_DX", [](const Qso& q) { return q.has(ContestKind::ARI_DX); },
     [](Qso& q, CabrilloLine& l) {
       if (q.log.flags.value(ContestKind::ARI_DX) == 2) {
         l.putField(53, 2, q.fixed());
       } else {
         l.putNumber(51, 4, AsStored(q.qsoNumberField()));
       }
     }},
    {"REF_DX", [](const Qso& q) { return q.has(ContestKind::REF_DX); },
     [](Qso& q, CabrilloLine& l) { l.putNumber(51, 4, LeadingZeroAsBlank(q.qsoNumberField())); }},
    {"REF", [](const Qso& q) { return q.has(ContestKind::REF); },
     [](Qso& q, CabrilloLine& l) { l.putField(53, 2, q.fixed()); }},
    {"layout 1 or 2", [](const Qso& q) { return q.layout() == 1 || q.layout() == 2; },
     [](Qso& q, CabrilloLine& l) {
       if (!q.fixed().empty()) {
         l.putField(49, 5, q.fixed());
       } else {
         l.putNumber(49, 4, Serial4(q.qsoNumber()));
       }
     }},
    {"any other", [](const Qso&) { return true; },
     [](Qso& q, CabrilloLine& l) {
       l.putNumber(49, 4, Serial4(q.qsoNumber()));
       l.putField(54, 6, q.fixed());
     }},
}};

// Sent exchange of contest type 11.
constexpr std::array<LineRule, 8> kSentRules11 = {{
    {"BSCC", [](const Qso& q) { return q.has(ContestKind::BSCC); },
     [](Qso& q, CabrilloLine& l) { l.putField(49, 5, q.fixed()); }},
    {"TEN_TEN", [](const Qso& q) { return q.has(ContestKind::TEN_TEN); },
     [](Qso& q, CabrilloLine& l) { l.putField(45, 20, q.fixed()); }},
    {"INORC", [](const Qso& q) { return q.has(ContestKind::INORC); },
     [](Qso& q, CabrilloLine& l) {
       if (!IsBlank(q.a.memberNumber)) {
         l.putField(49, 6, Trim(q.a.memberNumber));
       } else {
         l.putNumber(49, 4, WithoutLeadingZero(q.qsoNumberField()));
       }
     }},
    {"ROPOCO", [](const Qso& q) { return q.has(ContestKind::ROPOCO); },
     [](Qso& q, CabrilloLine& l) { l.putField(49, 11, q.run.postcodeInPlay); }},
    {"LOW_POWER", [](const Qso& q) { return q.has(ContestKind::LOW_POWER); },
     [](Qso& q, CabrilloLine& l) {
       l.putNumber(49, 4, LeadingZeroAsBlank(q.qsoNumberField()));
       l.putField(54, 4, q.a.ownPower);
     }},
    {"NAME_QRS", [](const Qso& q) { return q.has(ContestKind::NAME_QRS); },
     [](Qso& q, CabrilloLine& l) { l.putField(49, 11, q.a.qrsName); }},
    {"STEW_PERRY", [](const Qso& q) { return q.has(ContestKind::STEW_PERRY); },
     [](Qso& q, CabrilloLine& l) {
       l.putField(49, 4, q.a.ownLocation);
       l.putField(74, 4, q.serialField());
     }},
    {"any other", [](const Qso&) { return true; },
     [](Qso& q, CabrilloLine& l) {
       l.putNumber(49, 4, WithoutLeadingZero(q.qsoNumberField()));
       l.putField(74, 4, q.serialField());
     }},
}};

constexpr std::array<LineRule, 11> kSentRules = {{
    {"LZ_OPEN", [](const Qso& q) { return q.has(ContestKind::LZ_OPEN); },
     [](Qso& q, CabrilloLine& l) {
       l.putNumber(44, 3, LastThreeDigits(q.qsoNumberField()));
       l.blank(47, 1);
       l.putField(48, 3, q.run.recordCount == 1 ? std::string("000") : q.run.lastReceivedSerial);
     }},
    {"type 0", [](const Qso& q) { return q.type() == kTypeArrlDxWve; },
     [](Qso& q, CabrilloLine& l) { l.putField(49, 2, q.log.header.ownExchange); }},
    {"type 1", [](const Qso& q) { return q.type() == kTypeArrlDxDx; },
     [](Qso& q, CabrilloLine& l) { l.putField(49, 4, q.log.header.ownExchange); }},
    {"type 2", [](const Qso& q) { return q.type() == kTypeCqWw; },
     [](Qso& q, CabrilloLine& l) { l.putField(49, 2, q.log.header.ownExchange); }},
    {"type 3", [](const Qso& q) { return q.type() == kTypeIaruHf; },
     [](Qso& q, CabrilloLine& l) {
       if (!IsBlank(q.a.hqSocietyInitials)) {
         l.putField(49, 5, Trim(q.a.hqSocietyInitials));
       } else {
         l.putField(49, 2, q.log.header.ownExchange);
       }
     }},
    {"types 4, 9, 10", [](const Qso& q) { return q.typeIn({kTypeAreaContest, kTypeCountryContest, kTypeAreaCountryContest}); },
     [](Qso& q, CabrilloLine& l) { ApplyFirst(kSentRules4910, q, l); }},
    {"type 5", [](const Qso& q) { return q.type() == kTypeCq160; },
     [](Qso& q, CabrilloLine& l) { l.putField(49, 5, q.log.header.contestWord8); }},
    {"types 6, 7, 8", [](const Qso& q) { return q.typeIn({kTypeCqWpx, kTypeCwFieldDay, kTypeSsbFieldDay}); },
     [](Qso& q, CabrilloLine& l) {
       if (q.has(ContestKind::OKOM)) {
         PutEndingAt(l, 54, q.fixed());
         return;
       }
       if (q.allAsian()) {
         l.blank(49, 2);
         l.putField(51, 2, q.a.age);
       } else {
         l.putNumber(49, 4, Serial4(q.qsoNumber()));
       }
       if (q.has(ContestKind::NAME_21_28)) l.putField(54, 6, RightAligned(q.fixed().empty() ? "--" : q.fixed(), 6));
     }},
    {"types 15, 19, 20", [](const Qso& q) { return q.typeIn({kTypeCommonwealth, kTypeZqaHome, kTypeZqaDx}); },
     [](Qso& q, CabrilloLine& l) {
       l.putNumber(49, 4, q.a.logSerialSent == "N" ? std::string(" ---") : Serial4(q.qsoNumber()));
       l.putField(54, 6, q.fixed().empty() ? "--" : q.fixed());
       if (q.type() == kTypeCommonwealth) l.putField(54, 2, q.a.powerCategory == "HQ" ? "HQ" : "--");
     }},
    {"type 11", [](const Qso& q) { return q.type() == kTypeNoMultContest; },
     [](Qso& q, CabrilloLine& l) { ApplyFirst(kSentRules11, q, l); }},
    {"type 12", [](const Qso& q) { return q.type() == kTypeSprint; },
     [](Qso& q, CabrilloLine& l) {
       l.putNumber(45, 3, LastThreeDigits(q.qsoNumberField()));
       l.putField(49, 11, q.log.header.extraExchange);
     }},
}};

void PutWorkedCall(const Qso& q, CabrilloLine& l, int col) { l.putField(col, 12, q.field(QsoField::Call)); }

bool Types4910(const Qso& q) { return q.typeIn({kTypeAreaContest, kTypeCountryContest, kTypeAreaCountryContest}); }

constexpr std::array<LineRule, 8> kWorkedCallRules = {{
    {"types 12, 15, 19, 20", [](const Qso& q) { return q.typeIn({kTypeSprint, kTypeCommonwealth, kTypeZqaHome, kTypeZqaDx}); },
     [](Qso& q, CabrilloLine& l) { PutWorkedCall(q, l, 61); }},
    {"NAQP", [](const Qso& q) { return Types4910(q) && q.has(ContestKind::NAQP); },
     [](Qso& q, CabrilloLine& l) { PutWorkedCall(q, l, 62); }},
    {"NAME_21_28 or NAME_160",
     [](const Qso& q) { return Types4910(q) && q.hasAny({ContestKind::NAME_21_28, ContestKind::NAME_160}); },
     [](Qso& q, CabrilloLine& l) { PutWorkedCall(q, l, 61); }},
    {"UK_DX, ARRL_10, ARI_DX, REF_DX, REF",
     [](const Qso& q) {
       return Types4910(q) && q.hasAny({ContestKind::UK_DX, ContestKind::ARRL_10, ContestKind::ARI_DX,
                                        ContestKind::REF_DX, ContestKind::REF});
     },
     [](Qso& q, CabrilloLine& l) { PutWorkedCall(q, l, 56); }},
    {"types 4, 9, 10", Types4910,
     [](Qso& q, CabrilloLine& l) { PutWorkedCall(q, l, q.layout() >= 3 ? 61 : 56); }},
    {"TEN_TEN", [](const Qso& q) { return q.has(ContestKind::TEN_TEN); },
     [](Qso& q, CabrilloLine& l) {
       PutWorkedCall(q, l, 66);
       l.put(80, q.from(QsoField::RstSent, 20));
       q.complete = true;
     }},
    {"NAME_QRS, LOW_POWER, ROPOCO, NAME_21_28",
     [](const Qso& q) {
       return q.hasAny({ContestKind::NAME_QRS, ContestKind::LOW_POWER, ContestKind::ROPOCO, ContestKind::NAME_21_28});
     },
     [](Qso& q, CabrilloLine& l) { PutWorkedCall(q, l, 61); }},
    {"any other", [](const Qso&) { return true; }, [](Qso& q, CabrilloLine& l) { PutWorkedCall(q, l, 56); }},
}};

void PutRstReceived(const Qso& q, CabrilloLine& l, int col) { l.putField(col, 3, q.field(QsoField::RstReceived)); }
bool Types491020(const Qso& q) { return q.typeIn({kTypeAreaContest, kTypeCountryContest, kTypeAreaCountryContest, kTypeZqaHome, kTypeZqaDx}); }

constexpr std::array<LineRule, 10> kRstReceivedRules = {{
    {"type 12", [](const Qso& q) { return q.type() == kTypeSprint; }, [](Qso&, CabrilloLine&) {}},
    {"MIQP or CAQP", [](const Qso& q) { return Types491020(q) && q.hasAny({ContestKind::MIQP, ContestKind::CAQP}); },
     [](Qso&, CabrilloLine&) {}},
    {"NAQP", [](const Qso& q) { return Types491020(q) && q.has(ContestKind::NAQP); },
     [](Qso& q, CabrilloLine& l) { l.putField(78, 8, q.from(QsoField::SerialReceived, 8)); }},
    {"EU_HF_CHAMPIONSHIP",
     [](const Qso& q) { return Types491020(q) && q.has(ContestKind::EU_HF_CHAMPIONSHIP); },
     [](Qso& q, CabrilloLine& l) { PutRstReceived(q, l, 70); }},
    {"types 4, 9, 10", Types4910,
     [](Qso& q, CabrilloLine& l) {
       bool late = q.layout() >= 3 || q.hasAny({ContestKind::NAME_21_28, ContestKind::NAME_160});
       PutRstReceived(q, l, late ? 75 : 70);
     }},
    {"types 19, 20", [](const Qso& q) { return q.typeIn({kTypeZqaHome, kTypeZqaDx}); },
     [](Qso& q, CabrilloLine& l) {
       bool early = q.hasAny({ContestKind::UK_DX, ContestKind::ARRL_10, ContestKind::ARI_DX, ContestKind::REF_DX,
                              ContestKind::REF});
       PutRstReceived(q, l, early ? 70 : 75);
     }},
    {"type 15", [](const Qso& q) { return q.type() == kTypeCommonwealth; }, [](Qso& q, CabrilloLine& l) { PutRstReceived(q, l, 75); }},
    {"LZ_OPEN", [](const Qso& q) { return q.has(ContestKind::LZ_OPEN); },
     [](Qso& q, CabrilloLine& l) {
       std::string t(Trim(q.from(QsoField::SerialReceived, 6)));
       std::string first = t.substr(0, 3);
       l.putField(69, 3, first);
       l.blank(72, 1);
       l.putField(73, 3, t.size() > 3 ? t.substr(3, 3) : std::string());
       q.run.lastReceivedSerial = first;
     }},
    {"NAME_QRS, LOW_POWER, ROPOCO, NAME_21_28",
     [](const Qso& q) {
       return q.hasAny({ContestKind::NAME_QRS, ContestKind::LOW_POWER, ContestKind::ROPOCO, ContestKind::NAME_21_28});
     },
     [](Qso& q, CabrilloLine& l) { PutRstReceived(q, l, 75); }},
    {"any other", [](const Qso&) { return true; }, [](Qso& q, CabrilloLine& l) { PutRstReceived(q, l, 70); }},
}};

// The generic exchange of contest types 4, 9 and 10, by the exchange layout.
void PutGenericExchange(Qso& q, CabrilloLine& l) {
  int layout = q.has(ContestKind::FOC_MARATHON) ? 1 : q.layout();
  bool serialNotLogged = q.a.logSerialReceived == "N";
  std::string rs;
  std::string rx;
  if (q.type() == kTypeCountryContest) {
    std::string stored(Trim(q.serialField()));
    std::string full = NumberFull(stored);
    rs = RightAligned(full.empty() ? stored : full, 4);
    if (rs[0] == '0') rs[0] = ' ';
  } else {
    rs = layout != 1 && serialNotLogged ? std::string(" ---") : Serial4(q.serialValue());
    rx = std::string(Trim(q.exchange(10)));
    if (rx.empty() && layout != 1) rx = q.has(ContestKind::WWPMC) ? "---" : "--";
    rx = LeftAligned(rx, 6);
  }
  if (q.hasAny({ContestKind::NAME_21_28, ContestKind::NAME_160})) {
    l.putNumber(79, 4, rs);
    l.put(84, rx);
    return;
  }
  if (q.has(ContestKind::CQ_160)) {
    std::string_view zone = q.from(QsoField::SerialReceived, 2, 2);
    l.putField(74, 2, IsBlank(zone) ? q.exchange(2) : zone);
    return;
  }
  switch (layout) {
    case 1:
      if (q.type() == kTypeAreaCountryContest) {
        if (!IsBlank(rx)) {
          l.put(75, rx);
        } else {
          l.putNumber(74, 4, rs);
        }
      } else if (serialNotLogged) {
        l.put(74, rx);
      } else {
        l.putNumber(74, 4, rs);
      }
      break;
    case 2:
      if (serialNotLogged) {
        l.put(74, rx);
      } else {
        l.putNumber(74, 4, rs);
        l.put(79, rx);
      }
      break;
    case 3: l.put(79, rx); break;
    case 4:
      if (serialNotLogged) {
        l.put(79, rx);
      } else {
        l.putNumber(79, 4, rs);
        l.put(84, rx);
        if (q.has(ContestKind::SSA)) l.putField(88, 2, q.from(QsoField::ExchangeReceived, 2, 4));
      }
      break;
    default: break;
  }
}

// The exchange-field width of the ALQP, YO_DX, KING_OF_SPAIN and RDA rule.
int AreaExchangeWidth(const Qso& q) {
  if (q.has(ContestKind::RDA)) return 4;
  if (q.has(ContestKind::ALQP)) return q.type() == kTypeAreaCountryContest ? 3 : q.type() == kTypeAreaContest ? 4 : 2;
  return 2;
}

constexpr std::array<LineRule, 11> kReceivedRules4910 = {{
    {"NAQP", [](const Qso& q) { return q.has(ContestKind::NAQP); },
     [](Qso& q, CabrilloLine& l) {
       std::string_view state = q.from(QsoField::ExchangeReceived, 3, 7);
       l.putField(89, 3, IsBlank(state) ? std::string("DX") : state);
     }},
    {"TOEC", [](const Qso& q) { return q.has(ContestKind::TOEC); },
     [](Qso& q, CabrilloLine& l) { l.putField(74, 4, q.serialField()); }},
    {"FYLKESTEST", [](const Qso& q) { return q.has(ContestKind::FYLKESTEST); },
     [](Qso& q, CabrilloLine& l) {
       std::string_view county = q.from(QsoField::SerialReceived, 3);
       l.putField(74, 3, county);
       q.run.countyInPlay = county;
     }},
    {"ALQP, YO_DX, KING_OF_SPAIN, RDA",
     [](const Qso& q) {
       return q.hasAny({ContestKind::ALQP, ContestKind::YO_DX, ContestKind::KING_OF_SPAIN, ContestKind::RDA});
     },
     [](Qso& q, CabrilloLine& l) {
       int w = AreaExchangeWidth(q);
       std::string_view serial = q.serialField();
       if (IsBlank(serial)) {
         l.putField(74, w, RightAligned(Trim(q.exchange(w)), w));
       } else if (serial.starts_with("DX")) {
         l.putField(74, w, RightAligned("DX", w));
       } else {
         l.putNumber(74, 4, Serial3(q.serialValue()));
       }
     }},
    {"WAG", [](const Qso& q) { return q.has(ContestKind::WAG); },
     [](Qso& q, CabrilloLine& l) { l.putField(74, 4, q.serialField()); }},
    {"UKRAINIAN_DX or RDXC", [](const Qso& q) { return q.hasAny({ContestKind::UKRAINIAN_DX, ContestKind::RDXC}); },
     [](Qso& q, CabrilloLine& l) {
       if (IsBlank(q.serialField())) {
         l.putField(74, 2, q.exchange(2));
       } else {
         l.putNumber(74, 4, Serial3(q.serialValue()));
       }
     }},
    {"JIDX", [](const Qso& q) { return q.has(ContestKind::JIDX); },
     [](Qso& q, CabrilloLine& l) { l.putField(78, 2, q.exchange(2)); }},
    {"UK_DX or ARRL_10", [](const Qso& q) { return q.hasAny({ContestKind::UK_DX, ContestKind::ARRL_10}); },
     [](Qso& q, CabrilloLine& l) {
       if (!IsBlank(q.exchange(2))) {
         l.putField(76, 2, q.exchange(2));
         return;
       }
       int v = q.serialValue();
       l.putNumber(74, 4, v <= 0 ? std::string(Trim(q.serialField())) : Serial4(v));
     }},
    {"ARI_DX, REF_DX, REF",
     [](const Qso& q) { return q.hasAny({ContestKind::ARI_DX, ContestKind::REF_DX, ContestKind::REF}); },
     [](Qso& q, CabrilloLine& l) {
       if (!IsBlank(q.exchange(2))) {
         l.putField(78, 2, q.exchange(2));
       } else {
         l.putNumber(76, 4, AsStored(q.serialField()));
       }
     }},
    {"ARRL_160", [](const Qso& q) { return q.has(ContestKind::ARRL_160); },
     [](Qso& q, CabrilloLine& l) {
       if (!IsBlank(q.exchange(2))) {
         l.putField(74, 3, q.exchange(3));
       } else {
         l.putField(74, 4, q.serialField());
       }
     }},
    {"EU_HF_CHAMPIONSHIP", [](const Qso& q) { return q.has(ContestKind::EU_HF_CHAMPIONSHIP); },
     [](Qso& q, CabrilloLine& l) { l.putField(74, 2, q.exchange(2)); }},
}};

constexpr std::array<LineRule, 5> kReceivedRules11 = {{
    {"LZ_OPEN", [](const Qso& q) { return q.has(ContestKind::LZ_OPEN); }, [](Qso&, CabrilloLine&) {}},
    {"ROPOCO", [](const Qso& q) { return q.has(ContestKind::ROPOCO); },
     [](Qso& q, CabrilloLine& l) {
       std::string postcode = WithoutBlanks(q.from(QsoField::SerialReceived, 14));
       l.putField(79, 14, postcode);
       q.run.postcodeInPlay = postcode;
     }},
    {"LOW_POWER", [](const Qso& q) { return q.has(ContestKind::LOW_POWER); },
     [](Qso& q, CabrilloLine& l) {
       std::string t(Trim(q.from(QsoField::SerialReceived, 14)));
       if (t.empty()) {
         l.putNumber(79, 4, " 000");
         l.putField(84, 3, "---");
         return;
       }
       size_t blank = t.find(' ');
       if (blank == std::string::npos || blank >= 5) {
         std::string first = t.substr(0, 4);
         int v = NumberFieldValue(first);
         l.putNumber(79, 4, v == 0 ? first : Serial4(v));
         l.putField(84, 3, "---");
         return;
       }
       l.putNumber(79, 4, Serial4(NumberFieldValue(t.substr(0, blank))));
       l.putField(84, 6, TrimLeft(std::string_view(t).substr(blank + 1)));
     }},
    {"NAME_QRS", [](const Qso& q) { return q.has(ContestKind::NAME_QRS); },
     [](Qso& q, CabrilloLine& l) { l.putField(79, 11, WithoutBlanks(q.from(QsoField::SerialReceived, 11))); }},
    {"any other", [](const Qso&) { return true; },
     [](Qso& q, CabrilloLine& l) {
       l.putField(74, 14, q.from(QsoField::SerialReceived, 14));
       if (q.has(ContestKind::STEW_PERRY)) l.blank(78, 5);
     }},
}};

constexpr std::array<LineRule, 12> kReceivedRules = {{
    {"HOLYLAND", [](const Qso& q) { return q.has(ContestKind::HOLYLAND); },
     [](Qso& q, CabrilloLine& l) {
       std::string t(Trim(q.from(QsoField::SerialReceived, 9)));
       t = t.substr(0, 5);
       if (!t.empty() && t[0] == '0') t[0] = ' ';
       l.putField(75, 5, t);
     }},
    {"OKOM type 4", [](const Qso& q) { return q.has(ContestKind::OKOM) && q.type() == kTypeAreaContest; },
     [](Qso& q, CabrilloLine& l) { l.putField(75, 3, q.exchange(3)); }},
    {"NEQP or FQP", [](const Qso& q) { return q.hasAny({ContestKind::NEQP, ContestKind::FQP}); },
     [](Qso& q, CabrilloLine& l) {
       std::string_view received = q.from(QsoField::SerialReceived, 10);
       std::string_view t = Trim(received);
       while (!t.empty() && t.front() == '0') t.remove_prefix(1);
       l.putField(74, 8, WithoutBlanks(t));
     }},
    {"SEVEN_QP", [](const Qso& q) { return q.has(ContestKind::SEVEN_QP); },
     [](Qso& q, CabrilloLine& l) {
       std::string_view serial = q.serialField();
       std::string_view s = serial;
       while (!s.empty() && (s.front() == '0' || s.front() == ' ')) s.remove_prefix(1);
       while (!s.empty() && (s.back() == '0' || s.back() == ' ')) s.remove_suffix(1);
       l.putField(74, 8, std::string(Trim(q.exchange(5))) + std::string(s));
     }},
    {"type 12", [](const Qso& q) { return q.type() == kTypeSprint; },
     [](Qso& q, CabrilloLine& l) {
       std::string serial(q.from(QsoField::SerialReceived, 4));
       if (!serial.empty() && serial[0] == '0') serial[0] = ' ';
       l.putField(74, 4, serial);
       l.putField(79, 11, q.from(QsoField::SerialReceived, 11, 4));
     }},
    {"type 0", [](const Qso& q) { return q.type() == kTypeArrlDxWve; },
     [](Qso& q, CabrilloLine& l) { l.putField(74, 4, Trim(q.exchange(4))); }},
    {"types 1, 2", [](const Qso& q) { return q.typeIn({kTypeArrlDxDx, kTypeCqWw}); },
     [](Qso& q, CabrilloLine& l) { l.putField(74, 2, q.exchange(2)); }},
    {"types 3, 5", [](const Qso& q) { return q.typeIn({kTypeIaruHf, kTypeCq160}); },
     [](Qso& q, CabrilloLine& l) {
       std::string_view t = q.exchange(5);
       size_t blank = t.find(' ', 1);
       l.put(74, blank == std::string::npos ? t : t.substr(0, blank));
     }},
    {"types 4, 9, 10", Types4910,
     [](Qso& q, CabrilloLine& l) {
       for (const LineRule& rule : kReceivedRules4910) {
         if (rule.when(q)) return rule.place(q, l);
       }
       PutGenericExchange(q, l);
     }},
    {"types 6, 7, 8", [](const Qso& q) { return q.typeIn({kTypeCqWpx, kTypeCwFieldDay, kTypeSsbFieldDay}); },
     [](Qso& q, CabrilloLine& l) {
       int v = q.serialValue();
       if (q.has(ContestKind::OKOM) && v == 0) {
         l.putField(75, 3, q.serialField());
         return;
       }
       std::string serial = q.allAsian() ? RightAligned(std::to_string(v), 4) : Serial4(v);
       if (q.has(ContestKind::NAME_21_28)) {
         l.putNumber(79, 4, serial);
         l.putField(88, 2, "--");
       } else {
         l.putNumber(74, 4, serial);
       }
     }},
    {"types 15, 19, 20", [](const Qso& q) { return q.typeIn({kTypeCommonwealth, kTypeZqaHome, kTypeZqaDx}); },
     [](Qso& q, CabrilloLine& l) {
       l.putNumber(79, 4, q.a.logSerialReceived == "N" ? std::string(" ---") : Serial4(q.serialValue()));
       if (q.type() == kTypeCommonwealth) {
         l.putField(84, 2, q.exchange(2) == "HQ" ? "HQ" : "--");
         return;
       }
       std::string province(Trim(q.exchange(2)));
       l.putField(84, 6, province.empty() ? "--" : province);
     }},
    {"type 11", [](const Qso& q) { return q.type() == kTypeNoMultContest; },
     [](Qso& q, CabrilloLine& l) { ApplyFirst(kReceivedRules11, q, l); }},
}};

}  // namespace

std::string FormatCabrilloFrequency(const RecordLayout& layout, std::string_view record) {
  int khz = FrequencyKhz(layout, record);
  // Five characters right-aligned; the largest frequency has five digits.
  std::string text(5, ' ');
  for (int i = 4; i >= 0 && (khz > 0 || i == 4); --i) {
    text[static_cast<size_t>(i)] = static_cast<char>('0' + khz % 10);
    khz /= 10;
  }
  return text;
}

void CabrilloLine::put(int col, std::string_view text) { fill(shifted(col), text, text.size()); }

void CabrilloLine::putField(int col, int width, std::string_view text) {
  fill(shifted(col), text.substr(0, std::min(text.size(), static_cast<size_t>(width))), static_cast<size_t>(width));
}

void CabrilloLine::fill(int start, std::string_view text, size_t width) {
  if (start < 1 || start > kCabrilloQsoWidth) return;
  size_t at = static_cast<size_t>(start - 1);
  size_t room = std::min(width, line_.size() - at);
  size_t copied = std::min(text.size(), room);
  char* out = line_.data() + at;
  std::copy_n(text.data(), copied, out);
  std::fill(out + copied, out + room, ' ');
}

void CabrilloLine::putNumber(int col, int width, std::string_view text) {
  if (text.size() <= static_cast<size_t>(width)) {
    putField(col, width, text);
    return;
  }
  put(col, text);
  if (wideningCount_ < kMaxWidenings) {
    widenings_[wideningCount_++] = {col + width, static_cast<int>(text.size()) - width};
  }
}

char CabrilloLine::at(int col) const {
  return col >= 1 && col <= kCabrilloQsoWidth ? line_[static_cast<size_t>(col - 1)] : ' ';
}

int CabrilloLine::shifted(int col) const {
  int out = col;
  for (int i = 0; i < wideningCount_; ++i) {
    if (col >= widenings_[i].fromCol) out += widenings_[i].extra;
  }
  return out;
}

void AppendCabrilloQsoLine(const LoadedLog& log, const CabrilloAnswers& answers, CabrilloRunState& run,
                           std::string_view record, std::string& out) {
  Qso q{log, answers, run, record};
  CabrilloLine line;
  PutCommonColumns(q, line);
  ApplyFirst(kSentRules, q, line);
  if (!q.complete) ApplyFirst(kWorkedCallRules, q, line);
  if (!q.complete) {
    ApplyFirst(kRstReceivedRules, q, line);
    ApplyFirst(kReceivedRules, q, line);
  }
  out += line.text();
}

std::string BuildCabrilloQsoLine(const LoadedLog& log, const CabrilloAnswers& answers, CabrilloRunState& run,
                                 std::string_view record) {
  std::string out;
  AppendCabrilloQsoLine(log, answers, run, record, out);
  return out;
}

}  // namespace checker
