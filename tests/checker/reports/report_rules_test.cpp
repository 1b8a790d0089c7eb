// The rules of the reports that the golden files do not show one by one:
// page fills, frequency and year rules, the export items, hour groups and the
// print file's pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/loader/contest_reader.h"
#include "checker/reports/dupe_sheets.h"
#include "checker/reports/log_export.h"
#include "checker/reports/multiplier_summary.h"
#include "checker/reports/print_file.h"
#include "checker/reports/qso_values.h"
#include "checker/reports/rate_analysis.h"
#include "contest/contest_file.h"

namespace checker {
namespace {

LoadedLog ShortLog(int contestType) {
  LoadedLog log;
  log.layout = LayoutForFirstLine(std::string(kShortRecordLength, ' '));
  log.recordLength = kShortRecordLength;
  log.header.contestType = contestType;
  log.header.stationCall = "ZQ1AB";
  log.header.stationMode = "CW";
  return log;
}

struct Qso {
  std::string mode = "0";
  std::string band = "3";
  std::string call = "DL1ABC";
  std::string date = "150324";
  std::string time = "120000";
  std::string rstSent = "599";
  std::string rstReceived = "599";
  std::string serial = "0001";
  std::string exchange = "ON";
  int offset = 0;
  std::string dupe = " ";
  std::string areaMark = " ";
  std::string countryMark = " ";
  int number = 1;
  std::string points = "03";
};

std::string Record(const Qso& q) {
  using namespace contest::qso;
  std::string r = contest::BlankRecord();
  contest::put(r, kModeDigit, q.mode);
  contest::put(r, kBandDigit, q.band);
  contest::put(r, kCallsign, q.call);
  contest::put(r, kQsoDate, q.date);
  contest::put(r, kQsoTime, q.time);
  contest::put(r, kRstSent, q.rstSent);
  contest::put(r, kRstReceived, q.rstReceived);
  contest::put(r, kSerialReceived, q.serial);
  contest::put(r, kExchangeReceived, q.exchange);
  contest::PutFrequencyCode(r, q.offset);
  contest::put(r, kCountryIndex, "001");
  contest::put(r, kDupeMark, q.dupe);
  contest::put(r, kProvinceMultMark, q.areaMark);
  contest::put(r, kCountryMultMark, q.countryMark);
  contest::put(r, kQsoNumber, contest::FormatQsoNumber(q.number));
  contest::put(r, kQsoPoints, q.points);
  return r;
}

std::string ExportOf(const LoadedLog& log, const std::vector<std::string>& records, ExportFormat format,
                     std::vector<std::string>* notices = nullptr, ExportSettings s = {}) {
  ContestFileReader reader(records, log.recordLength);
  s.format = format;
  CabrilloAnswers answers;
  return ComposeExport(log, answers, s, " V14.22", reader,
                       [&](std::string_view m) { if (notices) notices->push_back(std::string(m)); });
}

// The QSO lines of an ADIF export: its two item lines per record.
std::vector<std::string> AdifQsoLines(const std::string& adi) {
  std::vector<std::string> lines;
  size_t at = adi.find("<EOH>\r\n\r\n");
  at = at == std::string::npos ? 0 : at + 9;
  while (at < adi.size()) {
    size_t end = adi.find("\r\n", at);
    std::string line = adi.substr(at, end - at);
    if (!line.empty() && line != "<EOR>") lines.push_back(line);
    at = end + 2;
  }
  return lines;
}

TEST(DupeSheetPage, CellsFillColumnByColumn) {
  struct Case {
    int cells;
    int columns;
    std::vector<std::string> rows;
  } cases[] = {
      {7, 4, {"a1a2a3a4", "b1b2b3" + std::string(15, ' ')}},
      {5, 4, {"a1a2a3a4", "b1" + std::string(45, ' ')}},
      {4, 4, {"a1a2a3a4"}},
      {6, 3, {"a1a2a3", "b1b2b3"}},
  };
  for (const Case& c : cases) {
    // Cell i is named by its expected place: letter = row, digit = column.
    std::vector<std::string> cells(static_cast<size_t>(c.cells));
    int rows = static_cast<int>(c.rows.size());
    int k = c.cells % c.columns;
    int index = 0;
    for (int col = 1; col <= c.columns; ++col) {
      int inColumn = (k == 0 || col <= k) ? rows : rows - 1;
      for (int row = 1; row <= inColumn; ++row) {
        cells[static_cast<size_t>(index++)] = std::string(1, static_cast<char>('a' + row - 1)) + std::to_string(col);
      }
    }
    std::string out;
    AppendDupeSheetRows(cells, c.columns, out);
    std::string expected;
    for (const std::string& r : c.rows) expected += r + "\r\n";
    EXPECT_EQ(out, expected) << c.cells << " cells in " << c.columns << " columns";
  }
}

TEST(DupeSheets, PagesOf66LinesNumberedAfreshPerBand) {
  LoadedLog log = ShortLog(20);
  std::vector<std::string> records;
  for (int i = 1; i <= 201; ++i) records.push_back(Record({.call = "QA" + std::to_string(i), .number = i}));
  records.push_back(Record({.band = "4", .call = "QB1", .number = 202}));
  std::vector<std::pair<int, int>> pages;
  std::string text = ComposeDupeSheets(log, records, true, [&](int b, int p) { pages.push_back({b, p}); });
  EXPECT_EQ(pages, (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}, {4, 1}}));
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 3u * kDupeSheetPageLines);
  // The QSO number keys of a ZQA log: 0042 prints as " 042".
  EXPECT_NE(text.find(" 042  QA42 "), std::string::npos);
  EXPECT_NE(text.find("ZQ1AB  Sorted Checklist for  40 Metres    * = Dupe    Page 1 \r\n"), std::string::npos);
}

