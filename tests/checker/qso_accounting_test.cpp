/*
 * QSO records are composed field by field and handed one at a time to AccountRecord, which adds
 * them to the counts and lists in a LoadedLog. The order matters: contest type, layout and
 * multiplier sources come first, then the records, and FinishTotals last, because the sums over
 * the bands are read after it. QTC lines are counted apart from the records into the same totals,
 * and FinishTotals joins them to the points. Contest flags set on the log between these steps
 * select the special counting rules.
 */
#include "checker/qso_accounting.h"

#include <gtest/gtest.h>

#include <string>

#include "checker/loader/contest_rules.h"

namespace checker {
namespace {

// The defaults describe a valid CW contact on band 3 worth one point, without marks, so a test
// names just what differs. The values are the text of the record fields; that is why points is
// "02" and not 2.
struct Qso {
  char mode = '0';
  char band = '3';
  std::string call = "QA4XYZ";
  std::string serial = "0001";
  std::string exchange = "";
  std::string country = "001";
  char dupe = ' ';
  char area = ' ';
  char countryMark = ' ';
  std::string points = "01";
};

// Starts from blanks and places the fields through the log's own layout, so the same Qso works for
// 54 and 64 columns and AccountRecord finds the fields where they were put.
std::string Record(const LoadedLog& log, const Qso& q) {
  std::string r(static_cast<size_t>(log.recordLength), ' ');
  PutField(log.layout, r, QsoField::ModeDigit, std::string(1, q.mode));
  PutField(log.layout, r, QsoField::BandDigit, std::string(1, q.band));
  PutField(log.layout, r, QsoField::Call, q.call);
  PutField(log.layout, r, QsoField::SerialReceived, q.serial);
  PutField(log.layout, r, QsoField::ExchangeReceived, q.exchange);
  PutField(log.layout, r, QsoField::CountryIndex, q.country);
  PutField(log.layout, r, QsoField::DupeMark, std::string(1, q.dupe));
  PutField(log.layout, r, QsoField::AreaMark, std::string(1, q.area));
  PutField(log.layout, r, QsoField::CountryMark, std::string(1, q.countryMark));
  PutField(log.layout, r, QsoField::Points, q.points);
  return r;
}

LoadedLog Log(int type, int recordLength = 64) {
  LoadedLog log;
  log.layout = recordLength == 54 ? LayoutForFirstLine(std::string(54, ' ')) : LayoutForFirstLine("");
  log.recordLength = recordLength;
  log.header.contestType = type;
  // This must come before ChooseMultiplierSources: without it types 7 and 8 would get no country
  // column.
  if (type == 7 || type == 8) log.flags.fieldDayMultipliers = 1;
  ChooseMultiplierSources(log);
  return log;
}

const CheckerCountryTables kNoCountries;

// The fatal assertion leaves just this helper and the test goes on. Whether the record was taken
// is not checked, since some tests send records that are refused.
void Account(LoadedLog& log, const Qso& q, const CheckerCountryTables& countries = kNoCountries) {
  RecordOutcome outcome = AccountRecord(log, countries, Record(log, q));
  ASSERT_FALSE(outcome.invalidBand);
}

TEST(QsoAccounting, ValidDupeAndModeSplit) {
  LoadedLog log = Log(20, 54);
  // Band 3 collects 3 CW and 2 SSB points; its two multipliers are the area mark and the country
  // mark of the first record. The total is 3 + 2 + 5 = 10, without the 09 of the dupe.
  Account(log, {.mode = '0', .band = '3', .exchange = "ON", .area = 'M', .countryMark = 'M', .points = "03"});
  Account(log, {.mode = '1', .band = '3', .exchange = "QC", .points = "02"});
  Account(log, {.mode = '0', .band = '4', .dupe = 'D', .area = 'M', .countryMark = 'M', .points = "09"});
  Account(log, {.mode = '2', .band = '4', .points = "05"});
  FinishTotals(log);
  const CheckerTotals& t = log.totals;
  EXPECT_EQ(log.qsoCount, 4);
  EXPECT_EQ(t.recordsCounted, 4);
  EXPECT_EQ(t.validQsos[3].all, 2);
  EXPECT_EQ(t.validQsos[3].cw, 1);
  EXPECT_EQ(t.validQsos[3].ssb, 1);
  EXPECT_EQ(t.points[3].cw, 3);
  EXPECT_EQ(t.points[3].ssb, 2);
  EXPECT_EQ(t.multipliers[3].all, 2);
  EXPECT_EQ(t.areaMultipliers[3].cw, 1);
  EXPECT_EQ(t.countryMultipliers[3].cw, 1);
  // The 40 m dupe counts only as a dupe, whatever marks and points it carries.
  EXPECT_EQ(t.dupes[4].all, 1);
  EXPECT_EQ(t.dupes[4].cw, 1);
  EXPECT_EQ(t.multipliers[4].all, 0);
  // Another mode digit counts under all modes only.
  EXPECT_EQ(t.validQsos[4].all, 1);
  EXPECT_EQ(t.validQsos[4].cw + t.validQsos[4].ssb, 0);
  EXPECT_EQ(t.points[4].all, 5);
  EXPECT_EQ(t.totalValidQsos.all, 3);
  EXPECT_EQ(t.totalPoints.all, 10);
  EXPECT_EQ(t.totalDupes.all, 1);
  // Equal to the plain points, as no QTC was counted.
  EXPECT_EQ(t.pointsWithQtcs, 10);
  ASSERT_EQ(log.multipliers.area[3].size(), 1u);
  EXPECT_EQ(log.multipliers.area[3][0], "ON");
  ASSERT_EQ(log.multipliers.country[3].size(), 1u);
  EXPECT_EQ(log.multipliers.country[3][0], "001");
  EXPECT_EQ(log.qsoTable.size(), 4u);
}

TEST(QsoAccounting, HomeEntrantsCountOnlyCountries) {
  LoadedLog log = Log(19, 54);
  Account(log, {.exchange = "ON", .area = 'M', .countryMark = 'M'});
  FinishTotals(log);
  // Type 19 has no area source: the mark counts, but no text is listed.
  EXPECT_EQ(log.totals.areaMultipliers[3].all, 1);
  EXPECT_TRUE(log.multipliers.area[3].empty());
  EXPECT_EQ(log.multipliers.areaCount[3], 0);
  EXPECT_EQ(log.multipliers.countryCount[3], 1);
}

TEST(QsoAccounting, WaeWeighsCountryMarksByBand) {
  struct Case {
    char band;
    int weight;
  };
  // The weight goes into the totals alone. The list of countries and its count still grow by one
  // per mark: on band 5 one marked record gives 4 multipliers but a single entry.
  for (Case c : {Case{'1', 2}, Case{'2', 2}, Case{'3', 2}, Case{'4', 3}, Case{'5', 4}, Case{'6', 1}}) {
    LoadedLog log = Log(9);
    log.flags.set(ContestKind::WAE);
    Account(log, {.band = c.band, .countryMark = 'M'});
    int band = c.band - '0';
    EXPECT_EQ(log.totals.multipliers[band].all, c.weight) << c.band;
    EXPECT_EQ(log.totals.countryMultipliers[band].cw, c.weight) << c.band;
    EXPECT_EQ(log.multipliers.country[band].size(), 1u) << c.band;
    EXPECT_EQ(log.multipliers.countryCount[band], 1) << c.band;
  }
}

TEST(QsoAccounting, WpxCountryMarkIsAPrefix) {
  LoadedLog log = Log(6);
  // Under type 6 a mark in either column counts as an area multiplier, and the exchange text is
  // the prefix. The prefixes share one list over the bands, padded to five characters, and the
  // area list of the band stays empty.
  Account(log, {.band = '2', .exchange = "QA4", .countryMark = 'M'});
  Account(log, {.band = '3', .exchange = "QB1", .area = 'M'});
  EXPECT_EQ(log.totals.areaMultipliers[2].all, 1);
  EXPECT_EQ(log.totals.countryMultipliers[2].all, 0);
  EXPECT_EQ(log.multipliers.areaCount[2], 1);
  EXPECT_EQ(log.multipliers.areaCount[3], 1);
  ASSERT_EQ(log.multipliers.prefixes.size(), 2u);
  EXPECT_EQ(log.multipliers.prefixes[0], "QA4  ");
  EXPECT_TRUE(log.multipliers.area[2].empty());
}

TEST(QsoAccounting, FieldDayWithoutMultipliers) {
  LoadedLog log = Log(7);
  log.flags.fieldDayMultipliers = 0;
  // Log has already chosen the sources with the flag on, so they must be chosen again after it is
  // cleared.
  ChooseMultiplierSources(log);
  Account(log, {.band = '1', .countryMark = 'M', .points = "02"});
  Account(log, {.band = '6', .points = "02"});
  Account(log, {.band = '3', .points = "02"});
  FinishTotals(log);
  // Points double on bands 1 and 6, so 02 becomes 4, while band 3 keeps its 2. The country mark
  // counts for nothing, yet the total of multipliers ends at 1 and not 0.
  EXPECT_EQ(log.totals.points[1].all, 4);
  EXPECT_EQ(log.totals.points[6].all, 4);
  EXPECT_EQ(log.totals.points[3].all, 2);
  EXPECT_EQ(log.totals.multipliers[1].all, 0);
  EXPECT_EQ(log.totals.totalMultipliers.all, 1);
}

TEST(QsoAccounting, BccBonus) {
  LoadedLog log = Log(11);
  log.flags.set(ContestKind::BCC);
  Account(log, {.band = '4', .serial = "BCC1"});
  Account(log, {.band = '4', .call = "QQ0QQQ", .serial = "BCC"});
  Account(log, {.band = '4', .call = "QQ0QQQ", .serial = "BCC", .dupe = 'D'});
  Account(log, {.band = '4', .serial = "0012"});
  // The bonus is summed per band over the four records; just the sum is checked, not the share of
  // each record.
  EXPECT_EQ(log.totals.bccBonus[4], 11);
}

TEST(QsoAccounting, NavalSocietyCountsMembersOnce) {
  LoadedLog log = Log(11);
  log.flags.set(ContestKind::INORC);
  // The 05 in the record is not what gets counted: band 3 ends at 10. On band 4 a member and a
  // station with a plain number make 11, which fits 10 for the one and 1 for the other. Area marks
  // are ignored here, and QSOs go under all modes without a CW or SSB share.
  Account(log, {.band = '3', .call = "QA1AA", .serial = "IN12", .area = 'M', .points = "05"});
  Account(log, {.band = '4', .call = "QA1AA", .serial = "IN12"});
  Account(log, {.band = '4', .call = "QB2BB", .serial = "0599"});
  Account(log, {.band = '4', .call = "QC3CC", .serial = "MF7", .dupe = 'D'});
  FinishTotals(log);
  EXPECT_EQ(log.naval.distinctCallCount, 2);  // QA1AA once, and the dupe QC3CC
  EXPECT_EQ(log.totals.points[3].all, 10);
  EXPECT_EQ(log.totals.points[4].all, 11);
  EXPECT_EQ(log.totals.validQsos[4].all, 2);
  EXPECT_EQ(log.totals.validQsos[4].cw, 0);
  EXPECT_EQ(log.totals.dupes[4].all, 1);
  EXPECT_EQ(log.totals.areaMultipliers[3].all, 0);
}

CheckerCountryTables Countries() {
  CheckerCountryTables c;
  // Slot 0 stays empty because the country numbers in the records start at 001; count leaves that
  // slot out, so it is 2 for a vector of three.
  c.countryTable.entries = {"", refdata::PackCountryEntry("Zoneland", "14", "28", "EU", "50.0", "-10.0", "QA"),
                            refdata::PackCountryEntry("Farland", "04", "07", "NA", "40.0", "80.0", "QB")};
  c.countryTable.count = 2;
  return c;
}

TEST(QsoAccounting, ClubMarathon) {
  CheckerCountryTables countries = Countries();
  LoadedLog log = Log(9);
  log.flags.set(ContestKind::FOC_MARATHON);
  // Five of the eight records are taken. Band 4 gets three: QA1AA once and Q4XYZ twice, and both
  // Q4XYZ contacts count as club station QSOs. The last record is taken although its country 999
  // lies beyond the table; it adds no continent.
  Account(log, {.band = '3', .call = "QA1AA", .serial = "0123", .country = "001"}, countries);
  Account(log, {.band = '4', .call = "QA1AA", .serial = "0123", .country = "001"}, countries);
  Account(log, {.band = '4', .call = "Q4XYZ", .serial = "0001", .country = "002"}, countries);
  Account(log, {.band = '4', .call = "Q4XYZ", .serial = "0001", .country = "002"}, countries);
  Account(log, {.band = '5', .call = "QC1CC", .serial = "A123", .country = "002"}, countries);
  Account(log, {.band = '5', .call = "QC1CC", .serial = "0000", .country = "002"}, countries);
  Account(log, {.band = '5', .call = "QC1CC", .serial = "0005", .country = "999", .dupe = 'D'}, countries);
  Account(log, {.band = '5', .call = "QD1DD", .serial = "0005", .country = "999"}, countries);
  EXPECT_EQ(log.qsoCount, 5);  // the letter serial, the zero serial and the dupe are not taken
  EXPECT_EQ(log.foc.focBandQsos[4], 3);
  EXPECT_EQ(log.foc.clubStationQsos, 2);
  EXPECT_TRUE(log.foc.focCountriesWorked[1]);
  EXPECT_TRUE(log.foc.focCountriesWorked[2]);
  ASSERT_EQ(log.foc.memberBandList.size(), 3u);
  // The two 1s behind the padded call mark the two bands on which this member was worked; a second
  // band extends the entry instead of adding another.
  EXPECT_EQ(log.foc.memberBandList[0], "QA1AA         11  ");
  // Continents are appended in the order first worked, each as its two letters and an X. A second
  // contact with the same one adds nothing.
  EXPECT_EQ(log.foc.continentsWorked, "EUXNAX");
}

TEST(QsoAccounting, CallsToEditAndBadBands) {
  LoadedLog log = Log(19, 54);
  // A question mark in the call does not keep the record out; it is taken and reported for
  // editing. AccountRecord is called directly because the Account helper would fail on the bad
  // band below.
  RecordOutcome edit = AccountRecord(log, kNoCountries, Record(log, {.call = "QA4X?Z"}));
  EXPECT_TRUE(edit.taken);
  EXPECT_TRUE(edit.editCall);
  RecordOutcome bad = AccountRecord(log, kNoCountries, Record(log, {.band = '7'}));
  EXPECT_TRUE(bad.invalidBand);
}

TEST(QsoAccounting, TheTableHoldsTwentyThousand) {
  LoadedLog log = Log(19, 54);
  std::string rec = Record(log, {});
  // The same record is counted as valid over and over, since a dupe is recognised by its mark and
  // not by comparing calls. The record after the last free place changes neither the count nor the
  // totals.
  for (int i = 0; i < kMaxQsos; ++i) AccountRecord(log, kNoCountries, rec);
  RecordOutcome over = AccountRecord(log, kNoCountries, rec);
  EXPECT_FALSE(over.taken);
  EXPECT_EQ(log.qsoCount, kMaxQsos);
  EXPECT_EQ(log.totals.validQsos[3].all, kMaxQsos);
}

TEST(QsoAccounting, QtcLinesByFrequency) {
  CheckerTotals t;
  // The first number after the colon is the frequency in kHz: 14025 goes to band 3, 7010 to band 4
  // and 28500 to band 1. 1500 lies in no band, so it raises none of the checked counts.
  CountQtcLines("QTC: 14025 CW 0101 1200\r\nQTC:  7010\r\nQTC:  1500\r\nQTC: 28500\r\n", t);
  EXPECT_TRUE(t.hasQtcLines);
  EXPECT_EQ(t.qtcs[3], 1);
  EXPECT_EQ(t.qtcs[4], 1);
  EXPECT_EQ(t.qtcs[1], 1);
  EXPECT_EQ(t.qtcs[6], 0);
  // The lower limits belong to the band: 1800 is band 6, and 1799 gives 0, meaning none.
  EXPECT_EQ(QtcBand(1800), 6);
  EXPECT_EQ(QtcBand(1799), 0);
  EXPECT_EQ(QtcBand(3500), 5);
  EXPECT_EQ(QtcBand(28000), 1);
}

TEST(QsoAccounting, QtcsJoinThePoints) {
  LoadedLog log = Log(9);
  Account(log, {.points = "03"});
  CountQtcLines("QTC: 14025\r\nQTC: 14026\r\n", log.totals);
  FinishTotals(log);
  EXPECT_EQ(log.totals.totalQtcs, 2);
  // Each QTC is worth one point: 3 + 2 = 5. The lines have to be counted before FinishTotals,
  // which forms this sum.
  EXPECT_EQ(log.totals.pointsWithQtcs, 5);
}

}  // namespace
}  // namespace checker
