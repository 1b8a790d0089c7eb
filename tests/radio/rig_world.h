// Rig control over emulated radios: a toolkit on the virtual clock and test
// console, the shipped rig files in a working directory, and CAT channels
// that lead to radio emulators.
#pragma once

#include <string>
#include <vector>

#include "console/configuration.h"
#include "platform/files.h"
#include "radio/rig/rig_control.h"
#include "tests/support/rig_emulators.h"
#include "tests/support/temp_dir.h"
#include "tests/logger/support/startup_screen_fixture.h"

namespace testing_support {

struct RecordingRigHost : radio::RigHost {
  std::vector<std::string> calls;
  bool cw = true;
  void radioSwitched(bool temporary) override { calls.push_back(temporary ? "switched for a moment" : "switched"); }
  bool modeIsCw() const override { return cw; }
  void redrawStatusBar() override { calls.push_back("status bar"); }
  void storeQuickMemory() override { calls.push_back("quick memory"); }
  void showConfigStatus() override { calls.push_back("config status"); }
};

struct RigWorld {
  RigWorld() : con(screen, 25, 80), tones(clock), tk(con, clock, tones), rig(tk, host, dir.path(), &channels) {
    screen.attach(con);
    console::SetConfigurationDefaults(tk);
    for (const char* f : {"TS2000.QM", "FT1000MP.QM", "FT847.QM", "IC706G.QM", "ORION.QM", "TT538.QM"})
      dir.write(f, platform::ReadWholeFile(std::string(QMT_SOURCE_DIR) + "/data/" + f).value_or(""));
    tk.settings.rigLinkMs = 140;
    tk.settings.bandIndex = 3;
  }

  // Radio 1 (and 2) on COM ports 3 and 4 with the given models, files read.
  void radios(const char* model1, RadioEmulator& radio1, const char* model2 = nullptr,
              RadioEmulator* radio2 = nullptr) {
    console::Settings& s = tk.settings;
    s.rig1Port = 3;
    s.radio1File = model1;
    channels.attach(3, radio1);
    if (model2) {
      s.rig2Port = 4;
      s.radio2File = model2;
      channels.attach(4, *radio2);
    }
    EXPECT_TRUE(rig.loadRigParameterFiles());
  }

  std::string text(int row, int col, int length) {
    con.present();
    return screen.text(row, col, length);
  }
  std::string row25(int col, int length) { return text(25, col, length); }

  FrameRecordingBackend screen;
  platform::Console con;
  platform::VirtualClock clock;
  platform::RecordingTones tones;
  console::Toolkit tk;
  TempDir dir;
  RecordingRigHost host;
  EmulatedCatChannels channels;
  radio::RigControl rig;
};

inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace testing_support
