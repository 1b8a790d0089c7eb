#include "checker/cabrillo/cabrillo_header.h"

#include <algorithm>
#include <array>
#include <climits>

#include "checker/checker_text.h"
#include "platform/terminal/codepage.h"

namespace checker {

namespace {

struct Transliteration {
  char32_t ch;
  std::string_view ascii;
};

constexpr Transliteration kTransliterations[] = {
    {U'À', "A"},  {U'Á', "A"}, {U'Â', "A"}, {U'Ã', "A"}, {U'Ä', "A"},  {U'Å', "A"}, {U'Æ', "AE"}, {U'Ç', "C"},
    {U'È', "E"},  {U'É', "E"}, {U'Ê', "E"}, {U'Ë', "E"}, {U'Ì', "I"},  {U'Í', "I"}, {U'Î', "I"},  {U'Ï', "I"},
    {U'Ð', "D"},  {U'Ñ', "N"}, {U'Ò', "O"}, {U'Ó', "O"}, {U'Ô', "O"},  {U'Õ', "O"}, {U'Ö', "O"},  {U'Ø', "O"},
    {U'Ù', "U"},  {U'Ú', "U"}, {U'Û', "U"}, {U'Ü', "U"}, {U'Ý', "Y"},  {U'Þ', "TH"}, {U'ß', "ss"}, {U'à', "a"},
    {U'á', "a"},  {U'â', "a"}, {U'ã', "a"}, {U'ä', "a"}, {U'å', "a"},  {U'æ', "ae"}, {U'ç', "c"},  {U'è', "e"},
    {U'é', "e"},  {U'ê', "e"}, {U'ë', "e"}, {U'ì', "i"}, {U'í', "i"},  {U'î', "i"}, {U'ï', "i"},  {U'ð', "d"},
    {U'ñ', "n"},  {U'ò', "o"}, {U'ó', "o"}, {U'ô', "o"}, {U'õ', "o"},  {U'ö', "o"}, {U'ø', "o"},  {U'ù', "u"},
    {U'ú', "u"},  {U'û', "u"}, {U'ü', "u"}, {U'ý', "y"}, {U'þ', "th"}, {U'ÿ', "y"}, {U'ı', "i"},  {U'ƒ', "f"},
    {U'ª', "a"},  {U'º', "o"}, {U'²', "2"}, {U'³', "3"}, {U'¹', "1"},  {U'½', "1/2"}, {U'¼', "1/4"}, {U'¾', "3/4"},
    {U'°', "o"},  {U'·', "."}, {U'«', "<<"}, {U'»', ">>"}, {U'¡', "!"}, {U'¿', "?"}, {U'×', "x"}, {U'÷', "/"},
    {U'\u00A0', " "}, {U'£', "GBP"}, {U'¥', "JPY"}, {U'¢', "c"}, {U'µ', "u"}, {U'±', "+/-"}, {U'¦', "|"},
    {U'§', "S"},  {U'¶', "P"}, {U'¬', "-"}, {U'­', "-"}, {U'¯', "-"}, {U'´', "'"}, {U'¨', "\""}, {U'¸', ","},
};

std::string Field(std::string_view text, int codePage) { return ToCabrilloAscii(Trim(text), codePage); }

bool HasWord(std::string_view text, std::string_view word) {
  while (!text.empty()) {
    text = TrimLeft(text);
    size_t end = text.find(' ');
    if (text.substr(0, end) == word) return true;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end);
  }
  return false;
}

bool OverlayConsidered(const LoadedLog& log) {
  const ContestFlags& f = log.flags;
  int type = log.header.contestType;
  bool kind = f.has(ContestKind::SAC) || f.has(ContestKind::LOW_POWER) || type == kTypeIaruHf || type == kTypeCqWpx || type == kTypeNoMultContest;
  return kind && !f.has(ContestKind::LZ_DX) && !f.has(ContestKind::YU_DX);
}

std::string OverlayText(const LoadedLog& log, const CabrilloAnswers& a) {
  if (log.flags.has(ContestKind::LOW_POWER)) return std::string(Trim(a.lowPowerSection));
  if (a.hqStation == "Y") return "HQ";
  struct Overlay {
    const std::string& answer;
    std::string_view word;
  };
  const Overlay overlays[] = {{a.rookie, "ROOKIE"},
                              {a.bandLimited, "BAND-LIMITED"},
                              {a.triband, "TB-WIRES"},
                              {a.over50, "OVER-50"},
                              {a.twoRadios, "2-RADIOS"}};
  std::string out;
  for (const Overlay& o : overlays) {
    if (o.answer != "Y") continue;
    if (!out.empty()) out += ' ';
    out += o.word;
  }
  return out;
}

// The category and overlay lines of the log.
void AppendCategoryLines(const LoadedLog& log, const CabrilloAnswers& a, std::vector<std::string>& out) {
  const ContestFlags& f = log.flags;
  int type = log.header.contestType;
  std::string c = ComposeCategory(log, a);
  bool overlay = true;
  if (f.has(ContestKind::LOW_POWER)) {
    // The section stands in the overlay line only.
  } else if (f.has(ContestKind::FOC_MARATHON)) {
    out.push_back("CATEGORY:      " + std::string(Trim(a.powerCategory)));
    overlay = false;
  } else if ((type == kTypeNoMultContest || f.has(ContestKind::SPRINT_80M)) && !f.has(ContestKind::STEW_PERRY)) {
    if (f.has(ContestKind::CC_80M) || f.has(ContestKind::SPRINT_80M)) {
      out.push_back("CATEGORY:      " + std::string(Trim(a.modeItem)) + " " + std::string(Trim(a.powerClass)));
    }
    overlay = false;
  } else if (type == kTypeCommonwealth) {
    std::string trimmed(Trim(c));
    if (a.multiOp == "MO") {
      trimmed = trimmed == "HQ" ? "HQ MO" : "MO";
    } else {
      trimmed = a.multiOp + " " + a.hours + "-HOUR " + trimmed;
    }
    out.push_back("CATEGORY-OVERLAY: " + std::string(TrimRight(trimmed)));
  } else {
    // Without an operator category the text would start with its blank.
    out.push_back("CATEGORY:      " + std::string(Trim(c)));
  }
  if (!overlay || !OverlayConsidered(log)) return;
  std::string o = OverlayText(log, a);
  if (!IsBlank(o)) out.push_back("CATEGORY-OVERLAY: " + std::string(Trim(o)));
}

struct SubmissionRule {
  int type;
  std::string_view stationMode;     // empty: any
  bool arrl10;
  std::string_view address;
};

constexpr SubmissionRule kSubmissionAddresses[] = {
    {kTypeArrlDxWve, "CW", false, "cwdx@arrl.org"},
    {kTypeArrlDxDx, "CW", false, "cwdx@arrl.org"},
    {kTypeArrlDxWve, "SSB", false, "ssbdx@arrl.org"},
    {kTypeArrlDxDx, "SSB", false, "ssbdx@arrl.org"},
    {kTypeAreaCountryContest, "", true, "10meter@arrl.org"},
};

}  // namespace

