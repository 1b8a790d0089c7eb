// Rig control over CAT: the port dialog's rig steps, the rig parameter files
// of both radios, the poll (send, wait the link time, read, decode, show) and
// the frequency commands. The flow is the same for every radio family; the
// family's differences come from its table entry and its rig file.
#pragma once

#include <array>
#include <string>

#include "console/toolkit.h"
#include "radio/rig/cat_channels.h"
#include "radio/rig/rig.h"
#include "radio/rig/rig_parameters.h"

namespace radio {

// What rig control asks of the rest of the logger: the keyer, the status bar,
// the quick memory and the windows.
class RigHost {
 public:
  virtual ~RigHost() = default;
  virtual void releaseKeyAndPtt() {}
  virtual void resetLptDataPort() {}
  // The active radio changed: the keyer follows it unless the switch is a
  // temporary one of the two-radio operations.
  virtual void radioSwitched(bool /*temporary*/) {}
  // The keyer lets go of its port (key and PTT released first), so that its
  // next message opens the port again with the settings then in force.
  virtual void closeKeyerPort() {}
  // The WinKey start-up on the keyer port, after the port dialog.
  virtual void initWinKey() {}
  virtual bool modeIsCw() const { return false; }
  virtual void redrawStatusBar() {}
  virtual void storeQuickMemory() {}
  virtual void redrawSummary() {}
  virtual void showConfigStatus() {}
};

struct RigState {
  std::array<RigParameterSet, 2> saved{};  // per radio
  RigParameterSet active;                  // always a copy of the active radio's
  std::array<std::string, 2> rigPortName{};
  bool radioLinkOn = true;
  bool rigPortsOpened = false;
  int errorState = 0;  // 0 none, 1 error (the screen toggles LINK), 2 port not available
  bool monitorOn = false;
  int pollState = 0;  // 0 one command, 1 frequency poll, 2 mode poll
  bool modePollNext = false;
  std::array<long, 2> previousBitsPerSecond{4800, 4800};

  long long rigFrequencyHz = 0;
  std::string rigModeText;  // band word after a band move; "CW"/"SSB" from the mode
  bool rigChangePending = false;
  char rigVfoDigit = ' ';
  char rigVfoMark = 'A';
  std::string rigModeCode;
  std::string lastRigFrequencyText;  // printed last (cleared to print again)
  std::string shownFrequencyText;    // the frequency last shown or tuned
  int freqOffsetKhz = 0;
  int lastFreqOffsetKhz = 0;
  int lastOffsetBand = 0;
  bool runReferenceTaken = false;
  long long runReference = 0;  // 10 Hz units
  bool skipBandChangeOnce = false;
  bool temporarySwitch = false;
  bool linkRequested = false;  // a port error: the screen runs LINK

  int portsInteractive = 0;
};

class RigControl : public Rig {
 public:
  // Rig files are read from `workDir`; the radios are reached through
  // `channels` (none: no port opens).
  RigControl(console::Toolkit& tk, RigHost& host, const std::string& workDir, CatChannels* channels = nullptr)
      : tk_(tk), host_(host), channels_(channels), workDir_(workDir) {}

  void setChannels(CatChannels* channels) { channels_ = channels; }

  // Rig.
  void poll(bool callFieldHasText) override;
  void tuneToKhz(long khz) override;
  void qsyToMemory(const std::string& frequencyText, char vfoDigit) override;
  bool linkUsable() const override;
  void switchRadio() override;
  void qsyOtherRadio() override;
  void takeOtherRadioFrequency() override;
  void runPortsSetup() override;
  void askPortSettings() override;
  void toggleLink() override;
  void radioModelStep() override;
  void closeCatChannelInUse() override;
  void closeKeyerAndCatChannels() override;
  void markPortsClosed() override { state.rigPortsOpened = false; }
  void closeAllPorts() override;
  void setByteMonitor(bool on) override { state.monitorOn = on; }
  void noteBitRateChange(int radio, long previous) override;
  std::string takePendingCommand() override;
  int frequencyOffsetKhz() const override { return state.freqOffsetKhz; }
  int lastFrequencyOffsetKhz() const override { return state.lastFreqOffsetKhz; }
  std::string modeCode() const override { return state.rigModeCode; }
  char vfoDigit() const override { return state.rigVfoDigit; }
  std::string shownFrequencyText() const override { return state.shownFrequencyText; }
  void bandSelected() override {
    state.runReferenceTaken = false;
    state.freqOffsetKhz = 0;
  }

  // The steps, open for tests.
  bool loadRigParameterFiles();
  void openRigPorts();
  void sendRigPoll();
  void decodeRigReply(const std::string& reply);
  void showRigFrequency();
  void qsyRig(const std::string& frequencyText, char vfoDigit);
  // TestOpenComPort: kind 0 the keyer, 1 or 2 a radio's rig port.
  bool testOpenComPort(int kind, int port);

  RigState state;

 private:
  int activeChannel() const;
  bool mayCommand() const;
  // Sends on the active radio's channel; false ends the operation quietly.
  bool send(const std::string& bytes);
  void dropWaiting();
  bool takeIo(CatIo io);
  void bandToRigBandCode(int bandIndex);

  // The port dialog (ports_dialog.cpp).
  void showPromptBox(const char* const lines[4]);
  int askPortNumber(const char* const lines[4], int current);
  std::string askModel(const char* const lines[4], const std::string& current);
  bool askRadioModels();
  void listRigFiles();
  void dialogMessage(const std::string& text, int ms);

  console::Toolkit& tk_;
  RigHost& host_;
  CatChannels* channels_ = nullptr;
  const std::string& workDir_;
};

// "COM" n, or "\\.\COM" n from 10 on (the name a port is known by).
std::string ComDeviceName(int port);

}  // namespace radio
