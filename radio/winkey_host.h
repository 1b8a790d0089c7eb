// The host side of the WinKey external keyer's serial protocol (1200 bit/s):
// detection and start-up, the parameter commands, the mode register, status
// and speed-pot polls, and the characters of a message. Every exchange is a
// write, a fixed pause and a read of what has arrived; no read waits for the
// keyer, so one that stops answering never holds up the keyboard.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/toolkit.h"
#include "radio/cw_message.h"
#include "radio/serial_channels.h"

namespace radio {

struct WinKeyState {
  int winkeyGeneration = 0;  // 0 not answered, 1 first generation, 2 second
  int keyOutput1 = 1;
  int keyOutput2 = 0;
  int winkeyAnswered = 0;
  int winkeyEchoError = 0;
  int lastShownWpm = -1;
  // The keyer stopped answering polls: said once, then polls are left alone
  // until the next start-up of the WinKey.
  int silenceReported = 0;
};

// Command bytes of the host protocol.
namespace wk {
constexpr uint8_t kAdmin = 0, kAdminCalibrate = 0, kAdminHostOpen = 2, kAdminHostClose = 3;
constexpr uint8_t kSidetone = 1, kSpeed = 2, kWeight = 3, kPttLeadTail = 4, kSpeedPotSetup = 5;
constexpr uint8_t kGetPot = 7, kPinConfig = 9, kClearBuffer = 10, kKeyImmediate = 11, kMode = 14;
constexpr uint8_t kFirstExtension = 16, kKeyCompensation = 17, kPaddleSwitchpoint = 18, kNop = 19;
constexpr uint8_t kRequestStatus = 21, kDitDahRatio = 23, kMergeLetters = 27, kBufferedSpeed = 28;
constexpr uint8_t kCancelBufferedSpeed = 30;
}  // namespace wk

// Command 9: PTT, sidetone and the key output of the active radio. A first
// generation keyer has one output and no sidetone switch (the setting is
// turned off).
std::vector<uint8_t> WinKeyPinConfiguration(console::Settings& s, WinKeyState& wk);
// Command 14's byte from QM_WKBIT7 .. QM_WKBIT0.
uint8_t WinKeyModeByte(const console::Settings& s);

class WinKeyHost {
 public:
  WinKeyHost(console::Toolkit& tk, SerialChannels& channels, WinKeyState& state) : tk_(tk), channels_(channels), state_(state) {}

  WinKeyState& state() { return state_; }
  // WinKey on and the keyer usable.
  bool ready() const;
  void send(const std::vector<uint8_t>& bytes);
  void flushInput();

  void init();                     // InitWinKey
  void toggle();                   // WINKEY
  void closeHost();                // at program end
  void sendMode();                 // SendWinKeyMode
  void setKeyMode(std::string_view word);  // SWAP, IAMBICA ...
  void setSpeedControl();          // WKSPEED
  void pollStatus();               // every 2 s from the empty callsign field
  void readSpeedPot();
  void sendSpeed();                // 2, wpm with keyboard speed control
  void calibrate();                // 0, 0 for a first-generation keyer

  // One token of a message. Only printable Morse characters become text
  // bytes; speed changes become the buffered-speed command with the running
  // speed as its parameter byte.
  void sendToken(const CwToken& token, int& cwAborted, bool typeAheadOn);
  void beginMessage(bool hasSpeedChanges);
  void endMessage();

  // One loop unit of the keyer, run while an echo is awaited.
  std::function<void()> keyerUnit;
  std::function<void()> drawStatusBar;
  // The keyer's CheckKeyerUsable.
  std::function<void()> checkKeyerUsable;

 private:
  platform::SerialPort* port() { return channels_.port(kKeyerChannel); }
  std::string readWaiting();
  bool waitEcho(unsigned char c, int& cwAborted);

  console::Toolkit& tk_;
  SerialChannels& channels_;
  WinKeyState& state_;
  int runningSpeed_ = 0;
  bool messageHasSpeedChanges_ = false;
};

}  // namespace radio
