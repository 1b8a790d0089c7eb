// The keyer after the port dialog and the port-sharing command: both let go
// of the keyer's port, so the next message opens and sets up the port the
// settings then name, the own keyer's line or the WinKey host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "logger/commands/command_dispatcher.h"
#include "logger/windows/logging_hooks.h"
#include "platform/ports/serial.h"
#include "tests/logger/support/logging_world.h"
#include "tests/support/winkey_emulator.h"

namespace {

using platform::SerialEvent;
using testing_support::LoggingWorld;

const std::string kCom1 = platform::ComDevicePath(1);
const std::string kCom2 = platform::ComDevicePath(2);

// A CW station whose own keyer is on COM1, with message 1 "TEST".
struct KeyerWorld : LoggingWorld {
  KeyerWorld() : LoggingWorld(20) {
    console::Settings& s = st.tk.settings;
    st.modeText = "CW";
    st.tk.fieldInput.modeText = "CW";
    s.keyer1Port = 1;
    s.sidetoneOn = 0;
    s.fkeyMessages[0] = "TEST";
  }
  platform::RecordingSerialPorts& serial() { return *st.devices.recordingSerial; }
  // A word typed into the callsign field and left with Enter.
  void command(const std::string& word) {
    console::FieldArgs field;
    field.inputText = word;
    field.inputExitCode = console::FIELD_EXIT_ENTER;
    logger::DispatchTypedCommand(st, field);
  }
  // PORTS with these answers to the dialog's questions, and a key for the
  // status page it shows at the end.
  void ports(const std::vector<std::string>& answers) {
    for (const std::string& a : answers) screen.type("\x1b" + a + "\r");
    screen.type(" ");
    command("PORTS");
  }
  // Where the first key-down of the events from `from` on went.
  std::string firstKeyDownPath(size_t from) {
    for (size_t i = from; i < serial().events.size(); ++i) {
      const SerialEvent& e = serial().events[i];
      if (e.kind == SerialEvent::Kind::kDtr && e.on) return e.path;
    }
    return "<no key-down>";
  }
  // Whether the keyer line settings reached `path` among the events from
  // `from` on, before its first key-down.
  bool setUpBeforeKeying(const std::string& path, size_t from) {
    for (size_t i = from; i < serial().events.size(); ++i) {
      const SerialEvent& e = serial().events[i];
      if (e.path != path) continue;
      if (e.kind == SerialEvent::Kind::kDtr && e.on) return false;
      if (e.kind == SerialEvent::Kind::kConfigure) return e.line == platform::SerialLineSettings{1200, 8, 2};
    }
    return false;
  }
};

TEST(PortsKeyer, TheNextMessageIsKeyedOnTheNewPortSetUpAsTheKeyersLine) {
  KeyerWorld w;
  logger::SendKeyerMessage(w.st, 104);
  ASSERT_EQ(w.firstKeyDownPath(0), kCom1);

  w.ports({"2", "0", "0"});
  ASSERT_EQ(w.st.tk.settings.keyer1Port, 2);
  const size_t from = w.serial().events.size();
  logger::SendKeyerMessage(w.st, 104);
  EXPECT_EQ(w.firstKeyDownPath(from), kCom2);
  EXPECT_TRUE(w.setUpBeforeKeying(kCom2, from)) << "1200 bit/s, 8 data bits, 2 stop bits before the key goes down";
  EXPECT_FALSE(w.serial().isOpen(kCom1));
}

TEST(PortsKeyer, PortSharingOnOrOffOpensTheKeyersPortAgain) {
  KeyerWorld w;
  logger::SendKeyerMessage(w.st, 104);
  for (const char* turn : {"on", "off"}) {
    SCOPED_TRACE(turn);
    const size_t from = w.serial().events.size();
    w.command("SHARECOM");
    logger::SendKeyerMessage(w.st, 104);
    EXPECT_EQ(w.firstKeyDownPath(from), kCom1);
    EXPECT_TRUE(w.setUpBeforeKeying(kCom1, from));
  }
}

TEST(PortsKeyer, WithTheWinKeyTheDialogStartsItOnTheNewPort) {
  KeyerWorld w;
  w.st.tk.settings.winkeyEnabled = 1;
  testing_support::WinKeyEmulator first(23), moved(23);
  auto peer = [&w](testing_support::WinKeyEmulator& wk) {
    return [&w, &wk](std::string_view bytes) {
      wk.feed(bytes, w.clock.monotonicMs());
      return wk.takeDue(w.clock.monotonicMs());
    };
  };
  w.serial().peers[kCom1] = peer(first);
  w.serial().peers[kCom2] = peer(moved);
  logger::StartKeyerOnce(w.st);
  ASSERT_TRUE(first.hostOpen);

  w.ports({"2", "0", "0"});
  EXPECT_TRUE(moved.hostOpen) << "host open written to the WinKey's new port";
  EXPECT_EQ(w.st.winkey.winkeyAnswered, 1);
  EXPECT_EQ(w.st.winkey.winkeyGeneration, 2);
  logger::SendKeyerMessage(w.st, 104);
  EXPECT_EQ(moved.keyedText, "TEST");
  EXPECT_EQ(first.keyedText, "");
}

}  // namespace
