// The checker reading contest files as this logger writes them: the file
// created by the logger's start-up, its station records rewritten by the
// station form, and QSO records composed by the logger's commit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/checker_files.h"
#include "checker/loader/contest_loader.h"
#include "checker/loader/record_layout.h"
#include "contest/contest_file.h"
#include "logger/log/qso_record_composer.h"
#include "tests/checker/checker_world.h"

namespace checker {
namespace {

using testing_support::CheckerWorld;

// One QSO as a test states it. Dupe, multiplier marks and points are given here and not worked out
// from the calls, so a test must keep them consistent with each other. Designated initializers
// have to follow the order of these fields.
struct Logged {
  char band = '3';
  std::string call = "";
  int country = 0;
  bool dupe = false;
  bool provinceMult = false;
  bool countryMult = false;
  int points = 2;
  std::string province = "";  // the province abbreviation the exchange becomes
  int provinceIndex = 0;
  int freqOffsetKhz = 0;
};

// Builds the whole file in the order the logger would: the new file's header, the station call and
// mode written into it, then one composed record per QSO. The number rises with each QSO, dupes
// included, starting from firstNumber.
std::string LoggerFile(int contestType, const std::string& call, const std::string& mode,
                       const std::vector<Logged>& qsos, int firstNumber = 1) {
  std::vector<std::string> lines;
  std::string bytes = contest::NewContestFileBytes(contestType);
  // Steps over whole stored records and keeps the first 54 characters, leaving out the bytes
  // behind them. The bound lets a single leftover byte at the end pass without becoming a record.
  for (size_t i = 0; i + 2 <= bytes.size(); i += contest::kRecordBytes) lines.push_back(bytes.substr(i, 54));
  // The second argument is the record number, which is one more than the index into lines.
  lines[1] = contest::RewriteStationRecord(lines[1], 2, call);
  lines[8] = contest::RewriteStationRecord(lines[8], 9, mode);
  std::string modeDigit = mode == "SSB" ? "1" : "0";
  int number = firstNumber;
  for (const Logged& q : qsos) {
    logger::QsoRecordInputs in;
    in.enteredCall = q.call;
    in.reportSent = mode == "SSB" ? "59" : "599";
    in.serialText = "0012";
    in.currentCountry = q.country;
    in.isDupe = q.dupe;
    in.newProvinceMult = q.provinceMult;
    in.newCountryMult = q.countryMult;
    in.points = q.points;
    in.freqOffsetKhz = q.freqOffsetKhz;
    // Index 0 stands for a QSO without a province, and the code character then keeps its default.
    if (q.provinceIndex > 0) in.provinceCodeChar = std::string(1, contest::ProvinceCodeChar(q.provinceIndex));
    logger::RecordContext ctx;
    ctx.modeText = mode;
    ctx.modeDigit = modeDigit;
    // The named string lives until ComposeQsoRecord has returned, so it does not matter whether
    // the context keeps a copy or a view of it.
    std::string band(1, q.band);
    ctx.bandDigit = band;
    ctx.qsoNumber = number++;
    ctx.utc = platform::DateTime{2024, 3, 9, 12, 30, 15};
    ctx.provinceAbbreviation = q.province;
    lines.push_back(logger::ComposeQsoRecord(in, ctx));
  }
  return CheckerWorld::Lines(lines);
}

// The file name must match the base name given to BuildCheckerFileSet, and state.files must be set
// before LoadContestFile, which takes just the state and has no other way to learn the name.
void Load(CheckerWorld& w, const std::string& bytes) {
  w.write("ZQA.ALL", bytes);
  w.state.files = BuildCheckerFileSet("ZQA");
  LoadContestFile(w.state);
}

TEST(LoggerWrittenLog, HomeEntrant) {
  CheckerWorld w;
  // Four QSOs are valid: two on band 3, one each on bands 4 and 6. Their points are 2 + 2 + 2 + 1
  // = 7, and the three country marks are two on band 3 and one on band 4. DL1ABC counts again on
  // band 4 because multipliers are kept per band.
  Load(w, LoggerFile(contest::ENTRANT_ON, "ZQ1AB", "CW",
                     {{.band = '3', .call = "DL1ABC", .country = 1, .countryMult = true, .freqOffsetKhz = 25},
                      {.band = '3', .call = "G4XYZ", .country = 2, .countryMult = true, .freqOffsetKhz = 230},
                      {.band = '3', .call = "DL1ABC", .country = 1, .dupe = true, .points = 0},
                      {.band = '4', .call = "DL1ABC", .country = 1, .countryMult = true},
                      {.band = '6', .call = "ZQ2CD", .country = 3, .points = 1}}));
  const LoadedLog& log = w.state.log;
  EXPECT_EQ(log.recordLength, 54);
  EXPECT_EQ(log.header.contestType, 19);
  EXPECT_EQ(log.header.fileVersionText, "V14.22");
  EXPECT_EQ(log.header.stationCall, "ZQ1AB");
  EXPECT_EQ(log.header.stationMode, "CW");
  EXPECT_TRUE(log.flags.twoLetterExchange);
  EXPECT_EQ(log.qsoCount, 5);
  EXPECT_EQ(log.totals.validQsos[3].cw, 2);
  EXPECT_EQ(log.totals.dupes[3].cw, 1);
  EXPECT_EQ(log.totals.totalValidQsos.cw, 4);
  EXPECT_EQ(log.totals.totalPoints.cw, 7);
  EXPECT_EQ(log.totals.totalCountryMultipliers.cw, 3);
  EXPECT_EQ(log.multipliers.country[3], (std::vector<std::string>{"001", "002"}));
  // The frequency code of this logger's records sits in columns 40 and 52.
  const std::string& second = log.qsoTable[1];
  // The offset of 230 kHz is split into the parts 1 and 30, and each is stored as the character
  // whose code is 40 plus the part, here 41 and 70.
  EXPECT_EQ(GetField(log.layout, second, QsoField::FrequencyHigh), std::string(1, static_cast<char>(40 + 1)));
  EXPECT_EQ(GetField(log.layout, second, QsoField::FrequencyLow), std::string(1, static_cast<char>(40 + 30)));
  EXPECT_EQ(QsoNumberOf(log.layout, log.qsoTable[4]), 5);
}

TEST(LoggerWrittenLog, DxEntrantWithProvincesAndQsoNumbersAboveTenThousand) {
  CheckerWorld w;
  // Numbering starts at 10122, so the four records get 10122 to 10125 and do not fit the
  // four-column number field as plain digits.
  Load(w, LoggerFile(contest::ENTRANT_DX, "DL1ABC", "SSB",
                     {{.band = '3', .call = "ZQ1AB", .country = 1, .provinceMult = true, .countryMult = true, .points = 3,
                       .province = "AB", .provinceIndex = 1},
                      {.band = '3', .call = "ZQ2CD", .country = 1, .provinceMult = true, .points = 3,
                       .province = "CD", .provinceIndex = 2},
                      {.band = '5', .call = "ZQ1AB", .country = 1, .provinceMult = true, .countryMult = true,
                       .points = 3, .province = "AB", .provinceIndex = 1},
                      {.band = '5', .call = "ZQ1AB", .country = 1, .dupe = true, .points = 0, .province = "AB",
                       .provinceIndex = 1}},
                     10122));
  const LoadedLog& log = w.state.log;
  EXPECT_EQ(log.header.contestType, 20);
  EXPECT_EQ(log.header.stationMode, "SSB");
  EXPECT_EQ(log.qsoCount, 4);
  EXPECT_EQ(log.totals.validQsos[3].ssb, 2);
  EXPECT_EQ(log.totals.dupes[5].ssb, 1);
  EXPECT_EQ(log.totals.areaMultipliers[3].ssb, 2);
  // Three province marks (AB and CD on band 3, AB again on band 5) and two country marks make 5.
  // The dupe adds neither a multiplier nor points, which leaves 3 × 3 = 9.
  EXPECT_EQ(log.totals.totalMultipliers.ssb, 5);
  EXPECT_EQ(log.totals.totalPoints.ssb, 9);
  EXPECT_EQ(log.multipliers.area[3], (std::vector<std::string>{"AB", "CD"}));
  EXPECT_EQ(log.multipliers.area[5], (std::vector<std::string>{"AB"}));
  // The letter stands for the leading 10 of 10123, so four columns are enough; QsoNumberOf turns
  // it back into the full number.
  EXPECT_EQ(GetField(log.layout, log.qsoTable[1], QsoField::QsoNumber), "A123");
  EXPECT_EQ(QsoNumberOf(log.layout, log.qsoTable[1]), 10123);
  EXPECT_EQ(QsoNumberOf(log.layout, log.qsoTable[3]), 10125);
}

}  // namespace
}  // namespace checker
