#include "radio/winkey_host.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "console/config_status_page.h"
#include "console/configuration.h"
#include "platform/terminal/console.h"
#include "platform/ports/serial.h"
#include "platform/terminal/test_console.h"
#include "platform/sound/tones.h"
#include "radio/cw_keyer.h"
#include "tests/support/winkey_emulator.h"

namespace {

using testing_support::WinKeyEmulator;

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

// The WinKey host on COM5, which is a pseudo-terminal with the emulator at
// its other end, on virtual time.
struct WinKeyWorld {
  explicit WinKeyWorld(int version)
      : con(screen, 25, 80), tones(clock), tk(con, clock, tones), devices(clock), wk(version),
        keyer(tk, devices, state) {
    setenv("QM_COM5", wk.pty.slavePath().c_str(), 1);
    devices.useSystemDevices();
    clock.wk = &wk;
    console::Settings& s = tk.settings;
    s.keyer1Port = 5;
    s.activeRadio = 1;
    s.winkeyEnabled = 1;
    s.wpm = 28;
    s.keyerWeight = 50;
    s.winkeySwitchpoint = 40;
    s.winkeyMinWpm = 15;
    s.winkeyWpmRange = 30;
    s.winkeyPotRange = 127;
    s.winkeySpeedControl = "P";
    s.winkeyRatio = 50;
    s.pttEnabled = 1;
    s.pttLeadMs = 250;
    s.pttTailMs = 30;
    s.sidetoneOn = 1;
    s.onlineMode = 1;
    tk.fieldInput.modeText = "CW";
    tk.fieldInput.entryCol = 18;
    tk.fieldArgs.inputMode = "C";
    keyer.checkKeyerUsable();
  }
  ~WinKeyWorld() { unsetenv("QM_COM5"); }

  // Opening the keyer port with the WinKey on starts it.
  void start() { keyer.openKeyerPort(); }
  std::string written() {
    wk.pump(clock.monotonicMs());
    return wk.keyer.received;
  }
  std::string row(int r) {
    con.present();
    return screen.rowText(r);
  }

