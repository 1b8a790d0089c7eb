// What the logger hands the keyer: the macro values from the QSO being
// entered and the log, and voice or CW by the mode; checked on the recording
// fake that stands in the keyer's place.
#include <gtest/gtest.h>

#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "radio/keyer.h"
#include "tests/logger/support/logging_world.h"

namespace {

using testing_support::LoggingWorld;

TEST(KeyerLink, MacroValuesComeFromTheEntryAndTheLog) {
  LoggingWorld w(19);
  w.load();
  radio::RecordingKeyer fake;
  w.st.keyer = &fake;
  console::Toolkit& tk = w.st.tk;
  w.st.contest.station.ownProvince = "ab";
  tk.settings.cwZeroOptions = "019N0";
  w.st.nextQsoNumber = 8;
  tk.fieldArgs.inputMode = "C";
  tk.fieldArgs.inputText = "K1AB";
  tk.lastCall = "K1AB";
  w.st.logging.qso.sentReportText = "579";
  tk.fieldInput.loggedCall = "DL1XX";
  logger::SendKeyerMessage(w.st, 105);
  ASSERT_EQ(fake.calls.back(), "message 105");
  EXPECT_EQ(fake.lastValues.call, "K1AB");
  EXPECT_TRUE(fake.lastValues.typeAheadWanted);
  EXPECT_EQ(fake.lastValues.ownCall, "ZQ1ABC");
  EXPECT_EQ(fake.lastValues.report, "57N");
  EXPECT_EQ(fake.lastValues.serial, "TT8 AB");  // a home entrant sends the province
  EXPECT_EQ(fake.lastValues.previousSerial, "TT7 AB");
  EXPECT_EQ(fake.lastValues.loggedCall, "DL1XX");

  // From an empty callsign field: the call and serial of the QSO just logged, 5NN.
  logger::HandCallToKeyerMacros(w.st, "G4XYZ");
  tk.fieldArgs.inputText.clear();
  logger::SendKeyerMessage(w.st, 105);
  EXPECT_EQ(fake.lastValues.call, "G4XYZ");
  EXPECT_EQ(fake.lastValues.serial, "TT7 AB");
  EXPECT_EQ(fake.lastValues.report, "5NN");
}

TEST(KeyerLink, SsbPlaysTheVoiceFileAndSetDupeSendsNothing) {
  LoggingWorld w(20, "SSB");
  w.load();
  radio::RecordingKeyer fake;
  w.st.keyer = &fake;
  w.st.modeText = "SSB";
  logger::SendKeyerMessage(w.st, 106);
  EXPECT_EQ(fake.calls, std::vector<std::string>{"voice 106"});
  w.st.tk.fieldInput.setDupeMode = 1;
  logger::SendKeyerMessage(w.st, 106);
  EXPECT_EQ(fake.calls.size(), 1u);
}

TEST(KeyerLink, KeyerActionsReachTheKeyerAndAlwaysEnd) {
  LoggingWorld w(20);
  w.load();
  radio::RecordingKeyer fake;
  w.st.keyer = &fake;
  console::FieldInputState& fi = w.st.tk.fieldInput;
  fi.keyerAction = console::kKeyerSlowToggle;
  logger::RunKeyerAction(w.st);
  EXPECT_EQ(fake.calls.back(), "speed 8");
  EXPECT_EQ(fi.keyerAction, 0);
  fi.keyerAction = console::kKeyerWipeQso;
  logger::RunKeyerAction(w.st);
  EXPECT_EQ(w.st.tk.fieldArgs.inputKeyCode, 1000);
  fi.keyerAction = console::kKeyerKeyboardMode;
  logger::RunKeyerAction(w.st);
  EXPECT_EQ(fake.calls.back(), "keyboard");
  logger::RunTune(w.st);
  EXPECT_EQ(fake.calls.back(), "tune");
}

// Alt+F2 on a typed call: a message that carried the call goes once more,
// straight after the first (no second PTT lead), while the reports are not
// asked; with both reports asked it goes once. Either way the call as sent
// becomes the last call.
TEST(KeyerLink, AMessageThatCarriedTheCallGoesOnceMoreWhenTheReportsAreNotAsked) {
  struct Case {
    const char* rsts;
    bool callSent;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"Y", true, {"message 105", "no lead", "message 105"}},
      {"N", true, {"message 105"}},
      {"Y", false, {"message 105"}},  // a message without the call
  };
  for (const Case& c : cases) {
    LoggingWorld w(20);
    w.load();
    radio::RecordingKeyer fake;
    fake.nextResult.callSent = c.callSent;
    w.st.keyer = &fake;
    w.st.tk.settings.rstsLayout = c.rsts;
    w.typeCall("K1ABC");
    w.screen.extended(60, platform::kLeftAlt);
    EXPECT_EQ(w.runLogging(), LoggingWorld::kWaitingForKeys);
    std::vector<std::string> sent;
    for (const std::string& call : fake.calls)
      if (call.starts_with("message") || call == "no lead") sent.push_back(call);
    EXPECT_EQ(sent, c.calls) << c.rsts << c.callSent;
    if (c.callSent) {
      EXPECT_EQ(w.st.tk.lastCall, "K1ABC") << c.rsts;
    }
    EXPECT_EQ(w.st.tk.fieldArgs.inputText, "K1ABC") << "the field keeps the call";
  }
}

}  // namespace
