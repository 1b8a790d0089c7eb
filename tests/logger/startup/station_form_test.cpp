#include "logger/startup/station_form.h"

#include <gtest/gtest.h>

#include "logger/startup/contest_choice.h"
#include "contest/contest_file.h"
#include "tests/logger/support/startup_screen_fixture.h"
#include "logger/log/contest_file_access.h"
#include "logger/shared_names.h"

namespace {

using namespace logger;
using testing_support::StartupScreen;

std::string Line(std::string_view text) { return RecordText(text) + "\r\n"; }

TEST(StationFormChecks, CallsignsAndModes) {
  EXPECT_TRUE(IsValidOwnCall("ZQ1ABC"));
  EXPECT_TRUE(IsValidOwnCall("Z1A"));
  EXPECT_FALSE(IsValidOwnCall("ZQABC"));
  EXPECT_FALSE(IsValidOwnCall("1234"));
  EXPECT_FALSE(IsValidOwnCall("Z1"));
  EXPECT_FALSE(IsValidOwnCall(""));
  EXPECT_EQ(StationModeFromText("s"), "SSB");
  EXPECT_EQ(StationModeFromText("SSB"), "SSB");
  EXPECT_EQ(StationModeFromText("CW"), "CW");
  EXPECT_EQ(StationModeFromText("C"), "CW");
  EXPECT_FALSE(StationModeFromText("X").has_value());
  EXPECT_FALSE(StationModeFromText("").has_value());
}

struct StationForm : StartupScreen {
  StationForm() {
    st.tk.settings.configCall = "ZQ1ABC";
    st.tk.settings.operatorName = "Ann Operator";
    st.tk.settings.addressLine = {"1 High Street", "Lowtown", "North", "ZQ-1234", "Zedland"};
  }
  // A contest file of `type` whose station records hold these values; record
  // 2 carries a contest code in columns 47-54 and records 3 to 8 settings in
  // columns 53-54, as another program may have left them.
  void writeContest(int type, const std::string& call, const std::string& mode, const std::string& province) {
    LogStatus s;
    s.contestType = type;
    std::string bytes = Line(FormatLogStatusRecord(s));
    std::string rec2 = RecordText(call);
    put(rec2, FieldSpec{"code", 47, 8}, "ZQACW24X");
    bytes += Line(MarkHeaderRecord(rec2));
    for (int r = 3; r <= 8; ++r) {
      std::string rec = RecordText("old value " + std::to_string(r));
      put(rec, FieldSpec{"settings", 53, 2}, "YN");
      bytes += Line(rec);
    }
    bytes += Line(MarkHeaderRecord(mode)) + Line(MarkHeaderRecord(province));
    bytes += Line(MarkHeaderRecord("TEST 599 EXTRA")) + Line(MarkHeaderRecord("ZQACODE"));
    writeFile("ZQA24.ALL", bytes + Line("01ZQ2XYZ"));
    original = bytes + Line("01ZQ2XYZ");
  }
  Outcome form() {
    return run([](LoggerState& s) {
      SetContestName(s, "ZQA24");
      ReadLogStatusRecord(s);
      ReadStationRecords(s);
      EnterStationDetails(s);
    });
  }
  std::string record(int n) { return fileBytes("ZQA24.ALL").substr(static_cast<size_t>(RecordOffset(n)), 56); }
  std::string original;
};

TEST_F(StationForm, RewriteKeepsEveryColumnAfterTheLeadingFields) {
  writeContest(ENTRANT_ON, "ZQ9OLD", "CW", "AN");
  screen.enter();  // Continue? Y
  ASSERT_EQ(form(), kReturned);
  std::string rec2 = RecordText("ZQ9OLD");
  put(rec2, FieldSpec{"code", 47, 8}, "ZQACW24X");
  EXPECT_EQ(record(2), Line(rec2));
  // The name comes from the configuration; columns 31-54 of the old line stay.
  std::string rec3 = RecordText("old value 3");
  put(rec3, FieldSpec{"settings", 53, 2}, "YN");
  put(rec3, kStationRecordFields[1], "Ann Operator");
  EXPECT_EQ(record(3), Line(rec3));
  EXPECT_EQ(record(8).substr(52), "YN\r\n");
  EXPECT_EQ(record(11), Line(MarkHeaderRecord("TEST 599 EXTRA")));
  EXPECT_EQ(record(12), Line(MarkHeaderRecord("ZQACODE")));
  EXPECT_EQ(record(13), Line("01ZQ2XYZ"));
  EXPECT_EQ(fileBytes("ZQA24.ALL").size(), original.size());
  EXPECT_EQ(st.contest.station.extraExchange, "TEST 599 EXTRA");
  EXPECT_EQ(st.contest.station.contestCode, "ZQACODE");
}

TEST_F(StationForm, CallsignWithoutADigitIsRefused) {
  writeContest(ENTRANT_DX, "ZQABC", "CW", "");
  EXPECT_EQ(form(), kWaitingForKeys);
  EXPECT_TRUE(shown(25, 2, " You must enter a valid Callsign"));
  EXPECT_EQ(tones.calls.size(), 2u);
  // Auto-advance is off: the form waits in the callsign field.
  EXPECT_EQ(screen.shownCursor().row, 7);
  EXPECT_EQ(now(8, 20, 5), "ZQABC");
}

TEST_F(StationForm, ModeTakesItsFirstLetter) {
  writeContest(ENTRANT_DX, "ZQ1ABC", "", "");
  screen.type("x");
  screen.enter();
  screen.type("\bs");
  screen.enter();
  screen.enter();
  ASSERT_EQ(form(), kReturned);
  EXPECT_EQ(tones.calls.size(), 4u);  // one double beep for the X
  EXPECT_TRUE(shown(8, 59, "SSB"));
  EXPECT_EQ(record(9), Line(MarkHeaderRecord("SSB")));
  EXPECT_EQ(st.modeText, "SSB");
}

TEST_F(StationForm, HomeEntrantWithoutProvinceIsSentBackToTheMode) {
  writeContest(ENTRANT_ON, "ZQ1ABC", "CW", "");
  screen.tab();  // leave the empty province field without its length check
  EXPECT_EQ(form(), kWaitingForKeys);
  EXPECT_TRUE(shown(6, 48, "Information below is required"));
  EXPECT_EQ(screen.shownCursor().row, 7);  // the mode field
  EXPECT_EQ(screen.shownCursor().col, 58 + 2);
}

TEST_F(StationForm, UpMovesBackAndStopsAtTheCallsign) {
  st.tk.settings.operatorName.clear();
  writeContest(ENTRANT_DX, "ZQ1ABC", "CW", "");
  screen.extended(72, platform::kEnhanced);  // from the name field back to the callsign
  screen.extended(72, platform::kEnhanced);  // and it stays there
  EXPECT_EQ(form(), kWaitingForKeys);
  EXPECT_EQ(screen.shownCursor().row, 7);
  EXPECT_EQ(screen.shownCursor().col, 19 + 6);
}

TEST_F(StationForm, CtrlEnterOnAReloadedFileConfirmsWithoutTheQuestion) {
  st.tk.settings.operatorName.clear();
  writeContest(ENTRANT_DX, "ZQ1ABC", "CW", "");
  platform::KeyEvent ctrlEnter = platform::CharKey(10);
  ctrlEnter.controlKeyState = platform::kLeftCtrl;
  screen.key(ctrlEnter);
  ASSERT_EQ(form(), kReturned);
  EXPECT_FALSE(shown(19, 61, "Continue?"));
  EXPECT_EQ(record(3).substr(0, 11), std::string(11, ' '));
}

TEST_F(StationForm, QuitWordEndsWithoutWritingAnything) {
  st.tk.settings.configCall.clear();
  writeContest(ENTRANT_DX, "", "CW", "");
  screen.type("end");
  screen.enter();
  EXPECT_EQ(form(), kEnded);
  EXPECT_EQ(fileBytes("ZQA24.ALL"), original);
}

}  // namespace
