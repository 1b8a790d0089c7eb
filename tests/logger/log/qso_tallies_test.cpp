#include "logger/log/qso_tallies.h"

#include <gtest/gtest.h>

#include "contest/contest_file.h"
#include "logger/log/log_indexes.h"
#include "logger/log/worked_call.h"
#include "logger/shared_names.h"

namespace logger {
namespace {

TEST(AddQsoToTallies, DupeCountsAsQsoAndDupeOnly) {
  LogTables log;
  AddQsoToTallies(log, {20, "20", false, 3, true, false});
  AddQsoToTallies(log, {20, "20", true, 3, true, true});
  EXPECT_EQ(log.totalQsos, 2);
  EXPECT_EQ(log.totalDupes, 1);
  EXPECT_EQ(log.totalPoints, 3);
  // The caller never marks a dupe as a multiplier; the counters add what they get.
  EXPECT_EQ(log.totalMults, 3);
  EXPECT_EQ(log.bandTally(3), (BandTally{2, 3, 1, 3}));
}

TEST(AddQsoToTallies, ProvincesAreMultipliersForDxEntrantsOnly) {
  LogTables home;
  AddQsoToTallies(home, {19, "40", false, 1, false, true});
  EXPECT_EQ(home.totalMults, 0);
  EXPECT_EQ(home.bandTally(4).mults, 0);
  LogTables dx;
  AddQsoToTallies(dx, {20, "40", false, 10, true, true});
  EXPECT_EQ(dx.totalMults, 2);
  EXPECT_EQ(dx.bandTally(4), (BandTally{1, 2, 0, 10}));
}

TEST(AddQsoToTallies, AnUnknownBandTextChangesOnlyTheTotals) {
  LogTables log;
  AddQsoToTallies(log, {19, "6", false, 2, false, false});
  AddQsoToTallies(log, {19, "B20", false, 2, false, false});
  EXPECT_EQ(log.totalQsos, 2);
  EXPECT_EQ(log.totalPoints, 4);
  for (int b = 1; b <= kLogBands; ++b) EXPECT_EQ(log.bandTally(b), BandTally{}) << b;
}

TEST(NewMultipliers, CountryAndProvinceFlagsPerBand) {
  CountryBandFlags flags;
  flags.entries = {"", "010000EU   DL"};
  EXPECT_TRUE(IsNewCountryOnBand(flags, 1, 1, false));
  EXPECT_FALSE(IsNewCountryOnBand(flags, 1, 2, false));
  EXPECT_FALSE(IsNewCountryOnBand(flags, 1, 1, true));
  EXPECT_FALSE(IsNewCountryOnBand(flags, 0, 1, false));
  EXPECT_FALSE(IsNewCountryOnBand(flags, 7, 1, false));

  ProvinceTable t;
  t.provinceEntries = {"", "000000AN", "001000LG"};
  t.provinceCount = 2;
  t.provinceCodeLength = 2;
  EXPECT_EQ(FindProvinceOfExchange(t, "LG"), 2);
  EXPECT_EQ(FindProvinceOfExchange(t, "ANX"), 1);
  EXPECT_EQ(FindProvinceOfExchange(t, "A"), 0);
  EXPECT_EQ(FindProvinceOfExchange(t, ""), 0);
  EXPECT_TRUE(IsNewProvinceOnBand(t, 2, 4));
  EXPECT_FALSE(IsNewProvinceOnBand(t, 2, 3));
  EXPECT_FALSE(IsNewProvinceOnBand(t, 0, 3));
}

std::string Record(std::string_view call, char band, char mode, std::string_view exchange, int n) {
  std::string r = BlankRecord();
  put(r, qso::kModeDigit, std::string(1, mode));
  put(r, qso::kBandDigit, std::string(1, band));
  put(r, qso::kCallsign, call);
  put(r, qso::kSerialReceived, std::to_string(n));
  put(r, qso::kExchangeReceived, exchange);
  put(r, qso::kQsoNumber, FormatQsoNumber(n));
  return r;
}

struct WorkedLog {
  LogTables log;
  int n = 0;
  void add(std::string_view call, char band, char mode, std::string_view exchange = "") {
    ++n;
    IndexLoggedQso(log, n, Record(call, band, mode, exchange, n));
  }
};

TEST(AnalyseWorkedCall, PortableFormsAreDupesOnTheSameBandWhateverTheMode) {
  WorkedLog w;
  w.add("DL1ABC/P", '3', '0');
  w.add("ON4XX", '4', '0', "AN");
  for (std::string_view typed : {"DL1ABC", "DL1ABC/P", "PA/DL1ABC", "DL1ABC/3", "DL1ABC/QRP"}) {
    WorkedCall r = AnalyseWorkedCall(w.log, typed, '3');
    EXPECT_TRUE(r.isDupe) << typed;
    EXPECT_EQ(r.dupeQso, 1) << typed;
  }
  WorkedCall ssb = AnalyseWorkedCall(w.log, "DL1ABC", '3');
  EXPECT_TRUE(ssb.workedBandsCw[3]);
  EXPECT_FALSE(AnalyseWorkedCall(w.log, "DL1ABC", '4').isDupe);
  EXPECT_FALSE(AnalyseWorkedCall(w.log, "DL1AB", '3').workedBefore);
}

TEST(AnalyseWorkedCall, EarlierAndDupeProvinces) {
  WorkedLog w;
  w.add("ON4XX", '3', '0', "AN");
  w.add("ON4XX", '4', '1', "LG");
  WorkedCall on80 = AnalyseWorkedCall(w.log, "ON4XX", '5');
  EXPECT_FALSE(on80.isDupe);
  EXPECT_TRUE(on80.workedBefore);
  EXPECT_EQ(on80.earlierProvince, "LG");
  EXPECT_TRUE(on80.workedBands[3] && on80.workedBands[4] && !on80.workedBands[5]);
  EXPECT_TRUE(on80.workedBandsCw[3] && on80.workedBandsSsb[4]);
  WorkedCall on20 = AnalyseWorkedCall(w.log, "ON4XX", '3');
  EXPECT_TRUE(on20.isDupe);
  EXPECT_EQ(on20.dupeProvince, "AN");
  EXPECT_EQ(on20.earlierProvince, "LG");
}

TEST(AnalyseWorkedCall, ShortCallsAreNeverLookedUp) {
  WorkedLog w;
  w.add("K1", '3', '0');
  EXPECT_FALSE(AnalyseWorkedCall(w.log, "K1", '3').isDupe);
  EXPECT_FALSE(AnalyseWorkedCall(w.log, "", '3').workedBefore);
}

}  // namespace
}  // namespace logger
