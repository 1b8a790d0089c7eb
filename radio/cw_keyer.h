// The own CW keyer: the key line (DTR of a serial port, or the control
// register of a parallel port), the PTT line (RTS, or the register's PTT
// bit), element timing in loop units to deadlines on the monotonic clock with
// the keyboard polled at least once a millisecond, the F-key messages,
// keyboard mode, TUNE and the voice messages. With the WinKey on, characters
// and commands go to the WinKey host instead and nothing here waits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "console/toolkit.h"
#include "radio/cw_message.h"
#include "radio/cw_timing.h"
#include "radio/devices.h"
#include "radio/keyer.h"
#include "radio/winkey_host.h"

namespace radio {

// The parallel port's control register: bit 0 always set, bit 1 radio 1
// selected, bit 2 PTT, bit 3 the key (0 = key down).
struct LptControlValues {
  uint8_t idle, pttOn, keyDownWithPtt, keyDownWithoutPtt;
};
constexpr LptControlValues kLptRadio1{0x0B, 0x0F, 0x07, 0x03};
constexpr LptControlValues kLptRadio2{0x09, 0x0D, 0x05, 0x01};

struct KeyerState {
  std::string keyerPortName;  // device of the active radio's keyer COM port
  int keyerPortOpened = 0;
  int lptNumber = 0;  // 1..4 while the active keyer is a parallel port
  int keyLineMuted = 0;
  int cwAborted = 0;
  int elementsSuppressed = 0;
  int skipLeadingSpace = 0;
  int wpmAtMessageStart = 0;
  int slowToggle = 0;
  int typeAheadOn = 0;
  CwMessage message;
  int callEndPos = 0;   // 1-based position of the call's last character
  int sendIndex = 0;    // 1-based position of the character being sent
  int messageEndCode = 0;
  int resendCallFlag = 0;
  int skipPttLead = 0;  // for the next message only
};

class CwKeyer : public Keyer {
 public:
  CwKeyer(console::Toolkit& tk, Devices& devices, WinKeyState& winkeyState);

  void setKeyerTiming() override;
  void openKeyerPort() override;
  void closeKeyerPort() override;
  void releaseKeyAndPtt() override;
  void muteKeyLine() override { state.keyLineMuted = 1; }
  void calibrate() override;
  void adjustSpeed(int keyerAction) override;
  MessageResult sendMessage(int keyCode, const MacroValues& values) override;
  void playVoiceMessage(int keyCode, const std::string& workDir) override;
  void keyboardMode(const std::function<MacroValues()>& valuesFor, bool dupeShown) override;
  bool tune() override;
  void setRadioSelectLine() override;
  void resetLptDataPort() override;
  void requestCallResend() override { state.resendCallFlag = 1; }
  void skipNextPttLead() override { state.skipPttLead = 1; }
  void radioSwitched() override;

  // keyerUsable: not in SSB without voice ESM, not without a keyer port.
  void checkKeyerUsable();
  // One character, or one speed change, of a message.
  void sendCwCharacter(const CwToken& token);
  // One loop unit's keyboard handling (Esc, the speed keys, call corrections).
  void pollKeyboard();

  KeyerTiming timing;
  KeyerState state;
  WinKeyHost winkey;
  // Redraws the status bar after a speed change.
  std::function<void()> drawStatusBar;

 private:
  bool winkeyOn() const { return tk_.settings.winkeyEnabled == 1; }
  int activeKeyerPort() const;
  void selectLptPort();
  const LptControlValues& lptValues() const;
  bool writeLptControl(uint8_t value);
  platform::SerialPort* keyerPort();
  bool setKey(bool down);
  void setPtt(bool on);
  void waitUnits(int64_t units, bool stopOnAbort);
  void endTiming() { chainActive_ = false; }
  void sendElement(int32_t units);
  void sendLetterSpace();
  void sendWordSpace(bool half);
  void sendMessageTokens(bool fromKeyboardMode);
  void abortMessage();
  void editCallBeingSent(unsigned char c);
  MessageResult sendExpanded(ExpandedMessage expanded, bool fromKeyboardMode);

  console::Toolkit& tk_;
  Devices& devices_;
  std::unique_ptr<platform::ParallelPort> lpt_;
  int lptOpenNumber_ = 0;
  bool chainActive_ = false;
  int64_t chainStartNs_ = 0;
  int64_t chainUnits_ = 0;
  int64_t lastPollNs_ = 0;
};

}  // namespace radio
