#include "logger/log/qso_record_composer.h"

#include <gtest/gtest.h>

#include "contest/contest_file.h"
#include "logger/shared_names.h"

namespace {

using namespace logger;

RecordContext CwContext(int qsoNumber = 12) {
  RecordContext ctx;
  ctx.modeText = "CW";
  ctx.modeDigit = "0";
  ctx.bandDigit = "3";
  ctx.qsoNumber = qsoNumber;
  ctx.utc = {2024, 3, 9, 14, 5, 7};
  return ctx;
}

QsoRecordInputs TypicalQso() {
  QsoRecordInputs in;
  in.enteredCall = "DL1ABC";
  in.reportSent = "599";
  in.reportReceived = "599";
  in.serialText = "0042";
  in.enteredExchange = "";
  in.currentCountry = 7;
  in.points = 5;
  return in;
}

TEST(ComposeQsoRecord, EveryColumnOfAnOnlineCwQso) {
  QsoRecordInputs in = TypicalQso();
  in.isDupe = true;
  in.newProvinceMult = true;
  in.newCountryMult = true;
  in.provinceCodeChar = std::string(1, static_cast<char>(40 + 3));
  in.freqOffsetKhz = 1410;
  std::string rec = ComposeQsoRecord(in, CwContext());
  ASSERT_EQ(rec.size(), 54u);
  EXPECT_EQ(rec, std::string("0") + "3" + "DL1ABC      " + "090324" + "140507" + "599" + "599" + "0042" + "   " + "/" +
                     "007" + "DMM" + "0012" + "+" + "2" + "05");
  EXPECT_EQ(rec[39], static_cast<char>(47));  // 1410 kHz: 40 + 7
  EXPECT_EQ(rec[51], static_cast<char>(50));  // and 40 + 10
  EXPECT_EQ(in.enteredCall, "DL1ABC      ");
}

TEST(ComposeQsoRecord, FieldRules) {
  struct Case {
    const char* what;
    void (*change)(QsoRecordInputs&, RecordContext&);
    FieldSpec field;
    std::string expected;
  };
  const Case cases[] = {
      {"blanks in the typed call are removed",
       [](QsoRecordInputs& in, RecordContext&) { in.enteredCall = "DL 1A BC"; }, qso::kCallsign, "DL1ABC      "},
      {"no frequency now or before: blank", [](QsoRecordInputs&, RecordContext&) {}, qso::kFrequencyHigh, " "},
      {"no frequency now: the last one known",
       [](QsoRecordInputs& in, RecordContext&) { in.lastFreqOffsetKhz = 1410; }, qso::kFrequencyLow, "2"},
      {"SSB with an empty received report",
       [](QsoRecordInputs& in, RecordContext& c) {
         c.modeText = "SSB";
         in.reportReceived.clear();
       },
       qso::kRstReceived, "59 "},
      {"CW with an empty received report",
       [](QsoRecordInputs& in, RecordContext&) { in.reportReceived.clear(); }, qso::kRstReceived, "599"},
      {"points capped at 99", [](QsoRecordInputs& in, RecordContext&) { in.points = 123; }, qso::kQsoPoints, "99"},
      {"points with a leading zero", [](QsoRecordInputs& in, RecordContext&) { in.points = 5; }, qso::kQsoPoints,
       "05"},
      {"country with leading zeros", [](QsoRecordInputs&, RecordContext&) {}, qso::kCountryIndex, "007"},
      {"QSO number with leading zeros", [](QsoRecordInputs&, RecordContext&) {}, qso::kQsoNumber, "0012"},
      {"QSO number above 9999 in the letter form",
       [](QsoRecordInputs&, RecordContext& c) { c.qsoNumber = 10123; }, qso::kQsoNumber, "A123"},
      {"the mode digit of the load, not the current mode",
       [](QsoRecordInputs&, RecordContext& c) { c.modeText = "SSB"; }, qso::kModeDigit, "0"},
      {"no marks", [](QsoRecordInputs&, RecordContext&) {}, FieldSpec{"marks", 44, 3}, "   "},
      {"no province code: blank", [](QsoRecordInputs&, RecordContext&) {}, qso::kProvinceCode, " "},
      {"a province code makes the exchange its abbreviation",
       [](QsoRecordInputs& in, RecordContext& c) {
         in.enteredExchange = "an";
         c.provinceAbbreviation = "ANT";
       },
       qso::kExchangeReceived, "ANT"},
      {"set-dupe mode keeps the typed exchange",
       [](QsoRecordInputs& in, RecordContext& c) {
         in.enteredExchange = "XY";
         in.setDupeMode = true;
         c.provinceAbbreviation = "ANT";
       },
       qso::kExchangeReceived, "XY "},
      {"offline: the typed time with 00 seconds",
       [](QsoRecordInputs& in, RecordContext&) {
         in.online = false;
         in.offlineHour = "23";
         in.offlineMinute = "59";
         in.offlineLogDate = "12-03-08";
       },
       qso::kQsoTime, "235900"},
      {"offline: the log date",
       [](QsoRecordInputs& in, RecordContext&) {
         in.online = false;
         in.offlineHour = "23";
         in.offlineMinute = "59";
         in.offlineLogDate = "12/03/08";
       },
       qso::kQsoDate, "120308"},
  };
  for (const Case& c : cases) {
    QsoRecordInputs in = TypicalQso();
    RecordContext ctx = CwContext();
    c.change(in, ctx);
    std::string rec = ComposeQsoRecord(in, ctx);
    EXPECT_EQ(rec.size(), 54u) << c.what;
    EXPECT_EQ(std::string(get(rec, c.field)), c.expected) << c.what;
  }
}

TEST(DecodeSerialText, DisplayForms) {
  struct Case {
    std::string text;
    int value;
    std::string shown;
  };
  const Case cases[] = {
      {"7", 7, " 007"}, {"0012", 12, " 012"}, {"999", 999, " 999"}, {"1234", 1234, "1234"},
      {"A005", 10005, "10005"}, {"A123", 10123, "10123"}, {"B000", 11000, "11000"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    int value = -1;
    DecodeSerialText(text, value);
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(text, c.shown) << c.text;
  }
}

}  // namespace