TEST(QsoValues, FrequencyFromTheCodeWithinTheLoggersCaps) {
  LoadedLog log = ShortLog(20);
  struct Case {
    std::string band;
    int offset;
    std::string mhz;
  } cases[] = {
      {"1", 25, "28.025"}, {"6", 0, "1.800"}, {"3", 349, "14.349"}, {"1", 1700, "29.700"},
      // An offset beyond the band's top exports the band edge.
      {"1", 1800, "28.000"}, {"1", 2700, "28.000"}, {"3", 400, "14.000"}, {"2", 451, "21.000"},
  };
  for (const Case& c : cases) {
    std::string r = Record({.band = c.band, .offset = c.offset});
    EXPECT_EQ(MegahertzText(FrequencyKhz(log.layout, r)), c.mhz) << c.band << " " << c.offset;
  }
}

TEST(QsoValues, MonthNamesAreBounded) {
  EXPECT_EQ(MonthName(1), "Jan");
  EXPECT_EQ(MonthName(12), "Dec");
  EXPECT_EQ(MonthName(0), "???");
  EXPECT_EQ(MonthName(13), "???");
  EXPECT_EQ(MonthName(99), "???");
}

TEST(AdifExport, ItemsOfOneRecord) {
  struct Case {
    const char* what;
    int type;
    Qso qso;
    std::string line;  // the expected A or B line (by its start)
  } cases[] = {
      {"SSB report 59 takes two blanks", 20, {.mode = "1", .rstSent = "59"}, "<Call:6>DL1ABC       <Mode:3>SSB  "
                                                                            "<Band:3>20M  <Freq:6>14.000 "
                                                                            "<RST_Sent:2>59  <RST_Rcvd:3>599 "},
      {"years 90 and later are 19xx", 20, {.date = "150399"}, "<QSO_Date:8>19990315 "},
      {"year 89 is 2089", 20, {.date = "150389"}, "<QSO_Date:8>20890315 "},
      {"a serial typed short loses its blanks", 20, {.serial = "12"},
       "<QSO_Date:8>20240315 <Time_On:4>1200 <SRX:2>12   <RX_Exch:2>ON  <STX:3>001  "},
      {"no serial: the exchange once, from its own columns", 19, {.serial = "0000", .exchange = "ON", .offset = 25},
       "<QSO_Date:8>20240315 <Time_On:4>1200 <RX_Exch:2>ON                 <STX:3>001  "},
      {"QSO numbers from 10000 on as numbers", 20, {.number = 10123},
       "<QSO_Date:8>20240315 <Time_On:4>1200 <SRX:3>001  <RX_Exch:2>ON  <STX:5>10123"},
      {"a letter as mode digit exports CW", 20, {.mode = "X"}, "<Call:6>DL1ABC       <Mode:2>CW   "},
  };
  for (const Case& c : cases) {
    LoadedLog log = ShortLog(c.type);
    std::vector<std::string> lines = AdifQsoLines(ExportOf(log, {Record(c.qso)}, ExportFormat::Adif));
    ASSERT_EQ(lines.size(), 2u) << c.what;
    const std::string& line = c.line.starts_with("<Call") ? lines[0] : lines[1];
    EXPECT_EQ(line.substr(0, c.line.size()), c.line) << c.what;
  }
}

TEST(AdifExport, LengthPrefixCountsTheAsciiWritten) {
  LoadedLog log = ShortLog(20);
  // 0x8E is A with diaeresis in code page 437; 0x92 the AE ligature.
  std::string adi = ExportOf(log, {Record({.call = "QA\x8E\x92"})}, ExportFormat::Adif);
  EXPECT_NE(adi.find("<Call:5>QAAAE "), std::string::npos) << adi;
  EXPECT_EQ(ToAscii("A\x01\xFF", 437), "A??");
}

TEST(AdifExport, InvalidModeOrBandIsToldAndSkipped) {
  LoadedLog log = ShortLog(20);
  std::vector<std::string> notices;
  std::string adi = ExportOf(log,
                             {Record({.call = "QA1A"}), Record({.mode = "5", .call = "QA2B"}),
                              Record({.band = "0", .call = "QA3C"}), Record({.call = "QA4D"})},
                             ExportFormat::Adif, &notices);
  EXPECT_EQ(notices, (std::vector<std::string>{"Invalid Mode - QSO 2", "Invalid Band - QSO 3"}));
  EXPECT_NE(adi.find("QA1A"), std::string::npos);
  EXPECT_EQ(adi.find("QA2B"), std::string::npos);
  EXPECT_EQ(adi.find("QA3C"), std::string::npos);
  EXPECT_NE(adi.find("QA4D"), std::string::npos);
}

