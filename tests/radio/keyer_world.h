// A keyer on recording devices and the virtual clock: the serial port's line
// changes and the parallel port's register writes keep their times, so tests
// read element lengths in loop units.
#pragma once

#include <string>
#include <vector>

#include "platform/ports/serial.h"
#include "radio/cw_keyer.h"
#include "radio/cw_timing.h"
#include "platform/terminal/console.h"
#include "platform/sound/tones.h"
#include "tests/logger/support/startup_screen_fixture.h"

namespace testing_support {

struct KeyerWorld {
  KeyerWorld() : con(screen, 25, 80), tones(clock), tk(con, clock, tones), devices(clock), keyer(tk, devices, winkeyState) {
    screen.attach(con);
    console::Settings& s = tk.settings;
    s.wpm = 25;
    s.keyerWeight = 50;
    s.keyerCalibration = 40000;
    s.keyer1Port = 1;
    s.activeRadio = 1;
    s.pttEnabled = 0;
    s.winkeySpeedControl = "P";
    s.logOnEnter = "N";
    tk.fieldInput.modeText = "CW";
    tk.fieldInput.entryCol = 18;
    tk.fieldArgs.inputMode = "C";
    keyer.checkKeyerUsable();
    keyer.setKeyerTiming();
  }

  // Loop units between two times of the virtual clock.
  static int64_t Units(int64_t ns) { return (ns * 52 + radio::kUnitNsTimes52 / 2) / radio::kUnitNsTimes52; }

  // The key-down and key-up times of DTR on COM1, as units from the first key-down.
  struct Edge {
    bool down;
    int64_t units;
  };
  std::vector<Edge> dtrEdges(int64_t fromNs) const {
    std::vector<Edge> out;
    for (const platform::SerialEvent& e : devices.recordingSerial->eventsOf("/dev/ttyS0", platform::SerialEvent::Kind::kDtr))
      if (e.timeNs >= fromNs) out.push_back({e.on, Units(e.timeNs - fromNs)});
    return out;
  }

  // How often the key went down since `fromNs`.
  size_t keyDowns(int64_t fromNs) const {
    size_t n = 0;
    for (const Edge& e : dtrEdges(fromNs)) n += e.down ? 1 : 0;
    return n;
  }

  void sendText(const std::string& text) {
    for (const radio::CwToken& t : radio::CharTokens(text)) keyer.sendCwCharacter(t);
  }

  std::string text(int row, int col, int length) const { return screen.text(row, col, length); }

  platform::VirtualClock clock;
  FrameRecordingBackend screen;
  platform::Console con;
  platform::RecordingTones tones;
  console::Toolkit tk;
  radio::Devices devices;
  radio::WinKeyState winkeyState;
  radio::CwKeyer keyer;
};

}  // namespace testing_support
