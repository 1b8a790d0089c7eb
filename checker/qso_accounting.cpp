/*
 * Counts a log record by record into the totals, multiplier lists and club data of LoadedLog.
 * ResetAccounting empties these, AccountRecord adds one record per call, CountQtcLines adds the
 * QTC lines, and FinishTotals comes last because it sums the per-band counts. The layout, header,
 * flags and multiplier columns must be set before the first record, since they decide how it
 * counts; the reset leaves them alone. A band of 0 stands for a record without a valid band digit.
 */
#include "checker/qso_accounting.h"

#include <algorithm>
#include <array>

#include "checker/checker_country.h"
#include "checker/checker_text.h"

namespace checker {

namespace {

constexpr std::string_view kClubStation = "Q4XYZ";
constexpr std::string_view kBccClubCall = "QQ0QQQ";
constexpr int kMemberCallWidth = 12;
constexpr int kMemberEntryWidth = 18;
constexpr int kNavalExchangeWidth = 6;  // serial and exchange columns, 33-38 in both layouts

// The WAE weight of a country mark per band (10, 15, 20, 40, 80, 160 m).
constexpr PerBand<int> kWaeCountryWeight = {0, 2, 2, 2, 3, 4, 1};

bool Marked(const LoadedLog& log, std::string_view record, QsoField field) {
  // A field beyond the end of the record reads as empty and counts as unmarked, just like a blank.
  std::string mark = GetField(log.layout, record, field);
  return !mark.empty() && mark != " ";
}

void AddTo(ModeCounts& counts, char modeDigit, int amount) {
  counts.all += amount;
  // A mode digit other than 0 or 1 raises only the overall count, so cw and ssb need not add up to
  // all.
  if (modeDigit == '0') counts.cw += amount;
  if (modeDigit == '1') counts.ssb += amount;
}

std::string NavalExchange(const LoadedLog& log, std::string_view record) {
  return std::string(Trim(GetColumns(record, log.layout.col(QsoField::SerialReceived), kNavalExchangeWidth)));
}

void AddAreaMultiplier(LoadedLog& log, std::string_view record, int band, int area) {
  if (log.areaMultColumn == 0 || log.areaMultWidth == 0 || area == 0) return;
  MultiplierLists& m = log.multipliers;
  // Counted before the capacity test, so the count stays right even after the list is full and
  // takes no more texts.
  m.areaCount[band] += 1;
  std::string text = GetColumns(record, log.areaMultColumn, log.areaMultWidth);
  if (log.header.contestType == kTypeCqWpx) {
    if (m.prefixes.size() < static_cast<size_t>(kPrefixListCapacity)) m.prefixes.push_back(text);
  } else if (m.area[band].size() < static_cast<size_t>(kMultiplierListCapacity)) {
    m.area[band].push_back(text);
  }
}

void AddCountryMultiplier(LoadedLog& log, std::string_view record, int band, int country) {
  if (log.countryMultColumn == 0 || log.countryMultWidth == 0 || country == 0) return;
  MultiplierLists& m = log.multipliers;
  m.countryCount[band] += 1;
  if (m.country[band].size() < static_cast<size_t>(kMultiplierListCapacity)) {
    m.country[band].push_back(GetColumns(record, log.countryMultColumn, log.countryMultWidth));
  }
}

void AddDistinctCall(LoadedLog& log, std::string_view record) {
  // Only a call whose exchange holds a letter is listed, and only once. When the list is full, the
  // count stops with it.
  if (!ContainsLetter(NavalExchange(log, record))) return;
  std::string call(Trim(GetField(log.layout, record, QsoField::Call)));
  std::vector<std::string>& calls = log.naval.distinctCallList;
  if (std::find(calls.begin(), calls.end(), call) != calls.end()) return;
  if (calls.size() >= static_cast<size_t>(kDistinctCallCapacity)) return;
  calls.push_back(call);
  log.naval.distinctCallCount += 1;
}

void AccountClubMarathon(LoadedLog& log, const CheckerCountryTables& countries, std::string_view record, int band) {
  FocData& foc = log.foc;
  if (band >= 1 && band <= kBands) foc.focBandQsos[band] += 1;
  int country = NumericValue(GetField(log.layout, record, QsoField::CountryIndex));
  if (country >= 1 && country <= kFocCountryFlags) foc.focCountriesWorked[static_cast<size_t>(country)] = true;

  std::string call(Trim(GetField(log.layout, record, QsoField::Call)));
  bool clubStation = call.find(kClubStation) != std::string::npos;
  for (std::string& entry : foc.memberBandList) {
    if (Trim(std::string_view(entry).substr(0, kMemberCallWidth)) != call) continue;
    // Band 3 sets index 14, the fifteenth character of the entry.
    if (band >= 1 && band <= kBands) entry[static_cast<size_t>(kMemberCallWidth + band - 1)] = '1';
    if (clubStation) foc.clubStationQsos += 1;
    // A listed call ends here, so continents are looked at only for calls not found in the list.
    return;
  }
  if (clubStation) foc.clubStationQsos += 1;
  if (foc.memberBandList.size() < static_cast<size_t>(kMemberListCapacity)) {
    std::string entry = call.substr(0, static_cast<size_t>(kMemberCallWidth));
    entry.resize(static_cast<size_t>(kMemberEntryWidth), ' ');
    if (band >= 1 && band <= kBands) entry[static_cast<size_t>(kMemberCallWidth + band - 1)] = '1';
    foc.memberBandList.push_back(entry);
  }
  if (country > 0) {
    // The parse leaves its result in log.current, replacing the country held there before.
    ParseCheckerCountryEntry(log, countries, country);
    const std::string& continent = log.current.continent;
    if (!continent.empty() && foc.continentsWorked.find(continent) == std::string::npos) {
      foc.continentsWorked += continent + "X";
    }
  }
}

}  // namespace

int ScoreNavalQso(const LoadedLog& log, std::string_view record) {
  // The points field of the record plays no part: a letter anywhere in the six serial and exchange
  // columns gives 10, digits alone give 1.
  return ContainsLetter(NavalExchange(log, record)) ? 10 : 1;
}

RecordOutcome AccountRecord(LoadedLog& log, const CheckerCountryTables& countries, const std::string& stored) {
  RecordOutcome outcome;
  const ContestFlags& flags = log.flags;
  const RecordLayout& layout = log.layout;
  bool foc = flags.has(ContestKind::FOC_MARATHON);
  if (foc) {
    std::string serial = GetField(layout, stored, QsoField::SerialReceived);
    // These records return before anything is counted, so qsoCount and qsoTable leave them out.
    if (Marked(log, stored, QsoField::DupeMark) || ContainsLetter(serial) || NumericValue(serial) == 0) {
      return outcome;
    }
  }
  if (log.qsoCount >= kMaxQsos) return outcome;
  log.qsoCount += 1;
  log.totals.recordsCounted += 1;
  log.qsoTable.push_back(stored);
  outcome.taken = true;
  // The naval society has no area multipliers: its pass blanks the mark of
  // a working copy, not of the kept record.
  bool inorc = flags.has(ContestKind::INORC);
  // Declared outside the branch because the reference below may point to it until the function
  // returns.
  std::string navalCopy;
  if (inorc) {
    navalCopy = stored;
    PutField(layout, navalCopy, QsoField::AreaMark, " ");
  }
  const std::string& record = inorc ? navalCopy : stored;

  std::string call = GetField(layout, record, QsoField::Call);
  outcome.editCall = call.find_first_of("*?") != std::string::npos;

  int dupe = Marked(log, record, QsoField::DupeMark) ? 1 : 0;
  int area = Marked(log, record, QsoField::AreaMark) ? 1 : 0;
  int country = Marked(log, record, QsoField::CountryMark) ? 1 : 0;
  std::string bandText = GetField(layout, record, QsoField::BandDigit);
  int band = (bandText.size() == 1 && bandText[0] >= '1' && bandText[0] <= '6') ? bandText[0] - '0' : 0;
  std::string modeText = GetField(layout, record, QsoField::ModeDigit);
  char mode = modeText.empty() ? ' ' : modeText[0];

  // Runs ahead of the band test below, so a record with band 0 still reaches the member list and
  // the country flags.
  if (foc) AccountClubMarathon(log, countries, record, band);
  // For this type a country mark counts as a prefix. A record with both marks still adds 1, not 2.
  if (log.header.contestType == kTypeCqWpx && country) {
    country = 0;
    area = 1;
  }
  int points = NumericValue(GetField(layout, record, QsoField::Points));
  if (log.header.contestType == kTypeCwFieldDay && flags.fieldDayMultipliers == 0 && (band == 1 || band == 6)) points *= 2;
  // The weight goes into the totals only, while country stays 0 or 1 for the lists. A WAE country
  // mark on 80 m adds 4 to the band's multipliers but at most one list entry.
  int countryWeight = country;
  if (flags.has(ContestKind::WAE) && band != 0) countryWeight = country * kWaeCountryWeight[band];
  if (flags.has(ContestKind::BCC) && !dupe && band != 0 &&
      GetColumns(record, layout.col(QsoField::SerialReceived), 3) == "BCC") {
    log.totals.bccBonus[band] += call.starts_with(kBccClubCall) ? 10 : 1;
  }

  // By now the record is stored and part of recordsCounted; only the per-band totals pass it by.
  if (band == 0) {
    outcome.invalidBand = true;
    return outcome;
  }
  CheckerTotals& t = log.totals;
  // This branch fills only the all counts and no multiplier totals. Dupes also go through
  // AddDistinctCall, which ignores a call it already holds.
  if (inorc) {
    AddDistinctCall(log, record);
    if (dupe) {
      t.dupes[band].all += 1;
    } else {
      t.validQsos[band].all += 1;
      t.points[band].all += ScoreNavalQso(log, record);
    }
    return outcome;
  }
  if (!dupe) {
    AddTo(t.validQsos[band], mode, 1);
    AddTo(t.multipliers[band], mode, area + countryWeight);
    AddTo(t.areaMultipliers[band], mode, area);
    AddTo(t.countryMultipliers[band], mode, countryWeight);
    AddAreaMultiplier(log, record, band, area);
    AddCountryMultiplier(log, record, band, country);
  }
  AddTo(t.dupes[band], mode, dupe);
  if (!dupe) AddTo(t.points[band], mode, points);
  return outcome;
}

int QtcBand(int kHz) {
  // Each limit lies one below the first kHz accepted: 14000 exceeds 13999 and gives band 3. There
  // are no upper limits, so 15000 gives 3 as well, and 1799 or less gives 0.
  constexpr std::array<int, 6> kLowerLimits = {27999, 20999, 13999, 6999, 3499, 1799};
  for (size_t i = 0; i < kLowerLimits.size(); ++i) {
    if (kHz > kLowerLimits[i]) return static_cast<int>(i) + 1;
  }
  return 0;
}

void CountQtcLines(std::string_view qtcFile, CheckerTotals& totals) {
  for (const std::string& line : SplitLines(qtcFile)) {
    totals.hasQtcLines = true;
    // A line whose frequency fits no band still sets hasQtcLines but adds to no count.
    int band = QtcBand(NumericValue(GetColumns(line, 6, 5)));
    if (band != 0) totals.qtcs[band] += 1;
  }
}

void FinishTotals(LoadedLog& log) {
  CheckerTotals& t = log.totals;
  auto sum = [](const PerBand<ModeCounts>& perBand) {
    ModeCounts total;
    for (int band = 1; band <= kBands; ++band) {
      total.all += perBand[band].all;
      total.cw += perBand[band].cw;
      total.ssb += perBand[band].ssb;
    }
    return total;
  };
  if (log.header.contestType == kTypeCwFieldDay && log.flags.fieldDayMultipliers == 0) {
    for (int band = 1; band <= kBands; ++band) t.multipliers[band] = ModeCounts{};
  }
  t.totalValidQsos = sum(t.validQsos);
  t.totalDupes = sum(t.dupes);
  t.totalPoints = sum(t.points);
  t.totalMultipliers = sum(t.multipliers);
  t.totalAreaMultipliers = sum(t.areaMultipliers);
  t.totalCountryMultipliers = sum(t.countryMultipliers);
  // Set after the sums, because the bands cleared above would leave this total at 0.
  if (log.header.contestType == kTypeCwFieldDay && log.flags.fieldDayMultipliers == 0) t.totalMultipliers = ModeCounts{1, 1, 1};
  // Starting again from 0 lets a repeated call give the same result instead of adding the QTCs
  // twice.
  t.totalQtcs = 0;
  for (int band = 1; band <= kBands; ++band) t.totalQtcs += t.qtcs[band];
  t.pointsWithQtcs = t.totalPoints.all + t.totalQtcs;
}

void ResetAccounting(LoadedLog& log) {
  log.qsoCount = 0;
  log.qsoTable.clear();
  log.totals = CheckerTotals{};
  log.multipliers = MultiplierLists{};
  log.foc = FocData{};
  log.naval = NavalData{};
}

}  // namespace checker
