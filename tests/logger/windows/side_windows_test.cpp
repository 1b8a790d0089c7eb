#include <gtest/gtest.h>

#include <string>

#include "logger/windows/logging_hooks.h"
#include "logger/windows/side_window_text.h"
#include "tests/logger/support/logging_world.h"

namespace {

using testing_support::LoggingWorld;

constexpr uint8_t kF1 = 59, kF2 = 60, kF4 = 62, kF5 = 63, kF6 = 64, kF9 = 67;

std::string Inside(const LoggingWorld& w, const std::string& label, int row, int col, int length) {
  return w.screen.textAt(label, row, col, length);
}

// Whether the top edge of the window from `col` (width `cols`) carries `title`.
bool Titled(const LoggingWorld& w, const std::string& label, int col, int cols, const std::string& title) {
  return w.screen.textAt(label, 1, col, cols).find("\xCD" + title + "\xCD") != std::string::npos;
}

// A DX entrant: ON4XX (AN) on 80 m, ON4ZZ (LG) and DL1ABC on 40 m.
void DxContest(LoggingWorld& w) {
  w.call("ON4XX");
  w.line("5");
  w.line("AN");
  w.line("B40");
  w.call("ON4ZZ");
  w.line("6");
  w.line("LG");
}

TEST(ProvinceWindow, NeededAndWorkedPerBandAndOverAllBands) {
  LoggingWorld w(20);
  w.load();
  DxContest(w);
  w.screen.checkpoint("40 m");
  w.screen.extended(kF2);
  w.screen.checkpoint("80 m");
  w.screen.extended(kF2);
  w.screen.checkpoint("all bands");
  w.screen.extended(kF2);
  w.screen.checkpoint("10 m");
  w.screen.extended(kF1);
  w.screen.checkpoint("back to all bands");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  EXPECT_EQ(Inside(w, "40 m", 1, 46, 35), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD Belgian Provinces \xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  struct Case {
    const char* label;
    const char* bandRow;   // row 3 from column 47
    const char* firstRow;  // row 5 from column 50
    const char* counts;    // row 9 from column 57
  };
  const Case cases[] = {
      {"40 m", "            40 metres            ", "AN  BR  BW  HT  LB  lg  LX ", " Worked 1     Need 10 "},
      {"80 m", "            80 metres            ", "an  BR  BW  HT  LB  LG  LX ", " Worked 1     Need 10 "},
      {"all bands", "            All Bands            ", "an  BR  BW  HT  LB  lg  LX ", " Worked 2      Need 9 "},
      {"10 m", "            10 metres            ", "AN  BR  BW  HT  LB  LG  LX ", " Worked 0     Need 11 "},
      {"back to all bands", "            All Bands            ", "an  BR  BW  HT  LB  lg  LX ", " Worked 2      Need 9 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Inside(w, c.label, 3, 47, 33), c.bandRow) << c.label;
    EXPECT_EQ(Inside(w, c.label, 5, 50, 27), c.firstRow) << c.label;
    EXPECT_EQ(Inside(w, c.label, 6, 50, 16), "NM  OV  VB  WV  ") << c.label;
    EXPECT_EQ(Inside(w, c.label, 9, 57, 22), c.counts) << c.label;
  }
  // Needed provinces in yellow, worked ones in white.
  EXPECT_EQ(w.screen.attrAt("40 m", 5, 50) & 15, 14);
  EXPECT_EQ(w.screen.attrAt("40 m", 5, 70) & 15, 7);
}

TEST(ProvinceWindow, HomeEntrantsHaveNone) {
  LoggingWorld w(19);
  w.load();
  w.call("ON4XX");
  w.line("5");
  w.line("AN");
  w.screen.checkpoint("logged");
  w.end();
  w.runLogging();
  EXPECT_EQ(w.screen.textAt("logged", 1, 46, 35).find("Belgian Provinces"), std::string::npos);
}

TEST(ProvinceWindow, AllBandsIgnores160Metres) {
  refdata::ProvinceTable t;
  t.provinceEntries = {"", "000001AN", "000100LG", "000000HT"};
  t.provinceCount = 3;
  EXPECT_TRUE(logger::ProvinceNeeded(t, 1, logger::kAllBands));  // worked on 160 m only
  EXPECT_FALSE(logger::ProvinceNeeded(t, 2, logger::kAllBands));
  EXPECT_FALSE(logger::ProvinceNeeded(t, 2, 4));
  EXPECT_TRUE(logger::ProvinceNeeded(t, 2, 5));
  EXPECT_FALSE(logger::ProvinceNeeded(t, 4, 1));  // outside the table
  EXPECT_EQ(logger::StepProvinceSelection(5, 1), 6);
  EXPECT_EQ(logger::StepProvinceSelection(6, 1), 1);
  EXPECT_EQ(logger::StepProvinceSelection(1, -1), 6);
}

// A home call typed after a DX station was logged: F5 brings the window up on
// the prefix list, the half the station being worked counts in.
TEST(MultiplierWindow, TypedHomeCallTurnsTheDxEntrantsWindowToItsPrefixList) {
  LoggingWorld w(20);
  w.load();
  w.call("DL1ABC");
  w.line("5");
  w.typeCall("DL2XYZ");
  w.screen.extended(kF5);
  w.screen.checkpoint("dx call");
  w.screen.esc();
  w.typeCall("ON4ZZ");
  w.screen.extended(kF5);
  w.screen.checkpoint("home call");
  w.screen.esc();
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  EXPECT_TRUE(Titled(w, "dx call", 1, 44, " ZQA Country Mults - 80m "));
  EXPECT_TRUE(Titled(w, "home call", 1, 44, " ZQA Prefix Mults  - 80m "));
}

TEST(MultiplierWindow, DxEntrantFollowsTheLoggedStationAndTogglesItsLists) {
  LoggingWorld w(20);
  w.load();
  w.call("ON4XX");
  w.line("5");
  w.line("AN");
  w.screen.checkpoint("home station");
  w.call("DL1ABC");
  w.line("6");
  w.screen.checkpoint("dx station");
  w.screen.extended(kF4);
  w.screen.checkpoint("F4");
  w.screen.extended(kF5);
  w.screen.checkpoint("F5");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  EXPECT_TRUE(Titled(w, "home station", 1, 44, " ZQA Prefix Mults  - 80m "));
  EXPECT_EQ(Inside(w, "home station", 2, 2, 42), " ON0 ON1 ON2 ON3 on4 ON5 ON6 ON7 ON8 ON9  ");
  EXPECT_EQ(Inside(w, "home station", 10, 4, 27), " F4 Toggle ON/EU   F5 Band ");
  EXPECT_EQ(Inside(w, "home station", 10, 34, 6), " 1/70 ");
  EXPECT_TRUE(Titled(w, "dx station", 1, 44, " ZQA Country Mults - 80m "));
  EXPECT_EQ(Inside(w, "dx station", 3, 2, 42), "  5B    9H    CT    CT3   CU    dl        ");
  EXPECT_TRUE(Titled(w, "F4", 1, 44, " ZQA Prefix Mults  - 80m "));
  EXPECT_TRUE(Titled(w, "F5", 1, 44, " ZQA Prefix Mults  - 160m "));
  EXPECT_EQ(Inside(w, "F5", 2, 19, 4), "ON4 ");  // not worked on 160 m
  EXPECT_EQ(Inside(w, "F5", 10, 34, 6), " 0/70 ");
}

TEST(MultiplierWindow, HomeEntrantListsTheContinentAndStepsBandAndContinent) {
  LoggingWorld w(19);
  w.load();
  w.line("B40");
  w.call("DL1ABC");
  w.line("6");
  w.screen.checkpoint("logged");
  w.screen.extended(kF5);
  w.screen.checkpoint("F5");
  w.screen.extended(kF5);
  w.screen.checkpoint("F5 again");
  w.screen.extended(kF4);
  w.screen.checkpoint("F4");
  w.typeCall("E");
  w.screen.checkpoint("summary");
  w.screen.esc();
  w.screen.extended(kF5);
  w.screen.checkpoint("F5 over the summary");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  EXPECT_TRUE(Titled(w, "logged", 1, 44, " EU - 40m "));
  EXPECT_EQ(Inside(w, "logged", 10, 4, 27), " F4 Continent    F5 Band   ");
  EXPECT_NE(Inside(w, "logged", 3, 1, 44).find(" dl "), std::string::npos);
  EXPECT_TRUE(Titled(w, "F5", 1, 44, " EU - 80m "));
  EXPECT_NE(Inside(w, "F5", 3, 1, 44).find(" DL "), std::string::npos);
  EXPECT_TRUE(Titled(w, "F5 again", 1, 44, " EU - 160m "));
  EXPECT_TRUE(Titled(w, "F4", 1, 44, " NA - 160m "));
  EXPECT_TRUE(Titled(w, "F5 over the summary", 1, 44, " NA - 40m "));  // the continent stays
}

TEST(WorkedBeforeWindow, LatestQsoPerBandAndTheDupeInRed) {
  LoggingWorld w(20);
  w.load();
  w.call("DL1ABC");
  w.line("5");
  w.line("B40");
  w.call("DL1ABC");
  w.line("6");
  w.typeCall("DL1ABC");
  w.screen.checkpoint("dupe");
  w.screen.esc();
  w.screen.extended(kF9);
  w.screen.checkpoint("F9");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  EXPECT_TRUE(Titled(w, "dupe", 46, 35, " D L 1 A B C "));
  EXPECT_EQ(Inside(w, "dupe", 3, 47, 33), " Band   Time  QSO  RST  Srl Pr   ");
  // Time, QSO number, report, serial, an empty province and the mark.
  const std::string on40 = " 40m   12:00  002  599 6       M ";
  EXPECT_EQ(Inside(w, "dupe", 8, 47, 33), on40);
  EXPECT_EQ(Inside(w, "dupe", 9, 47, 33), " 80m   12:00  001  599 5       M ");
  EXPECT_EQ(Inside(w, "dupe", 5, 47, 33), " 10m" + std::string(29, ' '));
  EXPECT_EQ(w.screen.attrAt("dupe", 8, 48) & 15, 12);
  EXPECT_EQ(w.screen.attrAt("dupe", 8, 54) & 15, 15);
  EXPECT_EQ(w.screen.attrAt("dupe", 9, 48) & 15, 7);
  // F9 with an empty field: the last call.
  EXPECT_EQ(Inside(w, "F9", 8, 47, 33), on40);
}

TEST(WorkedBeforeWindow, RowTextMarksAndLeadingZeros) {
  std::string rec(54, ' ');
  rec.replace(20, 6, "093512");
  rec.replace(29, 3, "579");
  rec.replace(32, 4, "0012");
  rec.replace(36, 3, "LG ");
  rec.replace(46, 4, "0123");
  EXPECT_EQ(logger::WorkedBeforeLine(rec), "09:35  123  579  012 LG ");
  rec[43] = 'D';
  EXPECT_EQ(logger::WorkedBeforeLine(rec), "09:35  123  579  012 LG D");
  rec[44] = 'M';
  EXPECT_EQ(logger::WorkedBeforeLine(rec), "09:35  123  579  012 LG M");
}

TEST(CountryWindow, F6ShowsTheLastCallWhenTheFieldIsEmpty) {
  LoggingWorld w(19);
  w.load();
  w.call("DL1ABC");
  w.line("6");
  w.screen.extended(kF6);
  w.screen.checkpoint("F6");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_NE(Inside(w, "F6", 3, 47, 33).find("Germany"), std::string::npos);
}

}  // namespace
