// The port dialog: the keyer and rig ports of both radios, the rules of
// sharing a port, the port test and the model step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console_services.h"
#include "tests/radio/rig_world.h"

namespace {

using namespace testing_support;

std::string Answer(const std::string& text) { return "\x1b" + text + "\r"; }

struct DialogWorld : RigWorld {
  DialogWorld() {
    channels.attach(3, first);
    channels.attach(4, second);
  }
  void run(const std::vector<std::string>& answers) {
    for (const std::string& a : answers) screen.type(Answer(a));
    rig.runPortsSetup();
  }
  bool shown(const std::string& text) const { return screen.everShown(15, 24, text); }
  int beeps() const {
    int n = 0;
    for (const auto& t : tones.calls) n += t.frequencyHz == tk.sidetoneHz ? 1 : 0;
    return n;
  }
  KenwoodEmulator first, second;
};

TEST(PortsDialog, InvalidKeyerPortsAreRefusedAndNoRigPortSkipsTheModels) {
  DialogWorld w;
  w.tk.settings.rig2Port = 4;
  w.run({"25", "50", "53", "0", "0"});
  EXPECT_EQ(w.screen.pendingKeys(), 0u);
  EXPECT_EQ(w.tk.settings.keyer1Port, 53) << "LPT3 is kept";
  EXPECT_EQ(w.beeps(), 2);
  EXPECT_EQ(w.tk.settings.rig1Port, 0);
  EXPECT_EQ(w.tk.settings.rig2Port, 0) << "no first radio, no second";
  EXPECT_FALSE(w.screen.everShown(8, 22, "Radio-1 Model?"));
  EXPECT_TRUE(w.screen.everShown(8, 22, "CW Port for first Radio:"));
  EXPECT_EQ(w.host.calls, (std::vector<std::string>{"config status"}));
}

TEST(PortsDialog, APortThatDoesNotOpenIsAskedAgain) {
  DialogWorld w;
  w.run({"7", "0", "0", "0"});
  EXPECT_TRUE(w.shown("COM7 does not exist, or is busy  "));
  EXPECT_EQ(w.tk.settings.keyer1Port, 0);
  EXPECT_EQ(w.screen.pendingKeys(), 0u);
}

TEST(PortsDialog, RadioOnesRigPortMayShareTheKeyersRadioTwosMayNot) {
  DialogWorld w;
  w.run({"3", "4", "3", "3", "4", "0", "TS2000"});
  EXPECT_EQ(w.screen.pendingKeys(), 0u);
  EXPECT_TRUE(w.shown("COM3 is now shared as a CW Port"));
  EXPECT_EQ(w.tk.settings.portSharing, 1);
  EXPECT_TRUE(w.shown("Radios cannot share COM3"));
  EXPECT_TRUE(w.shown("COM4 cannot be shared as a CW Port"));
  EXPECT_EQ(w.tk.settings.rig1Port, 3);
  EXPECT_EQ(w.tk.settings.rig2Port, 0);
  EXPECT_EQ(w.tk.settings.radio1File, "TS2000");
  EXPECT_EQ(w.rig.state.active.family, 'K');
  EXPECT_FALSE(w.screen.everShown(8, 22, "Radio-2 Model?")) << "no second rig port";
}

TEST(PortsDialog, ModelsAreAskedUntilTheirFilesLoad) {
  DialogWorld w;
  w.run({"0", "0", "3", "4", "GONE", "IC706G", "", "ts2000", "ic706g"});
  EXPECT_EQ(w.screen.pendingKeys(), 0u);
  EXPECT_TRUE(w.shown("GONE not found "));
  bool titled = false;
  for (int col = 1; col < 60; ++col) titled = titled || w.screen.everShown(17, col, " Rig Control Files ");
  EXPECT_TRUE(titled);
  EXPECT_TRUE(w.screen.everShown(18, 5, "FT1000MP FT847    IC706G   ORION    TS2000   TT538"));
  EXPECT_EQ(w.tk.settings.radio1File, "TS2000") << "upper-cased";
  EXPECT_EQ(w.tk.settings.radio2File, "IC706G");
  EXPECT_EQ(w.rig.state.saved[1].family, 'I');
  EXPECT_EQ(w.rig.state.rigPortName[1], "COM4");
}

TEST(PortsDialog, NoneLoadsNoRigFile) {
  DialogWorld w;
  w.run({"0", "0", "3", "0", "NONE"});
  EXPECT_EQ(w.screen.pendingKeys(), 0u);
  EXPECT_EQ(w.rig.state.saved[0].family, ' ');
}

TEST(PortsDialog, AtStartUpGoodStoredValuesAskNothing) {
  DialogWorld w;
  w.tk.settings.rig1Port = 3;
  w.tk.settings.radio1File = "ORION";
  w.rig.askPortSettings();
  EXPECT_EQ(w.rig.state.portsInteractive, 0);
  EXPECT_EQ(w.rig.state.active.family, 'O');
  // A stored model without a file makes the dialog ask.
  DialogWorld bad;
  bad.tk.settings.rig1Port = 3;
  bad.tk.settings.radio1File = "GONE";
  bad.screen.type(Answer("TS2000"));
  bad.rig.askPortSettings();
  EXPECT_EQ(bad.rig.state.portsInteractive, 1);
  EXPECT_EQ(bad.tk.settings.radio1File, "TS2000");
}

TEST(ComDeviceName, TheWindowsDeviceNamespaceFromCom10On) {
  EXPECT_EQ(radio::ComDeviceName(9), "COM9");
  EXPECT_EQ(radio::ComDeviceName(12), "\\\\.\\COM12");
}

}  // namespace
