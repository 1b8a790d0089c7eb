#include "checker/loader/contest_loader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "checker/checker_files.h"
#include "checker/checker_text.h"
#include "console/program_end.h"
#include "platform/files.h"
#include "tests/checker/checker_world.h"

namespace checker {
namespace {

using testing_support::CheckerWorld;

std::string Fixture(const std::string& name) {
  return platform::ReadWholeFile(std::string(QMT_TEST_DATA) + "/checker/" + name).value_or("");
}

void UseContest(CheckerWorld& w, const std::string& name, const std::string& bytes) {
  w.write(name + ".ALL", bytes);
  w.state.files = BuildCheckerFileSet(name);
}

std::string Pad(std::string text, int length = 54) {
  text.resize(static_cast<size_t>(length), ' ');
  return text;
}

std::vector<std::string> HeaderLines(int type, int length = 54) {
  std::vector<std::string> h(12, Pad("", length - 1) + "^");
  h[0] = Pad(Pad(std::to_string(type), 4), length);
  return h;
}

// A QSO record of this logger: CW on band `band`, points 03, a country mark.
std::string Qso54(char band, const std::string& call) {
  RecordLayout layout = LayoutForFirstLine(std::string(54, ' '));
  std::string r(54, ' ');
  PutField(layout, r, QsoField::ModeDigit, "0");
  PutField(layout, r, QsoField::BandDigit, std::string(1, band));
  PutField(layout, r, QsoField::Call, call);
  PutField(layout, r, QsoField::Date, "150324");
  PutField(layout, r, QsoField::Time, "120000");
  PutField(layout, r, QsoField::CountryIndex, "002");
  PutField(layout, r, QsoField::CountryMark, "M");
  PutField(layout, r, QsoField::QsoNumber, "0001");
  PutField(layout, r, QsoField::Points, "03");
  return r;
}

int EndCode(CheckerWorld& w) {
  try {
    LoadContestFile(w.state);
  } catch (const console::ProgramEnd& end) {
    return end.exitCode;
  }
  ADD_FAILURE() << "the load did not end the program";
  return -1;
}

TEST(ContestLoader, HomeEntrantFileAsTheLoggerWritesIt) {
  CheckerWorld w;
  UseContest(w, "ZQA19", Fixture("ZQA19.ALL"));
  LoadContestFile(w.state);
  const LoadedLog& log = w.state.log;
  EXPECT_EQ(log.recordLength, 54);
  EXPECT_EQ(log.header.contestType, 19);
  EXPECT_EQ(log.header.fileVersionText, "V14.22");
  EXPECT_EQ(log.header.stationCall, "QA4XYZ");
  EXPECT_EQ(log.header.stationMode, "CW");
  EXPECT_EQ(log.header.ownExchange, "ON");
  EXPECT_TRUE(log.flags.twoLetterExchange);
  EXPECT_EQ(log.layout.col(QsoField::FrequencyHigh), 40);
  EXPECT_EQ(log.countryFileBase, "DXCC");
  EXPECT_EQ(log.qsoCount, 5);
  EXPECT_EQ(log.totals.validQsos[3].cw, 2);
  EXPECT_EQ(log.totals.validQsos[2].ssb, 1);
  EXPECT_EQ(log.totals.dupes[3].cw, 1);
  EXPECT_EQ(log.totals.totalValidQsos.all, 4);
  EXPECT_EQ(log.totals.totalPoints.all, 10);
  EXPECT_EQ(log.totals.totalCountryMultipliers.all, 4);
  EXPECT_EQ(log.totals.totalAreaMultipliers.all, 0);
  EXPECT_EQ(log.multipliers.country[3], (std::vector<std::string>{"002", "003"}));
  EXPECT_EQ(log.qsoTable[4].substr(2, 5), "QA5CC");
}

TEST(ContestLoader, DxEntrantFileCountsProvinces) {
  CheckerWorld w;
  UseContest(w, "ZQA20", Fixture("ZQA20.ALL"));
  LoadContestFile(w.state);
  const LoadedLog& log = w.state.log;
  EXPECT_EQ(log.header.contestType, 20);
  EXPECT_EQ(log.header.stationMode, "SSB");
  EXPECT_TRUE(log.flags.twoLetterExchange);
  EXPECT_EQ(log.countryFileBase, "ZQA");
  EXPECT_EQ(log.qsoCount, 5);
  EXPECT_EQ(log.totals.validQsos[3].ssb, 3);
  EXPECT_EQ(log.totals.validQsos[5].ssb, 1);
  EXPECT_EQ(log.totals.dupes[3].ssb, 1);
  EXPECT_EQ(log.totals.areaMultipliers[3].ssb, 2);
  EXPECT_EQ(log.totals.countryMultipliers[3].ssb, 1);
  EXPECT_EQ(log.totals.totalMultipliers.all, 5);
  EXPECT_EQ(log.totals.totalPoints.ssb, 12);
  EXPECT_EQ(log.multipliers.area[3], (std::vector<std::string>{"ON", "QC"}));
  EXPECT_EQ(log.multipliers.area[5], (std::vector<std::string>{"ON"}));
}

TEST(ContestLoader, LongRecordsOfAnotherEdition) {
  CheckerWorld w;
  UseContest(w, "CQWW2", Fixture("CQWW2.ALL"));
  LoadContestFile(w.state);
  const LoadedLog& log = w.state.log;
  EXPECT_EQ(log.recordLength, 64);
  EXPECT_EQ(log.header.contestType, 2);
  EXPECT_EQ(log.header.contestIdCode, "QCQWW");
  EXPECT_EQ(log.header.fileVersionText, "V12.00");
  EXPECT_FALSE(log.flags.twoLetterExchange);
  EXPECT_EQ(log.layout.col(QsoField::FrequencyHigh), 51);
  EXPECT_EQ(log.countryFileBase, "CQWW");
  EXPECT_EQ(log.areaMultColumn, 37);
  EXPECT_EQ(log.areaMultWidth, 2);
  EXPECT_EQ(log.countryMultColumn, 55);
  EXPECT_EQ(log.qsoCount, 4);
  EXPECT_EQ(log.totals.validQsos[3].cw, 2);
  EXPECT_EQ(log.totals.dupes[3].cw, 1);
  EXPECT_EQ(log.totals.totalPoints.all, 7);
  EXPECT_EQ(log.totals.totalAreaMultipliers.all, 3);
  EXPECT_EQ(log.totals.totalCountryMultipliers.all, 2);
  EXPECT_EQ(log.multipliers.area[3], (std::vector<std::string>{"05", "14"}));
  EXPECT_EQ(log.multipliers.country[2], (std::vector<std::string>{"002"}));
}

TEST(ContestLoader, LaterLongLineIsCutToTheFirstLinesLength) {
  CheckerWorld w;
  std::vector<std::string> lines = HeaderLines(19);
  lines.push_back(Pad(Qso54('3', "QB1AA"), 64));
  UseContest(w, "CUT", CheckerWorld::Lines(lines));
  LoadContestFile(w.state);
  EXPECT_EQ(w.state.log.qsoCount, 1);
  EXPECT_EQ(w.state.log.qsoTable[0].size(), 54u);
  EXPECT_EQ(w.state.log.totals.totalPoints.all, 3);
}

TEST(ContestLoader, ReloadOnlyAfterAnEdit) {
  CheckerWorld w;
  UseContest(w, "ZQA19", Fixture("ZQA19.ALL"));
  LoadContestFile(w.state);
  CheckerTotals first = w.state.log.totals;
  w.write("ZQA19.ALL", Fixture("ZQA20.ALL"));
  LoadContestFile(w.state);
  EXPECT_EQ(w.state.log.header.contestType, 19);  // not reread: nothing was edited
  w.write("ZQA19.ALL", Fixture("ZQA19.ALL"));
  w.state.log.fileChanged = true;
  LoadContestFile(w.state);
  EXPECT_FALSE(w.state.log.fileChanged);
  EXPECT_EQ(w.state.log.qsoCount, 5);
  EXPECT_EQ(w.state.log.totals.totalPoints.all, first.totalPoints.all);
  EXPECT_EQ(w.state.log.totals.totalDupes.all, first.totalDupes.all);
}

TEST(ContestLoader, QtcFileCounts) {
  CheckerWorld w;
  UseContest(w, "ZQA19", Fixture("ZQA19.ALL"));
  w.write("ZQA19.QTC", "QTC: 14025 001/10\r\nQTC:  1500 002/10\r\n");
  LoadContestFile(w.state);
  EXPECT_EQ(w.state.log.totals.qtcs[3], 1);
  EXPECT_EQ(w.state.log.totals.totalQtcs, 1);
  EXPECT_TRUE(w.state.log.totals.hasQtcLines);
  EXPECT_EQ(w.state.log.totals.pointsWithQtcs, 11);
}

TEST(ContestLoader, LengthErrorOnAQsoLineOffersTheRestore) {
  CheckerWorld w;
  std::vector<std::string> lines = HeaderLines(19);
  lines.push_back(Qso54('3', "QB1AA"));
  lines.push_back("03QC2BB       15032412");
  std::string bytes = CheckerWorld::Lines(lines);
  UseContest(w, "SHORT", bytes);
  w.world.screen.type("n");
  EXPECT_EQ(EndCode(w), 1);
  EXPECT_EQ(w.seenText(2, 24, 9), "SHORT.ALL");
  EXPECT_EQ(w.seenRow(6), " Length of Record 14 is 22 characters - it should be 54");
  EXPECT_EQ(w.seenText(9, 7, 24), "[03QC2BB       15032412]");
  EXPECT_EQ(w.seenAttr(9, 7), platform::MakeAttribute(14, 1));
  EXPECT_EQ(w.seenText(11, 7, 66), "[.........1.........2.........3.........4.........5.........6....]");
  EXPECT_EQ(w.seenText(14, 2, 74), "Cannot continue until this is fixed - with Notepad or another text editor.");
  EXPECT_EQ(platform::ReadWholeFile(w.dir.file("SHORT.ALL")), bytes);
}

TEST(ContestLoader, LengthErrorOnAHeaderLine) {
  CheckerWorld w;
  std::vector<std::string> lines = HeaderLines(19);
  lines[4] = "Short header";
  std::string bytes = CheckerWorld::Lines(lines);
  UseContest(w, "HDR", bytes);
  w.world.screen.type(" ");
  EXPECT_EQ(EndCode(w), 1);
  EXPECT_EQ(w.seenRow(6), " Length of Record 5 is 12 characters - it should be 54");
  EXPECT_EQ(w.seenText(22, 2, 22), "Press any key to exit ");
  EXPECT_EQ(w.seenRow(18), "");
  EXPECT_EQ(platform::ReadWholeFile(w.dir.file("HDR.ALL")), bytes);
}

TEST(ContestLoader, RestoreOfferShownBeforeTheAnswer) {
  CheckerWorld w;
  std::vector<std::string> lines = HeaderLines(19);
  lines.push_back("0");
  UseContest(w, "SHORT", CheckerWorld::Lines(lines));
  // No key: the script runs dry while the offer waits, so the screen shows it.
  EXPECT_THROW(LoadContestFile(w.state), platform::ScriptExhausted);
  EXPECT_EQ(w.text(18, 2, 69), "As a last resort, you may rebuild your .ALL file from your .AUD file.");
  EXPECT_EQ(w.text(19, 2, 29), "Do you want to do this now ? ");
}

TEST(ContestLoader, FirstLineOf55SelectsTheLongLayout) {
  CheckerWorld w;
  std::vector<std::string> lines = HeaderLines(19);
  lines[0] = Pad(lines[0], 55);
  UseContest(w, "ODD", CheckerWorld::Lines(lines));
  w.world.screen.type(" ");
  EXPECT_EQ(EndCode(w), 1);
  EXPECT_EQ(w.seenRow(6), " Length of Record 1 is 55 characters - it should be 64");
}

TEST(ContestLoader, RefusedContestTypes) {
  struct Case {
    int type;
    int row, col;
    std::string text;
  };
  for (const Case& c : {Case{16, 10, 10, "This is an IOTA Contest Log.  Please use QMRCHECK."},
                        Case{21, 12, 1, "This is not an QM, QMK, or QMT contest file"},
                        Case{13, 12, 1, "This is not an QM, QMK, or QMT contest file"},
                        Case{18, 12, 1, "This is not an QM, QMK, or QMT contest file"}}) {
    CheckerWorld w;
    UseContest(w, "REFUSED", CheckerWorld::Lines(HeaderLines(c.type)));
    // The last screen clears the text: read it while the pause runs.
    std::string shown, countryFileMessage;
    w.onPause = [&](int64_t) {
      std::string now = w.seenText(c.row, c.col, static_cast<int>(c.text.size()));
      if (now == c.text) shown = now;
      // No country file is in the directory: a refused type is told as
      // such, never first as a country file that cannot be read.
      if (w.seenRow(6).find(".CTY") != std::string::npos) countryFileMessage = w.seenRow(6);
    };
    EXPECT_EQ(EndCode(w), 1) << c.type;
    EXPECT_EQ(shown, c.text) << c.type;
    EXPECT_EQ(countryFileMessage, "") << c.type;
  }
}

TEST(ContestLoader, AFileWithoutItsHeaderIsNotOurs) {
  CheckerWorld w;
  UseContest(w, "EMPTY", "");
  EXPECT_EQ(EndCode(w), 1);
}

TEST(ContestLoader, AFileGoneBeforeTheLoadEndsIt) {
  CheckerWorld w;
  w.state.files = BuildCheckerFileSet("GONE");
  std::string shown;
  w.onPause = [&](int64_t ms) {
    if (ms == 3000) shown = w.seenRow(6).substr(30);
  };
  EXPECT_EQ(EndCode(w), 1);
  EXPECT_EQ(shown, "The contest file GONE.ALL cannot be read.");
}

TEST(ContestLoader, InvalidBandEndsTheLoad) {
  CheckerWorld w;
  std::vector<std::string> lines = HeaderLines(19);
  lines.push_back(Qso54('7', "QB1AA"));
  UseContest(w, "BAND", CheckerWorld::Lines(lines));
  std::string shown;
  w.onPause = [&](int64_t ms) {
    if (ms == 6000) shown = w.world.screen.rowText(6);
  };
  EXPECT_EQ(EndCode(w), 1);
  EXPECT_NE(shown.find("Invalid Band No. when loading QSOs at QSO serial 1"), std::string::npos) << shown;
}

// The screen of a fatal end is gone once the terminal is given back: its
// text goes to standard error, with the file it is about.
TEST(ContestLoader, EveryFatalEndLeavesItsTextForStandardError) {
  std::vector<std::string> shortQso = HeaderLines(19);
  shortQso.push_back(Qso54('3', "QB1AA"));
  shortQso.push_back("03QC2BB       15032412");
  std::vector<std::string> shortHeader = HeaderLines(19);
  shortHeader[4] = "Short header";
  std::vector<std::string> badBand = HeaderLines(19);
  badBand.push_back(Qso54('7', "QB1AA"));
  struct Case {
    std::string name;
    std::optional<std::string> bytes;  // none: the file has gone
    std::string key;                   // the answer a screen waits for
    std::string errorText;
  };
  const Case cases[] = {
      {"SHORT", CheckerWorld::Lines(shortQso), "n", "SHORT.ALL: Length of Record 14 is 22 characters - it should be 54"},
      {"HDR", CheckerWorld::Lines(shortHeader), " ", "HDR.ALL: Length of Record 5 is 12 characters - it should be 54"},
      {"IOTA", CheckerWorld::Lines(HeaderLines(16)), "", "IOTA.ALL: This is an IOTA Contest Log.  Please use QMRCHECK."},
      {"OTHER", CheckerWorld::Lines(HeaderLines(21)), "", "OTHER.ALL: This is not an QM, QMK, or QMT contest file"},
      {"EMPTY", "", "", "EMPTY.ALL: This is not an QM, QMK, or QMT contest file"},
      {"GONE", std::nullopt, "", "The contest file GONE.ALL cannot be read."},
      {"BAND", CheckerWorld::Lines(badBand), "", "BAND.ALL: Invalid Band No. when loading QSOs at QSO serial 1"},
  };
  for (const Case& c : cases) {
    CheckerWorld w;
    if (c.bytes) {
      UseContest(w, c.name, *c.bytes);
    } else {
      w.state.files = BuildCheckerFileSet(c.name);
    }
    w.world.screen.type(c.key);
    try {
      LoadContestFile(w.state);
      ADD_FAILURE() << c.name << ": the load did not end the program";
    } catch (const console::ProgramEnd& end) {
      EXPECT_EQ(end.exitCode, 1) << c.name;
      EXPECT_EQ(end.errorText, c.errorText) << c.name;
    }
  }
}

TEST(ContestLoader, CallToEditIsShownAndCounted) {
  CheckerWorld w;
  std::vector<std::string> lines = HeaderLines(19);
  lines.push_back(Qso54('3', "QB1?A"));
  UseContest(w, "EDIT", CheckerWorld::Lines(lines));
  std::string shown;
  w.onPause = [&](int64_t ms) {
    if (ms == 5000) shown = w.world.screen.rowText(6);
  };
  LoadContestFile(w.state);
  EXPECT_NE(shown.find("Edit this call - QB1?A         QSO 1"), std::string::npos) << shown;
  EXPECT_EQ(w.state.log.qsoCount, 1);
}

}  // namespace
}  // namespace checker
