#include "checker/cabrillo/cabrillo_qso_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "checker/loader/contest_loader.h"

namespace checker {
namespace {

// A text of `length` blanks that fields are written into by 1-based column.
struct Columns {
  explicit Columns(int length) : text(static_cast<size_t>(length), ' ') {}
  Columns& at(int col, std::string_view t) {
    text.replace(static_cast<size_t>(col - 1), t.size(), t);
    return *this;
  }
  std::string text;
};

Columns Expected() { return Columns(kCabrilloQsoWidth); }

LoadedLog Log(int type, int recordLength = 64) {
  LoadedLog log;
  log.layout = LayoutForFirstLine(std::string(static_cast<size_t>(recordLength), ' '));
  log.recordLength = log.layout.recordLength;
  log.header.contestType = type;
  log.header.stationMode = "CW";
  AdjustLayoutToType(log);
  return log;
}

std::string FrequencyChars(int khzAboveEdge) {
  return {static_cast<char>(40 + khzAboveEdge / 200), static_cast<char>(40 + khzAboveEdge % 200)};
}

// A record with the mode, band, call, date, time and reports that every case
// shares; the rest is set per case by column.
Columns Record(const LoadedLog& log, char band = '3', char mode = '0') {
  Columns r(log.recordLength);
  r.at(1, std::string(1, mode)).at(2, std::string(1, band)).at(3, "QB2ABC").at(15, "150324").at(21, "123456");
  r.at(27, "599599");
  return r;
}

CabrilloAnswers Answers() {
  CabrilloAnswers a;
  a.cabrilloCallsign = "QA1OWN";
  a.logSerialSent = "Y";
  a.logSerialReceived = "Y";
  return a;
}

// The columns every line of the cases below starts with.
Columns Common(std::string_view frequency = "14000", std::string_view mode = "CW") {
  Columns e = Expected();
  e.at(1, "QSO: ").at(6, frequency).at(12, mode).at(15, "2024-03-15").at(26, "1234").at(31, "QA1OWN");
  return e;
}

std::string Line(const LoadedLog& log, const CabrilloAnswers& a, CabrilloRunState& run, const Columns& record) {
  ++run.recordCount;
  return BuildCabrilloQsoLine(log, a, run, record.text);
}

TEST(CabrilloQsoLine, HomeEntrantLineOfThisEdition) {
  LoadedLog log = Log(19, 54);
  CabrilloAnswers a = Answers();
  a.fixedExchangeSent = "AN";
  Columns r = Record(log, '5');
  r.at(33, "0005").at(37, "BR").at(47, "0007");
  std::string freq = FrequencyChars(25);
  r.at(40, freq.substr(0, 1)).at(52, freq.substr(1, 1));
  CabrilloRunState run;
  std::string line = Line(log, a, run, r);
  EXPECT_EQ(line, Common(" 3525")
                      .at(45, "599")
                      .at(49, " 007")
                      .at(54, "AN")
                      .at(61, "QB2ABC")
                      .at(75, "599")
                      .at(79, " 005")
                      .at(84, "BR")
                      .text);
  EXPECT_TRUE(line.starts_with("QSO:  3525 CW "));
}

TEST(CabrilloQsoLine, DxEntrantSendsNoProvince) {
  LoadedLog log = Log(20, 54);
  CabrilloAnswers a = Answers();
  Columns r = Record(log, '3', '1');
  r.at(33, "0123").at(37, "ON").at(47, "0042");
  CabrilloRunState run;
  EXPECT_EQ(Line(log, a, run, r), Common("14000", "PH")
                                      .at(45, "599")
                                      .at(49, " 042")
                                      .at(54, "--")
                                      .at(61, "QB2ABC")
                                      .at(75, "599")
                                      .at(79, " 123")
                                      .at(84, "ON")
                                      .text);
}

TEST(CabrilloQsoLine, NumbersFromTenThousandAreWrittenInFullAndKeepTheirGaps) {
  LoadedLog log = Log(19, 54);
  CabrilloAnswers a = Answers();
  a.fixedExchangeSent = "AN";
  Columns r = Record(log);
  r.at(33, "B001").at(37, "BR").at(47, "A123");
  CabrilloRunState run;
  std::string line = Line(log, a, run, r);
  EXPECT_EQ(line, Common()
                      .at(45, "599")
                      .at(49, "10123")
                      .at(55, "AN")
                      .at(62, "QB2ABC")
                      .at(76, "599")
                      .at(80, "11001")
                      .at(86, "BR")
                      .text);
  EXPECT_EQ(line.size(), 95u);
}

TEST(CabrilloQsoLine, SerialsNotLoggedShowDashes) {
  LoadedLog log = Log(19, 54);
  CabrilloAnswers a = Answers();
  a.logSerialSent = "N";
  a.logSerialReceived = "N";
  Columns r = Record(log);
  r.at(33, "0005").at(47, "0007");
  CabrilloRunState run;
  std::string line = Line(log, a, run, r);
  EXPECT_EQ(line.substr(48, 4), " ---");
  EXPECT_EQ(line.substr(78, 4), " ---");
  EXPECT_EQ(line.substr(83, 6), "--    ");
}

// One line per family of contest kinds, in the other editions' layout.
struct FamilyCase {
  std::string name{};
  int type = 0;
  std::vector<ContestKind> kinds{};
  std::vector<std::pair<int, std::string>> record{};  // column, text
  std::vector<std::pair<int, std::string>> line{};    // beyond the common columns
  int layout = 0;
  int wpxVariant = 0;
  std::string ownExchange{};
  std::string fixed{};
  std::string extraExchange{};
  std::string naqpState{};
  std::string ownPower{};
  std::string ownLocation{};
  std::string age{};
};

void PrepareCase(const FamilyCase& c, LoadedLog& log, CabrilloAnswers& a) {
  log = Log(c.type);
  for (ContestKind k : c.kinds) log.flags.set(k);
  log.flags.wpxVariant = c.wpxVariant;
  log.header.ownExchange = c.ownExchange;
  log.header.extraExchange = c.extraExchange;
  a = Answers();
  a.exchangeLayout = c.layout;
  a.fixedExchangeSent = c.fixed;
  a.naqpState = c.naqpState;
  a.ownPower = c.ownPower;
  a.ownLocation = c.ownLocation;
  a.age = c.age;
}

TEST(CabrilloQsoLine, OneLinePerContestFamily) {
  const std::vector<FamilyCase> cases = {
      {.name = "ARRL DX, W/VE side",
       .type = 0,
       .kinds = {},
       .record = {{37, "100"}},
       .line = {{45, "599"}, {49, "NY"}, {56, "QB2ABC"}, {70, "599"}, {74, "100"}},
       .ownExchange = "NY"},
      {.name = "CQ WW",
       .type = 2,
       .kinds = {},
       .record = {{37, "05"}},
       .line = {{45, "599"}, {49, "14"}, {56, "QB2ABC"}, {70, "599"}, {74, "05"}},
       .ownExchange = "14"},
      {.name = "IARU HF, cut before the first blank",
       .type = 3,
       .kinds = {},
       .record = {{37, "27 XY"}},
       .line = {{45, "599"}, {49, "27"}, {56, "QB2ABC"}, {70, "599"}, {74, "27"}},
       .ownExchange = "27"},
      {.name = "ARRL Sweepstakes",
       .type = 4,
       .kinds = {ContestKind::ARRL_SS},
       .record = {{27, "0123 B 72 ENY"}, {47, "0042"}},
       .line = {{44, " 042"}, {49, "A 72 CT"}, {58, "QB2ABC"}, {71, " 123 B 72 ENY"}},
       .fixed = "A 72 CT"},
      {.name = "NAQP",
       .type = 10,
       .kinds = {ContestKind::NAQP},
       .record = {{33, "BOB"}, {44, "MA"}},
       .line = {{47, "HUGO"}, {58, "NJ"}, {62, "QB2ABC"}, {78, "BOB"}, {89, "MA"}},
       .fixed = "HUGO",
       .naqpState = "NJ"},
      {.name = "generic layout 4 with the SSA columns",
       .type = 4,
       .kinds = {ContestKind::SSA},
       .record = {{33, "0034"}, {37, "12  NN"}, {47, "0012"}},
       .line = {{45, "599"}, {49, " 012"}, {54, "SM5"}, {61, "QB2ABC"}, {75, "599"}, {79, " 034"}, {84, "12  NN"}},
       .layout = 4,
       .fixed = "SM5"},
      {.name = "FOC marathon",
       .type = 9,
       .kinds = {ContestKind::FOC_MARATHON},
       .record = {{33, "0567"}, {47, "0003"}},
       .line = {{45, "599"}, {49, "1234"}, {56, "QB2ABC"}, {70, "599"}, {74, " 567"}},
       .layout = 2,
       .fixed = "1234"},
      {.name = "All Asian: the age sent and received",
       .type = 6,
       .kinds = {},
       .record = {{33, "0035"}, {47, "0009"}},
       .line = {{45, "599"}, {51, "42"}, {56, "QB2ABC"}, {70, "599"}, {74, "  35"}},
       .wpxVariant = 3,
       .age = "42"},
      {.name = "CQ WPX",
       .type = 6,
       .kinds = {},
       .record = {{33, "0035"}, {47, "0009"}},
       .line = {{45, "599"}, {49, " 009"}, {56, "QB2ABC"}, {70, "599"}, {74, " 035"}},
       .wpxVariant = 1},
      {.name = "Sprint",
       .type = 12,
       .kinds = {},
       .record = {{27, "0012BOB MA"}, {47, "0007"}},
       .line = {{45, "007"}, {49, "HUGO NJ"}, {61, "QB2ABC"}, {74, " 012"}, {79, "BOB MA"}},
       .extraExchange = "HUGO NJ"},
      {.name = "Ten-Ten",
       .type = 11,
       .kinds = {ContestKind::TEN_TEN},
       .record = {{33, "BOB 5678 CA"}},
       .line = {{45, "ALEX 12345 NY"}, {66, "QB2ABC"}, {80, "599599BOB 5678 C"}},
       .fixed = "ALEX 12345 NY"},
      {.name = "low power",
       .type = 11,
       .kinds = {ContestKind::LOW_POWER},
       .record = {{33, "23 5W"}, {47, "0012"}},
       .line = {{45, "599"}, {49, " 012"}, {54, "10W"}, {61, "QB2ABC"}, {75, "599"}, {79, " 023"}, {84, "5W"}},
       .ownPower = "10W"},
      {.name = "grid squares",
       .type = 11,
       .kinds = {ContestKind::STEW_PERRY},
       .record = {{33, "EM12 1234"}, {47, "0012"}},
       .line = {{45, "599"}, {49, "FN42"}, {56, "QB2ABC"}, {70, "599"}, {74, "EM12"}},
       .ownLocation = "FN42"},
      {.name = "Commonwealth",
       .type = 15,
       .kinds = {},
       .record = {{33, "0003"}, {37, "HQ"}, {47, "0002"}},
       .line = {{45, "599"}, {49, " 002"}, {54, "--"}, {61, "QB2ABC"}, {75, "599"}, {79, " 003"}, {84, "HQ"}}},
  };
  for (const FamilyCase& c : cases) {
    LoadedLog log;
    CabrilloAnswers a;
    PrepareCase(c, log, a);
    Columns r = Record(log);
    for (const auto& [col, text] : c.record) r.at(col, text);
    Columns e = Common();
    for (const auto& [col, text] : c.line) e.at(col, text);
    CabrilloRunState run;
    EXPECT_EQ(Line(log, a, run, r), e.text) << c.name;
  }
}

TEST(CabrilloQsoLine, LzOpenSendsThePreviousSerialReceived) {
  LoadedLog log = Log(11);
  log.flags.set(ContestKind::LZ_OPEN);
  CabrilloAnswers a = Answers();
  CabrilloRunState run;
  Columns first = Record(log);
  first.at(33, "005010").at(47, "0001");
  Columns second = Record(log);
  second.at(33, "007005").at(47, "0002");
  EXPECT_EQ(Line(log, a, run, first),
            Common().at(44, "001").at(48, "000").at(56, "QB2ABC").at(69, "005").at(73, "010").text);
  EXPECT_EQ(Line(log, a, run, second),
            Common().at(44, "002").at(48, "005").at(56, "QB2ABC").at(69, "007").at(73, "005").text);
}

TEST(CabrilloQsoLine, RopocoSendsThePostcodeLastReceived) {
  LoadedLog log = Log(11);
  log.flags.set(ContestKind::ROPOCO);
  CabrilloAnswers a = Answers();
  CabrilloRunState run;
  run.postcodeInPlay = "AB12CD";
  Columns first = Record(log);
  first.at(33, "XY9 8ZZ");
  std::string line1 = Line(log, a, run, first);
  EXPECT_EQ(line1.substr(48, 6), "AB12CD");
  EXPECT_EQ(line1.substr(78, 6), "XY98ZZ");
  std::string line2 = Line(log, a, run, Record(log));
  EXPECT_EQ(line2.substr(48, 6), "XY98ZZ");
}

TEST(CabrilloQsoLine, ModeColumnAndShortRecords) {
  LoadedLog log = Log(19, 54);
  CabrilloAnswers a = Answers();
  CabrilloRunState run;
  // The FM and RTTY digits of other editions' logs keep the mode column filled.
  EXPECT_EQ(Line(log, a, run, Record(log, '3', '2')).substr(11, 2), "FM");
  EXPECT_EQ(Line(log, a, run, Record(log, '3', '3')).substr(11, 2), "RY");
  // A record cut short yields blanks where its fields are missing.
  std::string shortRecord = Record(log).text.substr(0, 20);
  ++run.recordCount;
  std::string line = BuildCabrilloQsoLine(log, a, run, shortRecord);
  EXPECT_EQ(line.size(), 95u);
  EXPECT_EQ(line.substr(14, 10), "2024-03-15");
  EXPECT_EQ(line.substr(25, 4), "    ");

  log.flags.set(ContestKind::CC_80M);
  a.modeItem = "DATA";
  EXPECT_EQ(Line(log, a, run, Record(log)).substr(11, 2), "RY");
}

TEST(CabrilloFrequency, BandEdgesOffsetsAndCaps) {
  struct Case {
    char band;
    int offset;  // -1: no stored frequency
    std::string expected;
  };
  const Case cases[] = {
      {'1', -1, "28000"}, {'1', 1700, "29700"}, {'1', 1701, "28000"}, {'1', 2700, "28000"}, {'2', 450, "21450"},
      {'2', 451, "21000"}, {'3', 350, "14350"}, {'4', 25, " 7025"},   {'4', 301, " 7000"},
      {'5', 500, " 4000"}, {'5', 501, " 3500"}, {'6', -1, " 1800"},   {'6', 200, " 2000"},
      {'6', 201, " 1800"}, {'7', 25, "    0"},  {'0', -1, "    0"},
  };
  LoadedLog log = Log(19, 54);
  for (const Case& c : cases) {
    Columns r(54);
    r.at(2, std::string(1, c.band));
    if (c.offset >= 0) {
      std::string code = FrequencyChars(c.offset);
      r.at(40, code.substr(0, 1)).at(52, code.substr(1, 1));
    }
    EXPECT_EQ(FormatCabrilloFrequency(log.layout, r.text), c.expected) << c.band << " " << c.offset;
  }
}

TEST(CabrilloFrequency, HighCharacterColumnFollowsTheContestType) {
  std::string code = FrequencyChars(250);
  LoadedLog own = Log(19, 54);
  Columns r(64);
  r.at(2, "1").at(40, code.substr(0, 1)).at(52, code.substr(1, 1));
  EXPECT_EQ(FormatCabrilloFrequency(own.layout, r.text), "28250");
  LoadedLog other = Log(4, 64);
  EXPECT_EQ(FormatCabrilloFrequency(other.layout, r.text), "28000");  // column 51 is blank
  r.at(51, code.substr(0, 1));
  EXPECT_EQ(FormatCabrilloFrequency(other.layout, r.text), "28250");
  // Only one of the two characters stored: no frequency.
  Columns lone(54);
  lone.at(2, "3").at(52, code.substr(1, 1));
  EXPECT_EQ(FormatCabrilloFrequency(own.layout, lone.text), "14000");
}

}  // namespace
}  // namespace checker
