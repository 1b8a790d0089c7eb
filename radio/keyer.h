// What the logger asks of CW keying and voice messages: one interface, held
// in the logger's state, with the keyer of this room behind it in the program
// and a recording fake in tests of the logger's own flow.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "radio/cw_message.h"

namespace radio {

// Message codes 104..111 are messages 1..8.
constexpr int kFirstMessageCode = 104;
constexpr int kLastMessageCode = 111;

struct MessageResult {
  bool sent = false;     // a message was expanded and its sending begun
  bool aborted = false;  // Esc stopped it
  int endCode = 0;       // 1 after #E, 2 after #B
  bool callSent = false;  // it carried the call of the callsign field and was keyed
};

class Keyer {
 public:
  virtual ~Keyer() = default;
  // Recomputes the timing after a change of speed, weight or calibration.
  virtual void setKeyerTiming() = 0;
  virtual void openKeyerPort() = 0;
  virtual void closeKeyerPort() = 0;
  virtual void releaseKeyAndPtt() = 0;
  virtual void muteKeyLine() = 0;
  virtual void calibrate() = 0;
  // Keyer actions 6, 7 and 8; 0 only applies the speed as it stands.
  virtual void adjustSpeed(int keyerAction) = 0;
  // The CW message of `keyCode` with its macros expanded from `values`.
  virtual MessageResult sendMessage(int keyCode, const MacroValues& values) = 0;
  // F<n>.WAV from `workDir` with PTT up while it plays.
  virtual void playVoiceMessage(int keyCode, const std::string& workDir) = 0;
  // Keyboard mode; `valuesFor` gives the macro values when it sends a
  // message. While a dupe is on show its message line is left standing.
  virtual void keyboardMode(const std::function<MacroValues()>& valuesFor, bool dupeShown) = 0;
  // TUNE: false when the keyer is not usable and nothing was keyed.
  virtual bool tune() = 0;
  // The parallel port's radio-select line and band-code register.
  virtual void setRadioSelectLine() = 0;
  virtual void resetLptDataPort() = 0;
  // The next message starts with the call again (it was corrected after it
  // had been sent).
  virtual void requestCallResend() = 0;
  // The next message follows one just sent: PTT is not given its lead again.
  virtual void skipNextPttLead() = 0;
  // The other radio became the active one: its keyer port, or the WinKey's
  // key output for it.
  virtual void radioSwitched() = 0;
};

// The fake for tests of the logger: every request is kept, nothing is keyed.
class RecordingKeyer : public Keyer {
 public:
  void setKeyerTiming() override { calls.push_back("timing"); }
  void openKeyerPort() override { calls.push_back("open"); }
  void closeKeyerPort() override { calls.push_back("close"); }
  void releaseKeyAndPtt() override { calls.push_back("release"); }
  void muteKeyLine() override { calls.push_back("mute"); }
  void calibrate() override { calls.push_back("calibrate"); }
  void adjustSpeed(int action) override { calls.push_back("speed " + std::to_string(action)); }
  MessageResult sendMessage(int keyCode, const MacroValues& values) override {
    calls.push_back("message " + std::to_string(keyCode));
    lastValues = values;
    return nextResult;
  }
  void playVoiceMessage(int keyCode, const std::string&) override { calls.push_back("voice " + std::to_string(keyCode)); }
  void keyboardMode(const std::function<MacroValues()>&, bool) override { calls.push_back("keyboard"); }
  bool tune() override {
    calls.push_back("tune");
    return true;
  }
  void setRadioSelectLine() override { calls.push_back("select"); }
  void resetLptDataPort() override { calls.push_back("data 0"); }
  void requestCallResend() override { calls.push_back("resend"); }
  void skipNextPttLead() override { calls.push_back("no lead"); }
  void radioSwitched() override { calls.push_back("switched"); }

  std::vector<std::string> calls;
  MacroValues lastValues;
  MessageResult nextResult{true, false, 0};
};

}  // namespace radio