std::string ToCabrilloAscii(std::string_view bytes, int codePage) {
  std::string out;
  out.reserve(bytes.size());
  for (char byte : bytes) {
    auto b = static_cast<unsigned char>(byte);
    if (b >= 32 && b < 127) {
      out += byte;
      continue;
    }
    if (b < 32 || b == 127) {
      out += ' ';
      continue;
    }
    char32_t ch = platform::ByteToUnicode(codePage, b);
    std::string_view ascii = "?";
    for (const Transliteration& t : kTransliterations) {
      if (t.ch == ch) {
        ascii = t.ascii;
        break;
      }
    }
    out += ascii;
  }
  return out;
}

int32_t ClaimedScore(const LoadedLog& log) {
  const CheckerTotals& t = log.totals;
  const ContestFlags& f = log.flags;
  int64_t points = t.totalQtcs;
  int64_t allModePoints = 0;
  int64_t mults = 0;
  for (int b = 1; b <= kBands; ++b) {
    points += t.points[b].cw + t.points[b].ssb;
    allModePoints += t.points[b].all;
    mults += f.has(ContestKind::BCC) ? t.bccBonus[b] : t.multipliers[b].all;
  }
  if (f.has(ContestKind::INORC)) mults = log.naval.distinctCallCount;
  if (mults < 1) mults = 1;
  int type = log.header.contestType;
  int64_t bonus = type > kTypeAreaCountryContest ? 0 : log.header.extraExchangeValue;
  if (type == kTypeCommonwealth) bonus = 20;

  int64_t score = 0;
  if (f.has(ContestKind::FOC_MARATHON)) {
    const FocData& foc = log.foc;
    for (int b = 1; b <= kBands; ++b) score += foc.focBandQsos[b];
    score += 5 * std::count(foc.continentsWorked.begin(), foc.continentsWorked.end(), 'X');
    score += 2 * mults;
    score += ClubStationBonus(foc.clubStationQsos);
    BanderCounts banders = CountBanders(foc.memberBandList);
    score += 10 * banders.fiveBands + 15 * banders.sixBands;
  } else if (bonus == 0) {
    score = mults * (f.has(ContestKind::INORC) ? allModePoints : points);
  } else {
    score = bonus * mults + points;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(score, INT32_MIN, INT32_MAX));
}

