#include "console/config_status_page.h"

#include <gtest/gtest.h>

#include <string>

#include "console/configuration.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestWorld;

struct StatusPage : ::testing::Test {
  StatusPage() {
    console::SetConfigurationDefaults(w.tk);
    w.tk.enteredCall = "ZQ1ABC";
  }
  void show() {
    w.screen.type(" ");
    console::ShowConfigStatus(w.tk);
    w.show();
  }
  TestWorld w;
  console::Settings& s = w.tk.settings;
};

TEST_F(StatusPage, ShowsTheDefaultsUnderTheFileTitle) {
  show();
  EXPECT_EQ(w.text(1, 26, 30), "    QM.INI  -  File Status    ");
  EXPECT_EQ(w.text(3, 4, 27), "Radio-1 Keyer Port     ----");
  EXPECT_EQ(w.text(6, 4, 27), "Radio-1 Ctrl Port      ----");
  EXPECT_EQ(w.text(12, 4, 20), "BPS       R1 4800   ");
  EXPECT_EQ(w.text(12, 24, 7), "R2 4800");
  EXPECT_EQ(w.text(13, 4, 24), "Data Bits R1 8      R2 8");
  EXPECT_EQ(w.text(14, 4, 24), "Stop Bits R1 2      R2 2");
  EXPECT_EQ(w.text(15, 4, 24), "Parity    R1 N      R2 N");
  EXPECT_EQ(w.text(16, 4, 25), "Port Sharing Enabled   No");
  EXPECT_EQ(w.text(20, 4, 25), "Audit to .TXT file     No");
  EXPECT_EQ(w.text(22, 4, 27), "LinkTime 500  PollTime 1000");
  EXPECT_EQ(w.text(3, 37, 32), "CW Auto-Start Posn      Disabled");
  EXPECT_EQ(w.text(4, 37, 25), "CW Non-leading Zeros    0");
  EXPECT_EQ(w.text(5, 37, 26), "Suppress Leading Zeros  No");
  EXPECT_EQ(w.text(6, 37, 25), "CW Number 1 : A or 1    1");
  EXPECT_EQ(w.text(7, 37, 25), "CW Number 9 : N or 9    9");
  EXPECT_EQ(w.text(8, 37, 25), "Serial Padding Factor   0");
  EXPECT_EQ(w.text(9, 37, 31), "ESM - S&P AutoFill      Enabled");
  EXPECT_EQ(w.text(11, 37, 41), "<----------- WinKey Disabled ----------->");
  EXPECT_EQ(w.text(12, 37, 37), "PTT    On    Lead    10    Tail    10");
  EXPECT_EQ(w.text(13, 37, 38), "MINWPM15     WPMRANGE30    POTRANGE127");
  EXPECT_EQ(w.text(14, 37, 36), "WPM   28     WEIGHT  50    1st Extn0");
  EXPECT_EQ(w.text(15, 37, 40), "Ratio 50     Key Comp0     Mode Iambic B");
  EXPECT_EQ(w.text(17, 37, 20), "Paddle Status Normal");
  EXPECT_EQ(w.text(18, 37, 20), "Word Spacing  Normal");
  EXPECT_EQ(w.text(19, 37, 22), "Autospace     Disabled");
  EXPECT_EQ(w.text(20, 37, 15), "Switchpoint  40");
  EXPECT_EQ(w.text(21, 37, 13), "Sidetone  Off");
  EXPECT_EQ(w.text(21, 55, 23), "Speed Control: Keyboard");
  EXPECT_EQ(w.text(23, 45, 26), "Press any key to continue ");
  EXPECT_EQ(w.attr(3, 4), platform::MakeAttribute(15, w.tk.window.windowColour));
  EXPECT_EQ(w.attr(3, 26), platform::MakeAttribute(14, w.tk.window.windowColour));
  EXPECT_EQ(w.tk.enteredCall, "");
  EXPECT_EQ(w.screen.pendingKeys(), 0u);
}

TEST_F(StatusPage, PortsRadiosAndSwitchesAsSet) {
  s.keyer1Port = 52;
  s.keyer2Port = 3;
  s.rig1Port = 3;
  s.radio1File = "TS850";
  s.portSharing = 1;
  s.insertMode = 1;
  s.autoInsert = 1;  // insert mode hides automatic insert
  w.tk.esmOn = 1;
  s.cwStartPosition = 4;
  s.cwZeroOptions = "TA9Y3";
  s.winkeyEnabled = 1;
  s.winkeySpeedControl = "P";
  s.winkeyModeBits[5] = 1;
  s.winkeyModeBits[4] = 1;
  s.winkeyModeBits[3] = 1;
  s.winkeyModeBits[0] = 1;
  s.winkeyModeBits[1] = 1;
  show();
  EXPECT_EQ(w.text(3, 26, 5), " LPT2");
  EXPECT_EQ(w.text(4, 26, 5), " COM3");
  EXPECT_EQ(w.text(6, 26, 5), " COM3");
  EXPECT_EQ(w.text(9, 4, 14), "Radio-1  TS850");
  EXPECT_EQ(w.text(16, 27, 3), "Yes");
  EXPECT_EQ(w.text(19, 4, 26), "Auto Insert            No ");
  EXPECT_EQ(w.text(3, 61, 2), "4 ");
  EXPECT_EQ(w.text(4, 61, 1), "T");
  EXPECT_EQ(w.text(5, 61, 3), "Yes");
  EXPECT_EQ(w.text(6, 61, 1), "A");
  EXPECT_EQ(w.text(8, 61, 1), "3");
  EXPECT_EQ(w.text(11, 57, 7), "Enabled");
  EXPECT_EQ(w.text(15, 69, 7), "Bug Key");
  EXPECT_EQ(w.text(17, 51, 8), "Reversed");
  EXPECT_EQ(w.text(18, 51, 5), "Short");
  EXPECT_EQ(w.text(19, 51, 7), "Enabled");
  EXPECT_EQ(w.text(21, 70, 4), "Pot ");
}

TEST(StatusPageTexts, PortNumbers) {
  EXPECT_EQ(console::KeyerPortText(0), " ----");
  EXPECT_EQ(console::KeyerPortText(24), " COM24");
  EXPECT_EQ(console::KeyerPortText(51), " LPT1");
  EXPECT_EQ(console::RigPortText(0), " ----");
  EXPECT_EQ(console::RigPortText(3), " COM3");
}

}  // namespace