TEST(AdifExport, ContestIdentifierRules) {
  CabrilloAnswers answers;
  answers.cabrilloContestName = "MY-CONTEST";
  LoadedLog cqww = ShortLog(2);
  EXPECT_EQ(AdifContestId(cqww, answers), "CQ-WW-CW");
  LoadedLog other = ShortLog(9);
  EXPECT_EQ(AdifContestId(other, answers), "MY-CONTEST");
  EXPECT_EQ(AdifContestId(other, CabrilloAnswers{}), "");
  LoadedLog home = ShortLog(19);
  home.header.ownExchange = "ON";
  EXPECT_EQ(AdifOwnExchangeItem(home), "<ZQA_Province:2:C>ON");
}

TEST(TextExport, QuotedValuesAndTheirEnd) {
  LoadedLog log = ShortLog(19);
  ExportSettings s;
  s.seconds = true;
  std::string text = ExportOf(log, {Record({.call = "QA\"1"})}, ExportFormat::Text, nullptr, s);
  EXPECT_EQ(text, "\"CW\"#\"20\"#\"14.000\"#\"QA\"\"1\"#\"2024\"#\"03\"#\"15\"#\"120000\"#\"599\"#\"599\"#\"001\"#"
                  "\"001\"#\"ON\"\r\n");
  LoadedLog fieldDay = ShortLog(7);
  std::string line = ExportOf(fieldDay, {Record({})}, ExportFormat::Text);
  EXPECT_TRUE(line.ends_with("\"599\"#\"599\"#\"001\"#\"001\"#\r\n")) << line;
}

TEST(RateAnalysis, HourGroups) {
  struct Case {
    const char* what;
    std::vector<Qso> qsos;
    std::vector<HourGroup> groups;
  } cases[] = {
      {"a dupe is skipped",
       {{.time = "095900"}, {.time = "100000"}, {.time = "100100"}, {.time = "100200", .dupe = "D"}},
       {{"09", 1, 0, 3}, {"10", 2, 0, 6}}},
      {"the first QSO counts even as a dupe", {{.time = "120000", .dupe = "D"}, {.time = "120500", .dupe = "D"}},
       {{"12", 1, 0, 3}}},
      {"midnight and back", {{.time = "235000"}, {.time = "000500"}, {.time = "231000"}},
       {{"23", 1, 0, 3}, {"00", 1, 0, 3}, {"23", 1, 0, 3}}},
      {"marks count as multipliers", {{.time = "120000", .areaMark = "M", .countryMark = "M", .points = "05"}},
       {{"12", 1, 2, 5}}},
  };
  for (const Case& c : cases) {
    LoadedLog log = ShortLog(20);
    for (const Qso& q : c.qsos) log.qsoTable.push_back(Record(q));
    EXPECT_EQ(GroupByHour(log), c.groups) << c.what;
  }
  EXPECT_EQ(ComposeRateAnalysis({}), "");
  EXPECT_EQ(RateFileRow({"09", 1, 2, 345}), "09:00 - 09:59      1       2    345     ");
}

TEST(PrintFile, PagesSubtotalsAndTotals) {
  LoadedLog log = ShortLog(19);
  CheckerCountryTables countries;
  std::vector<std::string> records;
  for (int i = 1; i <= 38; ++i) records.push_back(Record({.call = "QA" + std::to_string(i), .number = i}));
  for (int i = 39; i <= 41; ++i) records.push_back(Record({.call = "QB1", .dupe = "D", .number = i}));
  log.totals.recordsCounted = 41;
  std::string text = ComposePrintFile(log, countries, {}, records);
  // Two pages: the title lines give 2 as the page total, the second page
  // starts with a form feed after the first page's subtotal (40 x 3 - 2 dupes).
  EXPECT_NE(text.find("Page 1  of 2"), std::string::npos);
  size_t second = text.find("\f\r\n");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(text.find("Page 2  of 2", second), std::string::npos);
  std::string subtotal = std::string(62, ' ') + "0  114\r\n";
  EXPECT_NE(text.find("\r\n\r\n" + subtotal + "\f\r\n"), std::string::npos) << text;
  // The last page's subtotal even without points, then the grand total.
  EXPECT_TRUE(text.ends_with("\r\n\r\n" + std::string(62, ' ') + "0    0\r\n\r\n" + subtotal)) << text;
  // A dupe shows no points and "Dupe".
  EXPECT_NE(text.find("QB1          599      599ON              0 Dupe\r\n"), std::string::npos);
}

TEST(PrintFile, MonthOutsideTheYearPrintsAsUnknown) {
  LoadedLog log = ShortLog(19);
  CheckerCountryTables countries;
  std::string line = PrintQsoLine(log, countries, {}, Record({.date = "151524"}));
  EXPECT_TRUE(line.starts_with(std::string("15-") + "???" + "-24  1200   14  CW  DL1ABC")) << line;
}

}  // namespace
}  // namespace checker