std::string ComposeCategory(const LoadedLog& log, const CabrilloAnswers& a) {
  std::string c = a.operatorCategory + " ";
  for (const std::string* item : {&a.bandCategory, &a.powerCategory}) {
    if (!item->empty()) c += *item + " ";
  }
  if (!a.modeCategory.empty()) c += a.modeCategory;
  if (log.flags.has(ContestKind::CC_80M)) c += " " + a.modeItem;
  char ask = log.header.askMixedMode;
  std::string_view mode = Trim(a.yourMode);
  if ((ask == 'Y' || ask == 'N') && !mode.empty() && !HasWord(c, mode)) {
    c = std::string(TrimRight(c)) + " " + std::string(mode);
  }
  return c;
}

std::string SweepstakesSection(std::string_view exchange) {
  exchange = Trim(exchange);
  if (exchange.size() < 3) return std::string(exchange);
  std::string_view last3 = exchange.substr(exchange.size() - 3);
  return std::string(last3[0] == ' ' ? last3.substr(1) : last3);
}

std::vector<std::string> BuildCabrilloHeader(const LoadedLog& log, const CabrilloAnswers& a,
                                             const SummaryLines& summary, std::string_view checkerVersion,
                                             int codePage) {
  const ContestFlags& f = log.flags;
  const HeaderValues& h = log.header;
  int type = h.contestType;
  std::vector<std::string> out;
  out.push_back("START-OF-LOG:  2.0");
  out.push_back("CREATED-BY:    QM by QQ9QQ");
  out.push_back("X-VERSION:     " + h.fileVersionText + " " + std::string(checkerVersion));
  if (f.has(ContestKind::BSCC)) out.push_back("LOCATION:      " + a.fixedExchangeSent);
  if (!IsBlank(a.ownLocation)) out.push_back("LOCATION:      " + a.ownLocation);
  std::string contest(Trim(a.cabrilloContestName));
  if (f.has(ContestKind::AFS)) contest += "-" + a.modeItem;
  out.push_back("CONTEST:       " + contest);
  if (f.has(ContestKind::REF) || f.has(ContestKind::REF_DX)) {
    out.push_back("REF-SECTION:   " + std::string(Trim(a.ownSection)));
  }
  out.push_back("CALLSIGN:      " + std::string(Trim(a.cabrilloCallsign)));
  AppendCategoryLines(log, a, out);
  if (f.has(ContestKind::ARRL_SS)) {
    out.push_back("LOCATION:      " + SweepstakesSection(a.fixedExchangeSent));
  } else if (!h.headerFixedExchange.empty()) {
    out.push_back("LOCATION:      " + h.headerFixedExchange);
  } else if (f.has(ContestKind::WWPMC)) {
    out.push_back("LOCATION:      ---");
  }
  out.push_back("CLAIMED-SCORE: " + std::to_string(ClaimedScore(log)));
  out.push_back("NAME:          " + Field(a.name, codePage));
  for (int line = 1; line <= 5; ++line) {
    const std::string& address = a.address[static_cast<size_t>(line - 1)];
    if (IsBlank(address)) continue;
    if (line == 4 && f.has(ContestKind::ARRL_160)) continue;
    if (line == 5 && (type == kTypeCqWw || type == kTypeCq160 || type == kTypeCountryContest || type == kTypeAreaCountryContest)) continue;
    out.push_back("ADDRESS:       " + Field(address, codePage));
  }
  const std::string& club = contest.find("ZQKN") != std::string::npos ? a.aggregateClub : a.club;
  if (!IsBlank(club)) out.push_back("CLUB:          " + Field(club, codePage));
  out.push_back("OPERATORS:     " + ToCabrilloAscii(a.operators, codePage));
  if (!IsBlank(a.email)) out.push_back("EMAIL:         " + ToCabrilloAscii(a.email, codePage));
  if (!IsBlank(a.radios)) out.push_back("X-RADIOS:      " + Field(a.radios, codePage));
  if (!IsBlank(a.antennas)) out.push_back("X-ANTENNAS:    " + Field(a.antennas, codePage));
  for (const std::string& comment : a.comments) {
    if (!IsBlank(comment)) out.push_back("SOAPBOX:       " + Field(comment, codePage));
  }
  out.push_back("X-SUMMARY: ");
  out.insert(out.end(), summary.lines.begin(), summary.lines.end());
  return out;
}

std::string_view SubmissionAddress(const LoadedLog& log) {
  for (const SubmissionRule& rule : kSubmissionAddresses) {
    if (rule.type != log.header.contestType) continue;
    if (!rule.stationMode.empty() && rule.stationMode != log.header.stationMode) continue;
    if (rule.arrl10 && !log.flags.has(ContestKind::ARRL_10)) continue;
    return rule.address;
  }
  return {};
}

}  // namespace checker
