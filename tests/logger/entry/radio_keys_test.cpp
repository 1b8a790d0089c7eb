// The radio keys from every field that takes them: "=" and "," in an empty
// callsign field with two radios tune the other radio or swap the two
// radios' frequencies, and "\" switches radios from the callsign field, an
// exchange field and the QSO editor alike.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ports/serial.h"
#include "logger/windows/logging_hooks.h"
#include "tests/logger/support/logging_world.h"
#include "tests/support/recording_rig.h"
#include "tests/support/rig_emulators.h"

namespace {

using testing_support::LoggingWorld;

// What the rig was asked of its two-radio operations, in order.
std::vector<std::string> RadioOperations(const testing_support::RecordingRig& rig) {
  std::vector<std::string> out;
  for (const std::string& c : rig.calls)
    if (c == "qsy other radio" || c == "take other radio frequency" || c == "switch radio") out.push_back(c);
  return out;
}

TEST(RadioKeys, EachKeyReachesItsRadioOperationFromEveryField) {
  struct Case {
    const char* where;
    std::function<void(LoggingWorld&)> keys;
    std::vector<std::string> operations;
  };
  const Case cases[] = {
      {"empty callsign field",
       [](LoggingWorld& w) { w.screen.type("=,\\"); },
       {"qsy other radio", "take other radio frequency", "switch radio"}},
      {"exchange field",
       [](LoggingWorld& w) {
         w.call("DL1ABC");
         w.screen.type("\\");
         w.line("1");
       },
       {"switch radio"}},
      {"QSO editor",
       [](LoggingWorld& w) {
         w.call("DL1ABC");
         w.line("1");
         w.line("1");  // QSO 1 opens for editing
         w.screen.type("\\");
         w.screen.enter();
       },
       {"switch radio"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    LoggingWorld w(20);
    testing_support::RecordingRig rig;
    w.st.rig = &rig;
    w.st.tk.settings.twoRadios = 1;
    w.load();
    c.keys(w);
    w.end();
    ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
    EXPECT_EQ(RadioOperations(rig), c.operations);
  }
}

TEST(RadioKeys, TheSwitchMovesTheKeyerThePollAndTheHeaderToTheOtherRadio) {
  LoggingWorld w(20);
  w.copyShipped("TS2000.QM");
  testing_support::KenwoodEmulator radio1, radio2;
  radio2.hz = 21030000;
  testing_support::EmulatedCatChannels cat;
  cat.attach(3, radio1);
  cat.attach(4, radio2);
  w.st.catRig.setChannels(&cat);
  console::Settings& s = w.st.tk.settings;
  s.rig1Port = 3;
  s.rig2Port = 4;
  s.radio1File = s.radio2File = "TS2000";
  s.twoRadios = 1;
  s.sidetoneOn = 0;
  s.fkeyMessages[0] = "TEST";
  w.load();
  // The keyer ports behind the radios' CAT emulators: on the recording ports.
  s.keyer1Port = 1;
  s.keyer2Port = 2;
  const std::string com1 = platform::ComDevicePath(1), com2 = platform::ComDevicePath(2);

  logger::PollRig(w.st);  // the CAT ports open
  logger::SendKeyerMessage(w.st, 104);
  w.st.tk.fieldInput.keyerAction = console::kKeyerSwitchRadio;
  logger::RunKeyerAction(w.st);
  w.con.present();
  EXPECT_EQ(s.activeRadio, 2);
  EXPECT_EQ(w.screen.text(12, 30, 4), " R2 ");
  EXPECT_EQ(w.screen.text(12, 2, 4), "    ");
  logger::SendKeyerMessage(w.st, 104);
  logger::PollRig(w.st);
  EXPECT_EQ(radio2.commands.back(), "FA;") << "radio 2 is polled";
  EXPECT_EQ(w.st.catRig.state.rigFrequencyHz, 21030000);
  const platform::RecordingSerialPorts& serial = *w.st.devices.recordingSerial;
  // Each message keys the keyer port of the radio active at the time.
  std::vector<std::string> keyed;
  for (const platform::SerialEvent& e : serial.events)
    if (e.kind == platform::SerialEvent::Kind::kDtr && e.on && (keyed.empty() || keyed.back() != e.path))
      keyed.push_back(e.path);
  EXPECT_EQ(keyed, (std::vector<std::string>{com1, com2}));
}

}  // namespace
