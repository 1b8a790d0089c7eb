#include "radio/rig/rig_control.h"

#include <optional>

#include "console/basic_text.h"
#include "radio/rig/rig_family.h"
#include "radio/rig/rig_frequency.h"

namespace radio {

std::string ComDeviceName(int port) {
  return (port < 10 ? "COM" : "\\\\.\\COM") + std::to_string(port);
}

namespace {

char VfoLetter(char digit) { return digit == '1' ? 'B' : 'A'; }

}  // namespace

int RigControl::activeChannel() const {
  const console::Settings& s = tk_.settings;
  return s.activeRadio == 2 ? s.rig2Channel : s.rig1Channel;
}

bool RigControl::linkUsable() const {
  const console::Settings& s = tk_.settings;
  if (s.rig1Port == 0 || !state.radioLinkOn) return false;
  return s.activeRadio != 2 || s.rig2Port > 0;
}

bool RigControl::mayCommand() const { return linkUsable() && state.rigPortsOpened; }

// Error 68 of the serial layer (device unavailable) takes rig control off for
// good; any other error makes the logging screen toggle LINK.
bool RigControl::takeIo(CatIo io) {
  if (io == CatIo::kOk) return true;
  if (io == CatIo::kUnavailable) {
    tk_.color(tk_.logColour, tk_.deskColour);
    tk_.printAt(25, 27, "  Port not available.        ");
    state.errorState = 2;
    tk_.settings.rig1Port = 0;
    tk_.settings.rig2Port = 0;
  } else if (state.errorState != 2) {
    state.errorState = 1;
    state.linkRequested = true;
  }
  return false;
}

bool RigControl::send(const std::string& bytes) {
  if (bytes.empty()) return true;
  if (channels_ == nullptr) return false;
  return channels_->write(activeChannel(), bytes) == CatIo::kOk;
}

void RigControl::dropWaiting() {
  if (channels_ == nullptr) return;
  std::string ignored;
  channels_->readWaiting(activeChannel(), ignored);
}

std::string RigControl::takePendingCommand() {
  if (state.linkRequested) {
    state.linkRequested = false;
    return "LINK";
  }
  if (!state.rigChangePending) return "";
  state.rigChangePending = false;
  // Only a band move is handed on: the logger never takes its mode from the
  // rig.
  return state.rigModeText.size() >= 3 && state.rigModeText[0] == 'B' ? state.rigModeText : "";
}

void RigControl::poll(bool callFieldHasText) {
  console::Settings& s = tk_.settings;
  if (callFieldHasText || !state.radioLinkOn || s.rig1Port == 0) return;
  state.freqOffsetKhz = state.lastFreqOffsetKhz;
  const int row = tk_.con.cursorRow(), col = tk_.con.cursorCol();
  if (state.errorState != 2) state.errorState = 0;
  if (!state.rigPortsOpened) {
    state.rigPortsOpened = true;
    openRigPorts();
    s.activeRadio = 1;
    state.active = state.saved[0];
    host_.releaseKeyAndPtt();
  }
  if (state.errorState == 0) sendRigPoll();
  tk_.color(tk_.qsoEntryColour, tk_.deskColour);
  if (s.rig1Port != 0) dropWaiting();
  tk_.con.setCursor(row, col);
}

void RigControl::openRigPorts() {
  console::Settings& s = tk_.settings;
  for (int radio = 2; radio >= 1; --radio) {
    const int port = radio == 1 ? s.rig1Port : s.rig2Port;
    if (port <= 0) continue;
    state.rigPortName[static_cast<size_t>(radio - 1)] = ComDeviceName(port);
    const int channel = radio == 1 ? s.rig1Channel : s.rig2Channel;
    if (channels_ == nullptr) {
      takeIo(CatIo::kUnavailable);
      return;
    }
    channels_->close(channel);
    tk_.pause(5);
    if (!takeIo(channels_->open(channel, port))) return;
    if (radio == 2 && (s.rig2Bps == 0 || s.rig2StopBits == 0)) {
      s.rig2Bps = s.rig1Bps;
      s.rig2StopBits = s.rig1StopBits;
    }
    int32_t& bps = radio == 1 ? s.rig1Bps : s.rig2Bps;
    CatLineSettings line;
    line.bitsPerSecond = bps;
    line.dataBits = s.rigDataBits == 7 ? 7 : 8;
    line.parity = line.dataBits == 8 || s.rigParity.empty() ? 'N' : s.rigParity[0];
    line.stopBits = (radio == 1 ? s.rig1StopBits : s.rig2StopBits) == 2 ? 2 : 1;
    line.raiseDtrAndRts = radio == 1 && s.portSharing == 0;
    if (channels_->configure(channel, line) != CatIo::kOk) {
      bps = static_cast<int32_t>(state.previousBitsPerSecond[static_cast<size_t>(radio - 1)]);
      tk_.color(14, tk_.deskColour);
      tk_.printAt(25, 2, "Comms or BPS error - rig control inactive");
      tk_.pause(3000);
      return;
    }
    const std::string init = InitStringFor(state.saved[static_cast<size_t>(radio - 1)]);
    if (!init.empty() && !takeIo(channels_->write(channel, init))) return;
  }
}

void RigControl::sendRigPoll() {
  const RigParameterSet& p = state.active;
  std::string command = p.poll1;
  if (p.poll1 == p.poll2) {
    state.pollState = 0;
  } else {
    state.pollState = state.modePollNext ? 2 : 1;
    if (state.modePollNext) command = p.poll2;
    state.modePollNext = !state.modePollNext;
  }
  if (channels_ == nullptr) return;
  const int channel = activeChannel();
  std::string reply;
  if (!takeIo(channels_->readWaiting(channel, reply))) return;
  if (!takeIo(channels_->write(channel, PollCommandFor(p, command)))) return;
  state.rigChangePending = false;
  tk_.pause(tk_.settings.rigLinkMs);
  reply.clear();
  if (!takeIo(channels_->readWaiting(channel, reply))) return;
  if (reply.empty()) {
    // A radio that does not answer blanks its frequency; the next reply is
    // printed again.
    state.lastRigFrequencyText.clear();
    tk_.color(tk_.deskColour, tk_.deskColour);
    tk_.printAt(25, 18, std::string(10, ' '));
    return;
  }
  if (state.monitorOn) {
    tk_.color(15, tk_.deskColour);
    tk_.printAt(1, 1, std::string(80, ' '));
    tk_.printAt(2, 1, std::string(80, ' '));
    tk_.pause(100);
    for (size_t i = 0; i < reply.size() && i < 40; ++i)
      tk_.printAt(i < 20 ? 1 : 2, 1 + 4 * static_cast<int>(i % 20),
                  std::to_string(static_cast<unsigned char>(reply[i])));
  }
  decodeRigReply(reply);
}

void RigControl::bandToRigBandCode(int bandIndex) {
  if (state.rigModeText.empty()) return;
  tk_.settings.bandIndex = bandIndex;
}

void RigControl::decodeRigReply(const std::string& reply) {
  const RigParameterSet& p = state.active;
  state.rigVfoDigit = DecodeRigVfoDigit(p, reply);
  state.rigVfoMark = VfoLetter(state.rigVfoDigit);
  if (state.pollState != 2) {
    const std::optional<long long> hz = DecodeRigFrequency(p, reply);
    if (!hz) return;
    state.rigFrequencyHz = *hz;
  }
  const std::optional<RigBand> band = FreqToBand(state.rigFrequencyHz);
  host_.resetLptDataPort();
  if (!band) {
    showRigFrequency();
    return;
  }
  state.rigModeText = band->word;
  if (band->bandIndex != tk_.settings.bandIndex) {
    if (state.skipBandChangeOnce) {
      state.skipBandChangeOnce = false;
    } else {
      bandToRigBandCode(band->bandIndex);
      state.rigChangePending = true;
    }
    return;
  }
  if (state.pollState == 1) {
    showRigFrequency();
    return;
  }
  // A reply without a readable mode keeps the mode last read.
  if (const std::optional<int> code = DecodeRigMode(p, reply)) {
    state.rigModeCode = std::to_string(*code);
    const std::string word = ModeWordOf(p, *code);
    if (!word.empty()) state.rigModeText = word;
  }
  showRigFrequency();
}

void RigControl::showRigFrequency() {
  const std::string text = RigFrequencyText(state.rigFrequencyHz);
  if (text.size() > 9) return;
  // The message line is cleared by much of the logging screen; a frequency
  // wiped there is printed again even when it has not changed.
  auto onScreen = [this, &text] {
    for (size_t i = 0; i < text.size(); ++i) {
      const platform::Cell c = tk_.con.cell(24 + tk_.screenRowOffset, 17 + tk_.screenColOffset + static_cast<int>(i));
      if (c.ch != static_cast<uint8_t>(text[i])) return false;
    }
    return true;
  };
  if (text != state.lastRigFrequencyText || !onScreen()) {
    state.lastRigFrequencyText = text;
    tk_.color(tk_.deskColour, tk_.deskColour);
    tk_.printAt(25, 1, std::string(17, ' '));
    tk_.color(tk_.logColour, tk_.deskColour);
    tk_.printAt(25, 18, text + std::string(9 - text.size(), ' '));
  }
  state.shownFrequencyText = text;

  // The run-frequency guard: in ESM run mode a QSY away from the run
  // frequency means the operator went hunting.
  const long long f = state.rigFrequencyHz / 10;
  console::FieldInputState& fi = tk_.fieldInput;
  if (!state.runReferenceTaken || fi.runFrequencyReset) {
    fi.runFrequencyReset = 0;
    state.runReferenceTaken = true;
    state.runReference = f;
  }
  if (MovedOffRunFrequency(f, state.runReference, tk_.settings.runRange) && host_.modeIsCw() && tk_.esmOn &&
      fi.searchPounceMode == 0) {
    fi.searchPounceMode = 1;
    tk_.settings.logOnEnter = fi.savedLogOnEnter;
    host_.redrawStatusBar();
  }

  const FrequencyOffset o = FrequencyOffsetOf(state.rigFrequencyHz, state.lastFreqOffsetKhz);
  if (o.found) {
    state.freqOffsetKhz = o.offsetKhz;
    state.lastOffsetBand = o.bandNumber;
  } else {
    state.freqOffsetKhz = o.offsetKhz;
    state.lastFreqOffsetKhz = o.offsetKhz;
    if (state.lastOffsetBand != tk_.settings.bandIndex) state.rigChangePending = true;
  }
}

void RigControl::qsyRig(const std::string& frequencyText, char vfoDigit) {
  if (!mayCommand()) return;
  state.lastRigFrequencyText.clear();
  const std::optional<long long> hz = RigFrequencyTextToHz(frequencyText);
  const bool changed = hz && (state.temporarySwitch || frequencyText != state.shownFrequencyText);
  if (changed) state.rigFrequencyHz = *hz;
  const RigParameterSet& p = state.active;
  const RigFamilyEntry& family = RigFamilyOf(p.family);
  if (p.family == 'K' && !state.temporarySwitch && vfoDigit != state.rigVfoDigit) {
    state.rigVfoDigit = vfoDigit;
    if (!send(VfoSelectCommand(vfoDigit))) return;
  }
  if (changed) {
    if (!send(QsyFrequencyCommand(p, *hz, VfoLetter(state.temporarySwitch ? state.rigVfoDigit : vfoDigit))))
      return;
    if (family.bandCheckAfterQsy && !state.temporarySwitch) {
      const std::optional<RigBand> band = FreqToBand(*hz);
      if (band && band->bandIndex != tk_.settings.bandIndex) {
        state.rigModeText = band->word;
        bandToRigBandCode(band->bandIndex);
        state.skipBandChangeOnce = true;
        state.rigChangePending = true;
      }
    }
  }
  if (hz) state.shownFrequencyText = frequencyText;
  host_.redrawSummary();
}

void RigControl::qsyToMemory(const std::string& frequencyText, char vfoDigit) {
  // The quick memory keeps its frequency right-aligned.
  const size_t first = frequencyText.find_first_not_of(' ');
  qsyRig(first == std::string::npos ? "" : frequencyText.substr(first), vfoDigit);
}

void RigControl::tuneToKhz(long khz) {
  if (!mayCommand()) return;
  state.lastRigFrequencyText.clear();
  host_.storeQuickMemory();
  if (khz > 0) send(TypedFrequencyCommand(state.active, khz, state.rigVfoMark));
  dropWaiting();
  poll(false);
}

void RigControl::switchRadio() {
  console::Settings& s = tk_.settings;
  if (s.rig1Port == 0 || s.rig2Port == 0) return;
  s.activeRadio = s.activeRadio == 1 ? 2 : 1;
  host_.radioSwitched(state.temporarySwitch);
  state.active = state.saved[static_cast<size_t>(s.activeRadio - 1)];
}

void RigControl::qsyOtherRadio() {
  const console::Settings& s = tk_.settings;
  if (s.rig1Port == 0 || s.rig2Port == 0) return;
  const std::string text = state.shownFrequencyText;
  state.temporarySwitch = true;
  switchRadio();
  qsyRig(text, state.rigVfoDigit);
  switchRadio();
  state.temporarySwitch = false;
}

void RigControl::takeOtherRadioFrequency() {
  const console::Settings& s = tk_.settings;
  if (s.rig1Port == 0 || s.rig2Port == 0) return;
  tk_.con.setCursorVisible(false);
  const std::string ours = state.shownFrequencyText;
  state.temporarySwitch = true;
  switchRadio();
  for (int i = 0; i < 3; ++i) poll(false);
  const std::string theirs = state.shownFrequencyText;
  qsyRig(ours, state.rigVfoDigit);
  switchRadio();
  qsyRig(theirs, state.rigVfoDigit);
  if (const std::optional<long long> hz = RigFrequencyTextToHz(theirs)) {
    if (const std::optional<RigBand> band = FreqToBand(*hz)) {
      state.rigModeText = band->word;
      bandToRigBandCode(band->bandIndex);
    }
  }
  state.rigChangePending = true;
  host_.redrawSummary();
  tk_.con.setCursorVisible(true);
  state.temporarySwitch = false;
}

void RigControl::toggleLink() {
  if (tk_.settings.rig1Port == 0) return;
  state.radioLinkOn = !state.radioLinkOn;
  tk_.color(tk_.logColour, tk_.deskColour);
  tk_.printAt(25, 2, std::string("Radio LINK ") + (state.radioLinkOn ? "Enabled" : "Disabled"));
  tk_.pause(1500);
}

void RigControl::closeCatChannelInUse() {
  if (channels_ != nullptr) channels_->close(activeChannel());
}

void RigControl::closeKeyerAndCatChannels() {
  host_.closeKeyerPort();
  if (channels_ == nullptr) return;
  const console::Settings& s = tk_.settings;
  channels_->close(s.keyerChannel);
  channels_->close(s.rig1Channel);
  channels_->close(s.rig2Channel);
}

void RigControl::closeAllPorts() {
  closeKeyerAndCatChannels();
  if (channels_ != nullptr) channels_->close(17);
  state.rigPortsOpened = false;
}

void RigControl::noteBitRateChange(int radio, long previous) {
  if (radio == 1 || radio == 2) state.previousBitsPerSecond[static_cast<size_t>(radio - 1)] = previous;
}

}  // namespace radio