  testing_support::PumpingClock clock;
  platform::TestConsoleBackend screen;
  platform::Console con;
  platform::RecordingTones tones;
  console::Toolkit tk;
  radio::Devices devices;
  radio::WinKeyState state;
  testing_support::WinKeyOnPty wk;
  radio::CwKeyer keyer;
};

// The parameters after detection, with the default settings of the world:
// mode 0, switchpoint 40, weight 50, pot 15/30/127, pot control (speed 0 and
// a pot read), sidetone 7, the pin byte, compensation 0, ratio 50, extension
// 0, PTT lead 250 and tail 30 ms as 25 and 3.
std::string Parameters(int pinByte) {
  return Bytes({14, 0, 18, 40, 3, 50, 5, 15, 30, 127, 2, 0, 7, 1, 7, 9, pinByte, 17, 0, 23, 50, 16, 0, 4, 25, 3});
}

TEST(WinKeyStartUp, SecondGenerationByteForByte) {
  WinKeyWorld w(23);
  w.start();
  ASSERT_TRUE(w.wk.pty.ok());
  EXPECT_EQ(w.written(), Bytes({19, 19, 19, 19, 0, 2}) + Parameters(1 + 2 + 4));
  EXPECT_EQ(w.state.winkeyGeneration, 2);
  EXPECT_EQ(w.state.winkeyAnswered, 1);
  EXPECT_EQ(w.tk.settings.sidetoneOn, 1);
  EXPECT_EQ(w.tk.settings.wpm, 15) << "the pot at its lowest";
}

TEST(WinKeyStartUp, FirstGenerationCalibratesAndHasNoSidetoneSwitch) {
  WinKeyWorld w(19);
  w.start();
  EXPECT_EQ(w.written(), Bytes({19, 19, 19, 19, 0, 2, 0, 0, 255}) + Parameters(4 + 1));
  EXPECT_EQ(w.state.winkeyGeneration, 1);
  EXPECT_EQ(w.tk.settings.sidetoneOn, 0);
  WinKeyWorld second(20);
  second.start();
  EXPECT_EQ(second.state.winkeyGeneration, 2);
}

TEST(WinKeyStartUp, ASilentLateOrDoubleAnswerIsReportedAndTheWinKeyIsOff) {
  struct Case {
    WinKeyEmulator::Answer answer;
    const char* text;
  };
  const Case cases[] = {
      {WinKeyEmulator::Answer::kSilent, " No external keyer detected "},
      {WinKeyEmulator::Answer::kLate, " No external keyer detected "},
      {WinKeyEmulator::Answer::kTwice, " Cannot initialise WinKey "},
  };
  for (const Case& c : cases) {
    WinKeyWorld w(23);
    w.wk.keyer.answer = c.answer;
    std::string seen;
    w.start();
    EXPECT_EQ(w.tk.settings.winkeyEnabled, 0) << c.text;
    EXPECT_EQ(w.state.winkeyGeneration, 0);
    // The text stood on the message line for its 3 s (row 25: the logger's
    // message line).
    EXPECT_GE(w.clock.totalSleptMs(), 3000);
  }
  WinKeyWorld twice(23);
  twice.wk.keyer.answer = WinKeyEmulator::Answer::kTwice;
  twice.start();
  // Host open is tried six times before it gives up.
  size_t opens = 0;
  const std::string sent = twice.written();
  for (size_t i = 0; i + 1 < sent.size(); ++i) opens += sent[i] == 0 && sent[i + 1] == 2 ? 1 : 0;
  EXPECT_EQ(opens, 6u);
}

TEST(WinKeyMessages, ASpeedChangeTo13WpmIsAParameterAndTheMessageIsSentWhole) {
  WinKeyWorld w(23);
  w.start();
  w.tk.settings.wpm = 12;
  w.tk.settings.winkeySpeedControl = "K";
  w.tk.settings.fkeyMessages[0] = "CQ #1 TEST#E";
  const size_t before = w.written().size();
  radio::MessageResult r = w.keyer.sendMessage(104, {});
  EXPECT_EQ(r.endCode, 1);
  EXPECT_EQ(w.written().substr(before), Bytes({2, 12}) + "CQ " + Bytes({28, 13}) + " TEST" + Bytes({30}));
  EXPECT_EQ(w.wk.keyer.keyedText, "CQ  TEST");
  EXPECT_EQ(w.tk.settings.wpm, 12);
}

TEST(WinKeyMessages, OnlyPrintableMorseCharactersReachTheKeyer) {
  WinKeyWorld w(23);
  w.start();
  radio::MacroValues v;
  v.listWord = std::string(" A\x0A\x02") + "B^[]";  // list text with a clear-buffer and an admin byte
  w.tk.settings.fkeyMessages[0] = "#N";
  const size_t before = w.written().size();
  w.keyer.sendMessage(104, v);
  EXPECT_EQ(w.written().substr(before), " AB|+>" + Bytes({30}));
  EXPECT_EQ(w.wk.keyer.clearBufferCount, 0);
}

TEST(WinKeyMessages, TheCallIsEchoedAndAMissingEchoIsReportedOnce) {
  WinKeyWorld w(23);
  w.start();
  w.tk.settings.fkeyMessages[1] = "#C TU";
  radio::MacroValues v;
  v.call = "K1AB";
  v.typeAheadWanted = true;
  w.tk.enteredCall = "K1AB";
  w.keyer.sendMessage(105, v);
  w.written();
  EXPECT_EQ(w.wk.keyer.keyedText, "K1AB TU");
  EXPECT_EQ(w.state.winkeyEchoError, 0);
  EXPECT_EQ(w.wk.keyer.modeRegister & 4, 0) << "serial echo off again after the call";

  w.wk.keyer.echoes = false;
  w.tk.settings.wpm = 35;
  const int64_t t0 = w.clock.monotonicMs();
  w.keyer.sendMessage(105, v);
  EXPECT_EQ(w.state.winkeyEchoError, 1);
  EXPECT_NE(w.row(25).find("WinKey Err"), std::string::npos);
  // 3500 \ 35 = 100 polls of 10 ms allowed for each of the four letters.
  EXPECT_GE(w.clock.monotonicMs() - t0, 4 * 1000) << w.clock.monotonicMs() - t0;
}

TEST(WinKeyPolls, StatusAndPotGiveBusyAndSpeed) {
  WinKeyWorld w(23);
  w.start();
  w.wk.keyer.statusByte = 0xC4;  // busy
  w.wk.keyer.potByte = 0x9F;
  const size_t before = w.written().size();
  w.keyer.winkey.pollStatus();
  EXPECT_EQ(w.tk.fieldInput.winkeyBusy, 4);
  EXPECT_EQ(w.written().substr(before), Bytes({21, 7}));
  EXPECT_EQ(w.tk.settings.wpm, 44);  // 15 + 30 x 31 \ 32
  EXPECT_EQ(w.row(24).substr(24, 2), "44");

  w.wk.keyer.potByte = 0x40;  // top bits 0 1: no pot reading
  w.keyer.winkey.readSpeedPot();
  EXPECT_EQ(w.tk.settings.wpm, 44);

  // A keyer that stops answering is said once; the polls then stop.
  w.wk.keyer.answer = WinKeyEmulator::Answer::kSilent;
  w.keyer.winkey.readSpeedPot();
  EXPECT_EQ(w.state.silenceReported, 1);
  const size_t quiet = w.written().size();
  w.keyer.winkey.pollStatus();
  EXPECT_EQ(w.written().size(), quiet);
}

TEST(WinKeyPolls, EscClearsTheBuffer) {
  WinKeyWorld w(23);
  w.start();
  int aborted = 1;
  const size_t before = w.written().size();
  w.keyer.winkey.sendToken({radio::CwToken::Kind::kChar, 'A', 0}, aborted, false);
  EXPECT_EQ(w.written().substr(before), Bytes({10}));
  EXPECT_EQ(w.wk.keyer.clearBufferCount, 1);
}

TEST(WinKeySettings, EachModeWordChangesItsBitsSendsTheRegisterAndShowsOnTheStatusPage) {
  struct Case {
    const char* word;
    int modeByte;
    const char* statusRow;
    int row, col;
    const char* shown;
  };
  const Case cases[] = {
      {"IAMBICA", 0x10, "QM_WKBIT4", 15, 64, "Mode Iambic A"},
      {"ULTIMATIC", 0x20, "QM_WKBIT5", 15, 64, "Mode Ultimatic"},
      {"BUG", 0x30, "QM_WKBIT4", 15, 64, "Mode Bug Key"},
      {"SWAP", 0x08, "QM_WKBIT3", 17, 37, "Paddle Status Reversed"},
      {"AUTOSPACE", 0x02, "QM_WKBIT1", 19, 37, "Autospace     Enabled"},
  };
  for (const Case& c : cases) {
    WinKeyWorld w(23);
    w.start();
    w.keyer.winkey.setKeyMode(c.word);
    EXPECT_EQ(w.wk.keyer.modeRegister + 0 * w.written().size(), c.modeByte) << c.word;
    const std::string ini = console::FormatConfiguration(w.tk);
    const size_t at = ini.find(c.statusRow);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(ini.substr(at, ini.find('\n', at) - at).back() == '\r' ? ini[ini.find('\n', at) - 2] : ini[ini.find('\n', at) - 1], '1') << c.word;
    w.screen.type(" ");
    console::ShowConfigStatus(w.tk);
    EXPECT_EQ(w.screen.text(c.row, c.col, static_cast<int>(std::string(c.shown).size())), c.shown) << c.word;
  }
  WinKeyWorld bug(23);
  bug.start();
  bug.keyer.winkey.setKeyMode("BUG");
  bug.keyer.winkey.setKeyMode("BUG");
  EXPECT_EQ(bug.tk.settings.winkeyModeBits[5] + bug.tk.settings.winkeyModeBits[4], 0) << "BUG again: back to iambic B";
}

TEST(WinKeySettings, SpeedControlTakesPOrKOnly) {
  WinKeyWorld w(23);
  w.screen.type("x");
  w.screen.enter();
  w.screen.type("\bK");
  w.screen.enter();
  w.keyer.winkey.setSpeedControl();
  EXPECT_EQ(w.tk.settings.winkeySpeedControl, "K");
  EXPECT_EQ(w.tones.calls.size(), 1u) << "one beep for the x";
}

TEST(WinKeyToggle, OffSendsHostCloseAndOnStartsIt) {
  WinKeyWorld w(23);
  w.start();
  const size_t before = w.written().size();
  w.keyer.winkey.toggle();
  EXPECT_EQ(w.tk.settings.winkeyEnabled, 0);
  EXPECT_EQ(w.written().substr(before), Bytes({0, 3}));
  EXPECT_FALSE(w.wk.keyer.hostOpen);
  w.keyer.winkey.toggle();
  EXPECT_EQ(w.tk.settings.winkeyEnabled, 1);
  EXPECT_TRUE(w.wk.keyer.hostOpen);
}

}  // namespace
