/*
 * Turns a scored log into the X-SUMMARY text lines, in a general per-band layout or a separate
 * bonus-point layout. Both builders only read the log and push lines in output order into a
 * SummaryLines, which caps their number. Per-band rows pass through Bands, which reorders
 * band-indexed totals into column order, and then through SummaryLines::row, which formats the
 * values and adds their sum. In the general layout the contest type, contest kind and non-zero
 * totals decide which rows appear and where the block ends early.
 */
#include "checker/cabrillo/cabrillo_summary.h"

#include <algorithm>

#include "checker/checker_country.h"
#include "checker/checker_text.h"

namespace checker {

namespace {

// Band indexes of the two layouts' columns.
constexpr std::array<int, kBands> kLowBandFirst = {6, 5, 4, 3, 2, 1};   // 160 m .. 10 m
constexpr std::array<int, kBands> kHighBandFirst = {1, 2, 3, 4, 5, 6};  // 10 m .. 160 m

constexpr int kGeneralTotalWidth = 6;
// With a 26-character label and six columns of 5, a total of 7 ends at column 63, the column where
// the bonus lines of the same block end their points.
constexpr int kFocTotalWidth = 7;
constexpr int kPaddedWidth = 80;

std::string RightAligned(std::string text, int width) {
  if (text.size() < static_cast<size_t>(width)) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

std::string Number(int64_t n) { return std::to_string(n); }

// A value column of a summary row: right-aligned in its width, and never
// joined to the value before it (a 20,000-QSO log has points of five digits).
std::string ValueColumn(int64_t n, int width) {
  // In a width of 5, 1234 becomes " 1234", while 12345 becomes " 12345", six characters, and moves
  // the rest of its row right by one.
  std::string digits = Number(n);
  if (digits.size() >= static_cast<size_t>(width)) return " " + digits;
  return RightAligned(std::move(digits), width);
}

// `order` maps a column position to a band index from 1 to 6, so `get` is never asked for index 0.
// With kLowBandFirst, the first column calls get(6).
template <typename Get>
std::array<int32_t, kBands> Bands(const std::array<int, kBands>& order, Get get) {
  std::array<int32_t, kBands> out{};
  for (int i = 0; i < kBands; ++i) out[static_cast<size_t>(i)] = get(order[static_cast<size_t>(i)]);
  return out;
}

// An 80-column line that texts are placed into by 1-based column.
struct PaddedLine {
  // Parentheses are needed here: braces would select the character-list constructor and give a
  // two-character string.
  std::string text = std::string(kPaddedWidth, ' ');
  // Text past column 80 is dropped, and a later placement overwrites an earlier one. Returning the
  // line itself lets the builders chain placements on a temporary and copy its `text` before the
  // temporary ends.
  PaddedLine& at(int col, std::string_view t) {
    for (size_t i = 0; i < t.size() && static_cast<size_t>(col - 1) + i < text.size(); ++i) {
      text[static_cast<size_t>(col - 1) + i] = t[i];
    }
    return *this;
  }
  // A number right-aligned so that it ends in `lastCol`; a wider number runs
  // further left.
  PaddedLine& rightAt(int lastCol, int64_t n) {
    std::string digits = Number(n);
    return at(std::max(1, lastCol - static_cast<int>(digits.size()) + 1), digits);
  }
};

// A label ending in "Mults:" reads "Bonus:" when the log has a bonus value.
std::string MultLabel(std::string label, bool bonus) {
  // Both words have six characters, so the swap leaves the label width and the columns after it
  // unchanged.
  constexpr std::string_view kMults = "Mults:";
  if (bonus && label.ends_with(kMults)) label.replace(label.size() - kMults.size(), kMults.size(), "Bonus:");
  return label;
}

// Later assignments override earlier ones, so the contest type wins over the bonus and
// multipliersOnce choice. The final MultLabel call can still change the result: a CQ WW log with a
// bonus value first gets "Mults:" and ends up with "Bonus:". Each label is 30 characters long,
// which keeps the row aligned with the others.
std::string MultiplierRowLabel(int type, int bonusValue, int multipliersOnce) {
  std::string label;
  if (bonusValue == 0) {
    label = multipliersOnce < 0 ? "X-SUMMARY:              Ctrys:" : "X-SUMMARY:              Mults:";
  } else {
    label = "X-SUMMARY:        Total Bonus:";
  }
  if (type == kTypeCommonwealth) label = "X-SUMMARY:         Bonus QSOs:";
  if (type == kTypeCqWw || type == kTypeIaruHf || type == kTypeCq160 || type == kTypeCqWpx) label = "X-SUMMARY:              Mults:";
  if (type == kTypeArrlDxDx) label = "X-SUMMARY:             States:";
  return MultLabel(label, bonusValue != 0);
}

// The marks sit in columns 13 to 18 of a member entry, one per band index, and "1" counts as
// worked. The result runs from 0 to 6.
int BandMarks(std::string_view entry) {
  int marks = 0;
  for (int band = 1; band <= kBands; ++band) {
    if (GetColumns(entry, 12 + band, 1) == "1") ++marks;
  }
  return marks;
}

// Lines of `label` followed by up to `perLine` items each; a last, partial
// line when it holds any.
void AppendListLines(SummaryLines& out, std::string_view label, const std::vector<std::string>& items, int perLine) {
  std::string line(label);
  int onLine = 0;
  for (const std::string& item : items) {
    line += item;
    if (++onLine == perLine) {
      out.append(line);
      line = std::string(label);
      onLine = 0;
    }
  }
  // An empty list adds no line, and twelve items at six per line give two lines without a bare
  // label after them.
  if (onLine > 0) out.append(line);
}

}  // namespace

// Once the cap is reached, each new line replaces the last one, so the earlier lines stay and the
// final slot holds the newest text.
void SummaryLines::append(std::string line) {
  if (lines.size() < static_cast<size_t>(kMaxSummaryLines)) {
    lines.push_back(std::move(line));
  } else {
    lines.back() = std::move(line);
  }
}

void SummaryLines::row(std::string_view label, const std::array<int32_t, kBands>& values, int totalWidth) {
  std::string line(label);
  // The sum is 64-bit, so six 32-bit band values cannot overflow it. It comes from the values
  // shown, not from a stored total.
  int64_t total = 0;
  for (int32_t v : values) {
    line += ValueColumn(v, 5);
    total += v;
  }
  line += ValueColumn(total, totalWidth);
  append(std::move(line));
}

// Rows go from the overall figures to the per-mode split and then to area and country multipliers.
// Each early return drops everything below it, so moving a row across one changes which contests
// show it.
SummaryLines BuildSummaryBlock(const LoadedLog& log) {
  const CheckerTotals& t = log.totals;
  const int type = log.header.contestType;
  const int bonusValue = log.header.extraExchangeValue;
  const bool bonus = bonusValue != 0;
  // The per-mode rows need valid QSOs in both modes; for a single-mode log they would only repeat
  // the overall rows.
  const bool mixed = t.totalValidQsos.cw != 0 && t.totalValidQsos.ssb != 0;
  const bool hasMults = t.totalAreaMultipliers.all > 0 || t.totalCountryMultipliers.all > 0;
  const auto& order = kLowBandFirst;
  const int w = kGeneralTotalWidth;

  SummaryLines out;
  out.separator();
  out.append("X-SUMMARY:                     160m  80m  40m  20m  15m  10m  Total");
  out.separator();
  out.row("X-SUMMARY:         Valid QSOs:", Bands(order, [&](int b) { return t.validQsos[b].all; }), w);
  if (type != kTypeNoMultContest && type != kTypeSprint && hasMults) {
    out.row(MultiplierRowLabel(type, bonusValue, log.flags.multipliersOnce),
            Bands(order, [&](int b) { return t.multipliers[b].all; }), w);
  }
  // QTCs take the place of the points row for WAE, and a Commonwealth log outside that kind gets
  // neither.
  if (log.flags.has(ContestKind::WAE)) {
    out.row("X-SUMMARY:               QTCs:", Bands(order, [&](int b) { return t.qtcs[b]; }), w);
  } else if (type != kTypeCommonwealth) {
    out.row("X-SUMMARY:             Points:", Bands(order, [&](int b) { return t.points[b].all; }), w);
  }
  out.separator();
  if (log.flags.has(ContestKind::INORC)) return out;

  if (mixed) {
    out.row("X-SUMMARY:            CW QSOs:", Bands(order, [&](int b) { return t.validQsos[b].cw; }), w);
    out.row("X-SUMMARY:           SSB QSOs:", Bands(order, [&](int b) { return t.validQsos[b].ssb; }), w);
    out.separator();
    if (hasMults) {
      out.row(MultLabel("X-SUMMARY:           CW Mults:", bonus),
              Bands(order, [&](int b) { return t.multipliers[b].cw; }), w);
      out.row(MultLabel("X-SUMMARY:          SSB Mults:", bonus),
              Bands(order, [&](int b) { return t.multipliers[b].ssb; }), w);
      out.separator();
    }
    if (log.flags.has(ContestKind::BCC)) return out;
    out.row("X-SUMMARY:          CW Points:", Bands(order, [&](int b) { return t.points[b].cw; }), w);
    out.row("X-SUMMARY:         SSB Points:", Bands(order, [&](int b) { return t.points[b].ssb; }), w);
    // A mixed log of this type ends directly on its points row, without a closing separator; a
    // single-mode one leaves at the type check further down.
    if (type == kTypeIaruHf) return out;
    out.separator();
    if (hasMults && t.totalAreaMultipliers.cw > 0 && t.totalAreaMultipliers.ssb > 0) {
      out.row(MultLabel("X-SUMMARY:      CW Area Mults:", bonus),
              Bands(order, [&](int b) { return t.areaMultipliers[b].cw; }), w);
      out.row(MultLabel("X-SUMMARY:     SSB Area Mults:", bonus),
              Bands(order, [&](int b) { return t.areaMultipliers[b].ssb; }), w);
    }
  }
  if (type == kTypeArrlDxDx || type == kTypeIaruHf || type == kTypeCqWpx) return out;

  // The area and country rows are for logs with area multipliers.
  bool hasArea = t.totalAreaMultipliers.all > 0;
  if (hasArea) {
    std::string label = MultLabel("X-SUMMARY:         Area Mults:", bonus);
    // These two labels are set after MultLabel has run, so they keep "Mults:" even with a bonus
    // value.
    if (type == kTypeZqaDx) label = "X-SUMMARY:    ON Prefix Mults:";
    if (type == kTypeCqWw) label = "X-SUMMARY:         Zone Mults:";
    out.row(label, Bands(order, [&](int b) { return t.areaMultipliers[b].all; }), w);
    out.separator();
  }
  if (type == kTypeAreaContest) return out;
  if (hasArea && t.totalCountryMultipliers.all > 0) {
    out.row(MultLabel("X-SUMMARY:      Country Mults:", bonus),
            Bands(order, [&](int b) { return t.countryMultipliers[b].all; }), w);
  }
  return out;
}

// Up to four QSOs count one point each, five give 15, and six or more stay at 21: 4 gives 4, 9
// gives 21.
int32_t ClubStationBonus(int32_t qsos) {
  if (qsos >= 6) return 21;
  if (qsos == 5) return 15;
  return qsos;
}

// The two counts are disjoint: a member with six marks is not in fiveBands, so the caller adds
// both to get five or more.
BanderCounts CountBanders(const std::vector<std::string>& memberBandList) {
  BanderCounts counts;
  for (const std::string& entry : memberBandList) {
    int marks = BandMarks(entry);
    if (marks == 5) ++counts.fiveBands;
    if (marks == 6) ++counts.sixBands;
  }
  return counts;
}

SummaryLines BuildFocSummaryBlock(const LoadedLog& log, const CheckerCountryTables& countries) {
  const CheckerTotals& t = log.totals;
  const FocData& foc = log.foc;
  SummaryLines out;
  out.separator();
  out.append("X-SUMMARY:                  10m  15m  20m  40m  80m 160m    Pts");
  out.separator();
  out.row("X-SUMMARY:     Valid QSOs:", Bands(kHighBandFirst, [&](int b) { return t.validQsos[b].all; }),
          kFocTotalWidth);
  out.separator();

  std::string continents;
  for (char c : foc.continentsWorked) continents += c == 'X' ? std::string("   ") : std::string(1, c);
  out.append(PaddedLine()
                 .at(1, "X-SUMMARY: Continent Bonus:  ")
                 .at(30, continents)
                 .rightAt(63, static_cast<int64_t>(continents.size()))
                 .text);
  out.separator();

  std::vector<std::string> prefixes;
  // The log is const, so country entries are parsed into a scratch log. Its `current` is cleared
  // for each country so that nothing from the previous one remains.
  LoadedLog scratch;
  scratch.header.contestType = log.header.contestType;
  for (int country = 1; country <= kFocCountryFlags; ++country) {
    if (!foc.focCountriesWorked[static_cast<size_t>(country)]) continue;
    scratch.current = {};
    ParseCheckerCountryEntry(scratch, countries, country);
    // At most four characters in a field of 5 leave a blank before each prefix, and six of them
    // fill the same width as the six band columns.
    prefixes.push_back(RightAligned(std::string(Trim(scratch.current.prefix.substr(0, 4))), 5));
  }
  out.append(PaddedLine()
                 .at(1, "X-SUMMARY:  Country Bonus:")
                 .rightAt(63, 2 * static_cast<int64_t>(prefixes.size()))
                 .text);
  out.separator();
  AppendListLines(out, "X-SUMMARY:     Countries :", prefixes, 6);
  out.separator();

  out.append(PaddedLine()
                 .at(1, "X-SUMMARY:     Q4XYZ QSOs:    ")
                 .at(31, Number(foc.clubStationQsos))
                 .rightAt(63, ClubStationBonus(foc.clubStationQsos))
                 .text);
  out.separator();

  // Sorting a copy leaves the log's own list in its order; the lists and member lines below all
  // follow this sorted order.
  std::vector<std::string> members = foc.memberBandList;
  std::sort(members.begin(), members.end());
  BanderCounts banders = CountBanders(members);
  // A six-band member counts here and again in the next line, for 10 + 5 points. With three
  // five-band and two six-band members, the lines show 5 with 50 points and 2 with 10.
  int64_t fivePlus = banders.fiveBands + banders.sixBands;
  out.append(PaddedLine().at(1, "X-SUMMARY:      5-Banders:").rightAt(31, fivePlus).rightAt(63, 10 * fivePlus).text);
  out.separator();
  out.append(PaddedLine()
                 .at(1, "X-SUMMARY:      6-Banders:")
                 .rightAt(31, banders.sixBands)
                 .rightAt(63, 5 * static_cast<int64_t>(banders.sixBands))
                 .text);
  out.separator();

  std::vector<std::string> fiveCalls;
  std::vector<std::string> sixCalls;
  for (const std::string& entry : members) {
    int marks = BandMarks(entry);
    std::string call = entry.substr(0, 9);
    call.resize(9, ' ');
    if (marks >= 5) fiveCalls.push_back(call);
    if (marks == 6) sixCalls.push_back(call);
  }
  AppendListLines(out, "X-SUMMARY:     5-Banders :", fiveCalls, 5);
  out.separator();
  AppendListLines(out, "X-SUMMARY:     6-Banders :", sixCalls, 5);
  out.separator();

  // The order follows band indexes 1 to 6, hence `band - 1`. Each mark is five characters, like "
  // --", and the label built below is 26, so the marks stand under the band headings.
  constexpr std::array<std::string_view, kBands> kBandMarks = {"   10", "   15", "   20", "   40", "   80", "  160"};
  for (const std::string& entry : members) {
    std::string call = entry.substr(0, 10);
    call.resize(10, ' ');
    std::string line = "X-SUMMARY:     " + call + ":";
    for (int band = 1; band <= kBands; ++band) {
      line += GetColumns(entry, 12 + band, 1) == "1" ? kBandMarks[static_cast<size_t>(band - 1)] : "   --";
    }
    out.append(std::move(line));
  }
  return out;
}

}  // namespace checker
