#include "radio/cw_keyer.h"

#include <cmath>
#include <utility>

#include "console/console_services.h"
#include "platform/files.h"

namespace radio {

namespace {

constexpr int kEsc = 27;
constexpr int kBackspace = 8;
constexpr int kExtPgUp = 73;
constexpr int kExtPgDn = 81;
constexpr int64_t kPollEveryNs = 1'000'000;

bool IsCallCharacter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'; }

}  // namespace

CwKeyer::CwKeyer(console::Toolkit& tk, Devices& devices, WinKeyState& winkeyState)
    : winkey(tk, devices.channels, winkeyState), tk_(tk), devices_(devices) {
  winkey.keyerUnit = [this] { pollKeyboard(); };
  winkey.checkKeyerUsable = [this] { checkKeyerUsable(); };
  winkey.drawStatusBar = [this] {
    if (drawStatusBar) drawStatusBar();
  };
}

int CwKeyer::activeKeyerPort() const {
  const console::Settings& s = tk_.settings;
  return s.activeRadio == 2 ? s.keyer2Port : s.keyer1Port;
}

void CwKeyer::checkKeyerUsable() {
  console::Settings& s = tk_.settings;
  const bool ssbWithoutVoiceEsm = tk_.fieldInput.modeText == "SSB" && tk_.fieldInput.voiceEsmOn == 0;
  s.keyerUsable = (ssbWithoutVoiceEsm || activeKeyerPort() == 0) ? 0 : 1;
}

void CwKeyer::setKeyerTiming() {
  console::Settings& s = tk_.settings;
  if (s.wpm < 10) s.wpm = 10;
  if (s.wpm > 70) s.wpm = 70;
  if (winkeyOn() && s.keyerUsable == 1 && s.winkeySpeedControl == "K") {
    if (s.wpm > s.winkeyMinWpm + s.winkeyWpmRange) s.wpm = s.winkeyMinWpm + s.winkeyWpmRange;
    winkey.sendSpeed();
    return;
  }
  timing = ComputeKeyerTiming(s.wpm, s.keyerWeight, s.keyerCalibration);
}

// --- lines -----------------------------------------------------------------

void CwKeyer::selectLptPort() {
  const console::Settings& s = tk_.settings;
  const int port = activeKeyerPort();
  state.lptNumber = port >= 51 && port <= 54 ? port - 50 : 0;
  (void)s;
}

const LptControlValues& CwKeyer::lptValues() const { return tk_.settings.activeRadio == 2 ? kLptRadio2 : kLptRadio1; }

bool CwKeyer::writeLptControl(uint8_t value) {
  // LPT3 and LPT4 have no port here: nothing may be written to them.
  if (state.lptNumber < 1 || state.lptNumber > 2) return false;
  if (!lpt_ || lptOpenNumber_ != state.lptNumber) {
    platform::ParallelResult result = platform::ParallelResult::kOk;
    lpt_ = devices_.parallelPorts->open(state.lptNumber, result);
    lptOpenNumber_ = lpt_ ? state.lptNumber : 0;
    if (!lpt_) return false;
  }
  return lpt_->writeControl(value) == platform::ParallelResult::kOk;
}

platform::SerialPort* CwKeyer::keyerPort() { return devices_.channels.port(kKeyerChannel); }

bool CwKeyer::setKey(bool down) {
  if (state.lptNumber > 0) {
    const LptControlValues& v = lptValues();
    const bool ptt = tk_.settings.pttEnabled == 1;
    return writeLptControl(down ? (ptt ? v.keyDownWithPtt : v.keyDownWithoutPtt) : (ptt ? v.pttOn : v.idle));
  }
  platform::SerialPort* port = keyerPort();
  return port && port->setDtr(down) == platform::SerialResult::kOk;
}

void CwKeyer::setPtt(bool on) {
  if (state.lptNumber > 0) {
    writeLptControl(on ? lptValues().pttOn : lptValues().idle);
    return;
  }
  if (platform::SerialPort* port = keyerPort()) port->setRts(on);
}

void CwKeyer::releaseKeyAndPtt() {
  selectLptPort();
  if (state.lptNumber > 0) {
    writeLptControl(lptValues().idle);
    return;
  }
  if (winkeyOn()) return;
  if (platform::SerialPort* port = keyerPort()) {
    port->setDtr(false);
    port->setRts(false);
  }
}

void CwKeyer::setRadioSelectLine() {
  selectLptPort();
  if (state.lptNumber > 0) writeLptControl(lptValues().idle);
}

void CwKeyer::resetLptDataPort() {
  selectLptPort();
  if (state.lptNumber < 1 || state.lptNumber > 2) return;
  if (writeLptControl(lptValues().idle) && lpt_) lpt_->writeData(0);
}

// --- timing ----------------------------------------------------------------

// A wait of n units ends at an absolute deadline counted from the start of
// the sending, so late wake-ups never add up over a message.
void CwKeyer::waitUnits(int64_t units, bool stopOnAbort) {
  if (winkeyOn() || units <= 0) return;
  platform::Clock& clock = tk_.clock;
  if (!chainActive_) {
    chainActive_ = true;
    chainStartNs_ = clock.monotonicNs();
    chainUnits_ = 0;
    lastPollNs_ = chainStartNs_ - kPollEveryNs;
  }
  chainUnits_ += units;
  const int64_t deadline = chainStartNs_ + UnitsToNs(chainUnits_);
  for (;;) {
    int64_t now = clock.monotonicNs();
    if (now >= deadline) return;
    if (now - lastPollNs_ >= kPollEveryNs) {
      lastPollNs_ = now;
      pollKeyboard();
      if (stopOnAbort && state.cwAborted == 1) {
        // The rest of the gap is dropped: count on from here.
        chainStartNs_ = clock.monotonicNs();
        chainUnits_ = 0;
        return;
      }
      now = clock.monotonicNs();
    }
    const int64_t wake = std::min(deadline, lastPollNs_ + kPollEveryNs);
    clock.sleepUntilNs(wake > now ? wake : now + 1);
  }
}

void CwKeyer::pollKeyboard() {
  console::FieldInputState& fi = tk_.fieldInput;
  console::Settings& s = tk_.settings;
  if (fi.keyboardModeOn == 0) {
    if (std::optional<platform::KeyEvent> e = tk_.con.peekKey()) {
      tk_.con.readKey();
      unsigned char c = e->charCode;
      if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
      if (c == kEsc) {
        state.cwAborted = 1;
      } else if (tk_.fieldArgs.inputMode == "C") {
        if (c == 0) {
          if ((e->extendedCode == kExtPgUp || e->extendedCode == kExtPgDn) && s.winkeySpeedControl == "K") {
            const int step = winkeyOn() ? 2 : 1;
            s.wpm += e->extendedCode == kExtPgUp ? step : -step;
            setKeyerTiming();
          }
        } else if (state.typeAheadOn == 1 && (IsCallCharacter(c) || c == kBackspace)) {
          editCallBeingSent(c);
        }
      }
    }
  }
  if (fi.keyerAction == 2 && state.cwAborted == 1 && s.wpm != state.wpmAtMessageStart) {
    s.wpm = state.wpmAtMessageStart;
    setKeyerTiming();
  }
}

// Type-ahead: the operator corrects the call while it is sent. Only the part
// not yet sent can change.
void CwKeyer::editCallBeingSent(unsigned char c) {
  std::string& call = tk_.enteredCall;
  CwMessage& m = state.message;
  if (c == kBackspace) {
    if (state.callEndPos <= state.sendIndex || state.callEndPos > static_cast<int>(m.size())) return;
    if (!call.empty()) call.pop_back();
    m.erase(m.begin() + (state.callEndPos - 1));
    --state.callEndPos;
  } else {
    if (call.size() >= 12 || state.callEndPos < state.sendIndex) return;
    call += static_cast<char>(c);
    m.insert(m.begin() + state.callEndPos, CwToken{CwToken::Kind::kChar, c, 0});
    ++state.callEndPos;
  }
  tk_.fieldInput.esmCall = call;
  if (tk_.fieldArgs.inputMode == "C") tk_.fieldArgs.inputText = call;
  tk_.color(tk_.qsoEntryColour, tk_.deskColour);
  tk_.printAt(23, tk_.fieldInput.entryCol, call + " ");
  tk_.con.present();
}

// --- elements --------------------------------------------------------------

void CwKeyer::sendElement(int32_t units) {
  if (state.cwAborted == 1 || winkeyOn() || activeKeyerPort() == 0) return;
  if (state.skipLeadingSpace == 1) {
    state.skipLeadingSpace = 0;
  } else {
    waitUnits(timing.spaceUnits, false);
  }
  selectLptPort();
  if (state.keyLineMuted == 0 && !setKey(true)) {
    // A port that fails at key-down must not leave the key down.
    setKey(false);
    return;
  }
  waitUnits(units, false);
  if (state.keyLineMuted == 0) setKey(false);
}

void CwKeyer::sendLetterSpace() {
  if (winkeyOn() || state.elementsSuppressed == 1) return;
  if (tk_.settings.sidetoneOn == 1) {
    console::PlayTone(tk_, 32757, 2 * timing.toneDotTicks);
    return;
  }
  if (timing.dotUnits == 0) setKeyerTiming();
  waitUnits(2LL * timing.dotUnits, true);
}

void CwKeyer::sendWordSpace(bool half) {
  if (winkeyOn() || state.elementsSuppressed == 1) return;
  waitUnits(half ? timing.dotUnits / 2 : 6LL * timing.dotUnits, true);
}

void CwKeyer::sendCwCharacter(const CwToken& token) {
  console::Settings& s = tk_.settings;
  if (winkeyOn()) {
    if (s.keyerUsable == 1) winkey.sendToken(token, state.cwAborted, state.typeAheadOn == 1);
    return;
  }
  switch (token.kind) {
    case CwToken::Kind::kSpeedUp:
    case CwToken::Kind::kSpeedDown:
    case CwToken::Kind::kSpeedReset:
      s.wpm = token.kind == CwToken::Kind::kSpeedReset ? state.wpmAtMessageStart
              : token.kind == CwToken::Kind::kSpeedUp  ? s.wpm + token.digit
                                                       : s.wpm - token.digit;
      adjustSpeed(0);
      return;
    case CwToken::Kind::kEndLog:
    case CwToken::Kind::kEndBoth:
      return;
    case CwToken::Kind::kChar:
      break;
  }
  const unsigned char c = token.ch;
  if (c == ' ' || c == '^') {
    sendWordSpace(c == '^');
    return;
  }
  std::string_view elements = MorseElements(c);
  for (size_t k = 0; k < elements.size(); ++k) {
    const bool dash = elements[k] == '-';
    if (s.sidetoneOn == 1) {
      console::PlayTone(tk_, tk_.sidetoneHz, dash ? timing.toneDashTicks : timing.toneDotTicks);
      console::PlayTone(tk_, 32767, timing.toneSpaceTicks);
    } else {
      sendElement(dash ? timing.dashUnits : timing.markUnits);
    }
    // An Esc during the first two dots of "?" is not taken.
    if (c == '?' && k < 2) state.cwAborted = 0;
    if (state.cwAborted == 1) break;
  }
  sendLetterSpace();
}

// --- port ------------------------------------------------------------------

void CwKeyer::openKeyerPort() {
  console::Settings& s = tk_.settings;
  console::FieldInputState& fi = tk_.fieldInput;
  auto finish = [&] {
    fi.pttOnOpenRequest = 0;
    tk_.pause(100);
  };
  auto pttLead = [&] {
    if (std::exchange(state.skipPttLead, 0) == 1) return;
    if (winkeyOn() || s.pttEnabled == 0 || state.keyLineMuted == 1) return;
    waitUnits(static_cast<int64_t>(s.wpm) * timing.markUnits * s.pttLeadMs / 1000, false);
    endTiming();
  };
  if (!winkeyOn() && s.sidetoneOn == 1) return;
  selectLptPort();
  if (state.lptNumber > 0) {
    if (fi.keyboardModeOn == 0) {
      // PTT first, then the lead, then the key: never switch the
      // transmitter while it is keyed.
      if (s.pttEnabled == 1 && state.keyLineMuted == 0) writeLptControl(lptValues().pttOn);
      pttLead();
    }
    finish();
    return;
  }
  if (s.keyerUsable == 0) return finish();
  const int port = activeKeyerPort();
  if (port < 1 || port > 24) return finish();
  state.keyerPortName = platform::ComDevicePath(port);
  if (state.keyerPortOpened == 0) {
    state.keyerPortOpened = 1;
    const platform::SerialResult opened = devices_.channels.open(kKeyerChannel, state.keyerPortName);
    if (opened != platform::SerialResult::kOk) {
      tk_.color(12, tk_.deskColour);
      tk_.printAt(25, 2, "COM" + std::to_string(port) + " does not exist, or is busy  ");
      return finish();
    }
    if (winkeyOn()) {
      s.portSharing = 0;
      winkey.init();
      return finish();
    }
    platform::SerialLineSettings line{1200, 8, 2, platform::Parity::kNone};
    if (s.portSharing == 1 && s.rig1Port == port)
      line = {s.rig1Bps, s.rigDataBits, s.rig1StopBits == 2 ? 2 : 1, platform::Parity::kNone};
    if (platform::SerialPort* p = keyerPort()) {
      p->configure(line);
      p->setDtr(false);
    }
  }
  if (state.keyLineMuted == 0 && s.pttEnabled == 1 && fi.pttOnOpenRequest == 1) setPtt(true);
  pttLead();
  finish();
}

void CwKeyer::closeKeyerPort() {
  releaseKeyAndPtt();
  devices_.channels.close(kKeyerChannel);
  state.keyerPortOpened = 0;
}

void CwKeyer::radioSwitched() {
  console::Settings& s = tk_.settings;
  WinKeyState& wks = winkey.state();
  if (winkeyOn() && wks.winkeyGeneration == 2) {
    wks.keyOutput1 = s.activeRadio == 2 ? 0 : 1;
    wks.keyOutput2 = s.activeRadio == 2 ? 1 : 0;
    winkey.send(WinKeyPinConfiguration(s, wks));
    return;
  }
  // The other radio may key through another port.
  devices_.channels.close(kKeyerChannel);
  tk_.pause(5);
  state.keyerPortOpened = 0;
  openKeyerPort();
}

// --- speed and calibration --------------------------------------------------

void CwKeyer::adjustSpeed(int keyerAction) {
  console::Settings& s = tk_.settings;
  if (winkeyOn() && s.winkeySpeedControl == "P") return;
  double speed = s.wpm;
  const int step = winkeyOn() ? 2 : 1;
  if (keyerAction == 7 || keyerAction == 6) {
    speed = s.wpm + (keyerAction == 7 ? step : -step);
    if (state.slowToggle == 0) s.wpmSaved = static_cast<int>(speed);
  } else if (keyerAction == 8) {
    if (state.slowToggle == 1) {
      speed = s.wpmSaved;
      state.slowToggle = 0;
    } else {
      s.wpmSaved = s.wpm;
      speed = s.wpm / 1.4;
      state.slowToggle = 1;
    }
  }
  s.wpm = static_cast<int>(std::lround(speed));
  setKeyerTiming();
  if (drawStatusBar) drawStatusBar();
}

void CwKeyer::calibrate() {
  console::Settings& s = tk_.settings;
  console::FieldInputState& fi = tk_.fieldInput;
  state.cwAborted = 0;
  if (winkeyOn()) {
    checkKeyerUsable();
    if (winkey.state().winkeyGeneration == 1 && s.keyerUsable == 1) winkey.calibrate();
    return;
  }
  if (activeKeyerPort() == 0) return;
  setKeyerTiming();
  tk_.con.setCursorVisible(false);
  console::ShowMessage(tk_, "    Calibrating internal keyer - Use the PRIORITY command if CW is uneven.");
  tk_.locate(23, 1);
  tk_.con.present();
  state.message = CharTokens("PARIS ");
  openKeyerPort();
  waitUnits(static_cast<int64_t>(s.wpm) * timing.markUnits, false);
  endTiming();
  fi.keyerAction = 1;
  const int64_t before = tk_.clock.monotonicNs();
  for (const CwToken& t : CharTokens("PARIS ")) sendCwCharacter(t);
  endTiming();
  const double elapsed = static_cast<double>(tk_.clock.monotonicNs() - before) / 1e9;
  if (elapsed >= 0.1) {
    s.keyerCalibration = s.keyerCalibration * elapsed / (60.0 / s.wpm);
    setKeyerTiming();
  }
  releaseKeyAndPtt();
  fi.keyerAction = 0;
  state.keyLineMuted = 0;
}

// --- messages --------------------------------------------------------------

void CwKeyer::abortMessage() {
  state.message.clear();
  state.elementsSuppressed = 1;
  tk_.con.flushInput();
  tk_.settings.wpm = state.wpmAtMessageStart;
}

MessageResult CwKeyer::sendMessage(int keyCode, const MacroValues& values) {
  console::Settings& s = tk_.settings;
  console::FieldInputState& fi = tk_.fieldInput;
  fi.keyboardModeOn = 0;
  state.typeAheadOn = 0;
  state.wpmAtMessageStart = s.wpm;
  state.message.clear();
  state.callEndPos = 0;
  if (keyCode < kFirstMessageCode || keyCode > kLastMessageCode) return {};
  if (winkeyOn() && s.keyerUsable == 1) fi.winkeyBusy = 4;
  checkKeyerUsable();
  if (s.keyerUsable == 0) return {};
  state.cwAborted = 0;
  const std::string text = TrimStoredMessage(s.fkeyMessages[static_cast<size_t>(keyCode - kFirstMessageCode)]);
  return sendExpanded(ExpandMessage(text, values), false);
}

MessageResult CwKeyer::sendExpanded(ExpandedMessage expanded, bool fromKeyboardMode) {
  console::Settings& s = tk_.settings;
  console::FieldInputState& fi = tk_.fieldInput;
  state.message = std::move(expanded.tokens);
  state.callEndPos = expanded.callEndPos;
  if (state.callEndPos > 0) {
    state.typeAheadOn = 1;
    if (winkeyOn() && s.keyerUsable == 1) {
      s.winkeyModeBits[2] = 1;
      winkey.sendMode();
    }
  }
  if (state.resendCallFlag == 1 || winkey.state().winkeyEchoError == 1) {
    state.resendCallFlag = 0;
    winkey.state().winkeyEchoError = 0;
    if (!tk_.enteredCall.empty()) {
      CwMessage prefix = CharTokens(tk_.enteredCall + " ");
      state.message.insert(state.message.begin(), prefix.begin(), prefix.end());
      // The call's end moves with the text put in front of it.
      if (state.callEndPos > 0) state.callEndPos += static_cast<int>(prefix.size());
    }
  }
  const bool ownKeyer = !winkeyOn();
  if (!ownKeyer) {
    winkey.beginMessage(expanded.hasSpeedChanges);
  } else if (!fromKeyboardMode) {
    tk_.con.setCursorVisible(false);
    tk_.color(tk_.window.boxTextColour + 8, tk_.window.windowColour);
    tk_.printAt(24, 35, " CW Keyer, Esc to quit ");
    tk_.con.present();
    fi.pttOnOpenRequest = 1;
    openKeyerPort();
  }
  state.messageEndCode = 0;
  bool echoBitCleared = false;
  MessageResult result;
  result.sent = true;
  result.callSent = state.callEndPos > 0 && fi.f12Pressed != 1;
  for (state.sendIndex = 1; state.sendIndex <= static_cast<int>(state.message.size()); ++state.sendIndex) {
    if (state.callEndPos > 0 && state.sendIndex > state.callEndPos) {
      state.typeAheadOn = 0;
      if (!echoBitCleared && winkeyOn() && s.keyerUsable == 1) {
        echoBitCleared = true;
        s.winkeyModeBits[2] = 0;
        winkey.sendMode();
      }
    }
    const CwToken token = state.message[static_cast<size_t>(state.sendIndex - 1)];
    if (token.kind == CwToken::Kind::kEndLog || token.kind == CwToken::Kind::kEndBoth) {
      state.messageEndCode = token.kind == CwToken::Kind::kEndLog ? 1 : 2;
      break;
    }
    if (fi.f12Pressed != 1) sendCwCharacter(token);
    if (state.cwAborted == 1) {
      result.aborted = true;
      abortMessage();
      break;
    }
  }
  endTiming();
  state.sendIndex = 0;
  state.typeAheadOn = 0;
  if (!ownKeyer) winkey.endMessage();
  if (ownKeyer && !fromKeyboardMode) {
    releaseKeyAndPtt();
    tk_.color(7, tk_.deskColour);
    tk_.printAt(24, 35, std::string(23, ' '));
  }
  state.elementsSuppressed = 0;
  if (s.wpm != state.wpmAtMessageStart) {
    s.wpm = state.wpmAtMessageStart;
    adjustSpeed(0);
  }
  if (result.aborted) {
    state.cwAborted = 0;
  } else if (tk_.fieldArgs.inputMode == "C") {
    tk_.fieldArgs.inputText = tk_.enteredCall;
  }
  fi.f12Pressed = 0;
  state.skipPttLead = 0;
  result.endCode = state.messageEndCode;
  return result;
}

// --- voice, keyboard mode, TUNE --------------------------------------------

void CwKeyer::playVoiceMessage(int keyCode, const std::string& workDir) {
  if (keyCode < kFirstMessageCode || keyCode > kLastMessageCode) return;
  const std::string name = "F" + std::to_string(keyCode - kFirstMessageCode + 1) + ".WAV";
  const std::string path = workDir + "/" + platform::ResolveFileName(workDir, name);
  if (!platform::FileExists(path)) return;
  console::Settings& s = tk_.settings;
  tk_.fieldInput.keyboardModeOn = 0;
  openKeyerPort();
  const int savedPtt = s.pttEnabled;
  s.pttEnabled = 1;
  selectLptPort();
  setPtt(true);
  tk_.con.present();
  const platform::SoundResult played = devices_.sound->playWav(path, s.pttEnabled == 1);
  if (played != platform::SoundResult::kOk) devices_.sound->stop();
  // PTT comes down however the play ended.
  setPtt(false);
  s.pttEnabled = savedPtt;
  if (played == platform::SoundResult::kNoDevice) {
    tk_.color(12, tk_.deskColour);
    tk_.printAt(25, 2, " Sound not available ");
  }
}

void CwKeyer::keyboardMode(const std::function<MacroValues()>& valuesFor, bool dupeShown) {
  console::Settings& s = tk_.settings;
  console::FieldInputState& fi = tk_.fieldInput;
  fi.keyboardModeOn = 1;
  checkKeyerUsable();
  const std::string savedText = tk_.fieldArgs.inputText;
  const int savedRow = tk_.con.cursorRow();
  const int savedCol = tk_.con.cursorCol();
  if (s.wpm > 99 || s.wpm < 5) s.wpm = 28;
  auto drawHeader = [&] {
    tk_.color(15, tk_.deskColour);
    tk_.printAt(24, 1, " Keyboard Mode    ");
    tk_.printAt(24, 19, std::to_string(s.wpm) + " wpm     Weight" + std::to_string(s.keyerWeight) + " %   ");
    tk_.locate(24, 36);
  };
  drawHeader();
  if (!dupeShown) {
    tk_.color(15, tk_.deskColour);
    tk_.printAt(25, 1, " Minus");
    tk_.color(7, tk_.deskColour);
    tk_.print(" or");
    tk_.color(15, tk_.deskColour);
    tk_.print(" Enter");
    tk_.color(7, tk_.deskColour);
    tk_.print(" to return to Logging Mode   " + std::string(33, ' '));
  }
  tk_.locate(24, 36);
  openKeyerPort();
  selectLptPort();
  if (!winkeyOn()) setPtt(true);
  tk_.pause(200);
  tk_.keyboardModeActive = true;
  for (;;) {
    state.cwAborted = 0;
    console::WaitForKey(tk_);
    const std::string& key = tk_.key.keyText;
    const bool extended = key.size() == 2 && key[0] == '\0';
    const int code = extended ? static_cast<unsigned char>(key[1]) : 0;
    if (extended && ((code >= 59 && code <= 66) || (code >= kFirstMessageCode && code <= kLastMessageCode))) {
      const int n = code >= kFirstMessageCode ? code - kFirstMessageCode : code - 59;
      const int speedBefore = s.wpm;
      state.wpmAtMessageStart = s.wpm;
      state.cwAborted = 0;
      sendExpanded(ExpandMessage(s.fkeyMessages[static_cast<size_t>(n)], valuesFor ? valuesFor() : MacroValues{}), true);
      s.wpm = speedBefore;
      setKeyerTiming();
      continue;
    }
    if (extended && code == 37) break;  // Alt+K
    if (extended) {
      switch (code) {
        case 72: case 73: ++s.wpm; setKeyerTiming(); break;
        case 80: case 81: --s.wpm; setKeyerTiming(); break;
        case 71: s.keyerWeight = 50; break;
        case 77: ++s.keyerWeight; break;
        case 75: --s.keyerWeight; break;
        default: break;
      }
      if (code == 71 || code == 77 || code == 75) {
        setKeyerTiming();
        if (winkeyOn()) winkey.send({wk::kWeight, static_cast<uint8_t>(s.keyerWeight)});
      }
      drawHeader();
      continue;
    }
    if (key.empty()) continue;
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == '\t' || c == '\r' || c == kEsc || c == '-') break;
    sendCwCharacter(CwToken{CwToken::Kind::kChar, c, 0});
    endTiming();
    if (state.cwAborted == 1 && winkeyOn()) winkey.send({wk::kClearBuffer});
  }
  tk_.keyboardModeActive = false;
  releaseKeyAndPtt();
  fi.keyboardModeOn = 0;
  tk_.fieldArgs.inputText = savedText;
  tk_.color(7, tk_.deskColour);
  tk_.printAt(24, 1, std::string(44, ' '));
  tk_.printAt(25, 1, std::string(44, ' '));
  tk_.con.setCursor(savedRow, savedCol);
  tk_.pause(200);
}

bool CwKeyer::tune() {
  console::Settings& s = tk_.settings;
  checkKeyerUsable();
  if (s.keyerUsable == 0) return false;
  console::ShowMessage(tk_, " Tuning - Press any key to stop");
  tk_.enteredCall = "TUNE";
  tk_.color(tk_.qsoEntryColour, tk_.deskColour);
  tk_.printAt(23, tk_.fieldInput.entryCol, "TUNE");
  if (winkeyOn()) {
    winkey.send({wk::kKeyImmediate, 1});
  } else {
    tk_.fieldInput.pttOnOpenRequest = 1;
    openKeyerPort();
    selectLptPort();
    if (state.lptNumber > 0) {
      writeLptControl(s.pttEnabled == 1 ? lptValues().keyDownWithPtt : lptValues().keyDownWithoutPtt);
    } else if (platform::SerialPort* p = keyerPort()) {
      p->setDtr(true);
    }
  }
  const std::string text = tk_.fieldArgs.inputText;
  console::WaitForKey(tk_);
  tk_.fieldArgs.inputText = text;
  if (winkeyOn()) {
    winkey.send({wk::kKeyImmediate, 0});
  } else {
    releaseKeyAndPtt();
  }
  return true;
}

}  // namespace radio
