#include "radio/winkey_host.h"

#include "console/console_services.h"
#include "console/field/field_input.h"
#include "platform/process.h"

namespace radio {

namespace {

uint8_t Byte(int v) { return static_cast<uint8_t>(v & 0xFF); }

bool IsPrintable(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

// The one-letter answer right after " WinKey Speed - Control by Pot or Keyboard ",
// which starts the message line: 43 characters do not fit from column 45.
console::FieldRequest SpeedControlField(const console::Toolkit& tk) {
  return console::FieldRequest{.text = tk.settings.winkeySpeedControl, .mode = "U", .minLen = 1, .maxLen = 1,
                               .row = 25, .col = 1 + 43, .cursor = 1, .insertMode = std::nullopt, .qsoNumber = 0, .foreColour = tk.logColour,
                               .backColour = tk.deskColour, .cabrilloField = false, .fylkesTest = false};
}

}  // namespace

std::vector<uint8_t> WinKeyPinConfiguration(console::Settings& s, WinKeyState& wk) {
  if (wk.winkeyGeneration != 2) {
    s.sidetoneOn = 0;
    wk.keyOutput1 = 1;
    wk.keyOutput2 = 0;
    return {wk::kPinConfig, Byte(4 * wk.keyOutput1 + s.pttEnabled)};
  }
  return {wk::kPinConfig, Byte(s.pttEnabled + 2 * s.sidetoneOn + 4 * wk.keyOutput1 + 8 * wk.keyOutput2)};
}

uint8_t WinKeyModeByte(const console::Settings& s) {
  int m = 0;
  for (int bit = 7; bit >= 0; --bit) m = 2 * m + (s.winkeyModeBits[static_cast<size_t>(bit)] != 0 ? 1 : 0);
  return Byte(m);
}

bool WinKeyHost::ready() const { return tk_.settings.winkeyEnabled == 1 && tk_.settings.keyerUsable == 1; }

void WinKeyHost::send(const std::vector<uint8_t>& bytes) {
  if (!ready()) return;
  if (platform::SerialPort* p = port()) p->write(std::string(bytes.begin(), bytes.end()));
}

void WinKeyHost::flushInput() {
  if (!ready()) return;
  if (platform::SerialPort* p = port()) p->read(static_cast<size_t>(p->bytesWaiting()) + 256);
}

std::string WinKeyHost::readWaiting() {
  platform::SerialPort* p = port();
  if (!p) return {};
  const int n = p->bytesWaiting();
  return n > 0 ? p->read(static_cast<size_t>(n)) : std::string();
}

void WinKeyHost::init() {
  console::Settings& s = tk_.settings;
  if (!ready()) return;
  if (!port()) {
    const int keyerPort = s.activeRadio == 2 ? s.keyer2Port : s.keyer1Port;
    if (keyerPort < 1 || keyerPort > 24) return;
    channels_.open(kKeyerChannel, platform::ComDevicePath(keyerPort));
  }
  platform::SerialPort* p = port();
  if (!p) return;
  p->configure({1200, 8, 1, platform::Parity::kNone});
  p->setRts(false);
  tk_.pause(400);
  flushInput();
  send({wk::kNop, wk::kNop, wk::kNop, wk::kNop});
  auto failure = [&](const char* text) {
    state_.winkeyGeneration = 0;
    s.winkeyEnabled = 0;
    tk_.color(12, tk_.deskColour);
    tk_.printAt(25, 2, text);
    tk_.pause(3000);
  };
  int retries = 0;
  for (;;) {
    flushInput();
    send({wk::kAdmin, wk::kAdminHostOpen});
    tk_.pause(100);
    const int n = p->bytesWaiting();
    tk_.pause(150);
    if (n == 0) {
      failure(" No external keyer detected ");
      state_.winkeyAnswered = 0;
      console::ResetMessageLine(tk_);
      return;
    }
    if (n == 1) break;
    p->read(static_cast<size_t>(p->bytesWaiting()));
    if (++retries > 5) {
      failure(" Cannot initialise WinKey ");
      return;
    }
    tk_.pause(100);
  }
  state_.winkeyAnswered = 1;
  state_.silenceReported = 0;
  platform::SetProcessPriority(platform::Priority::kNormal);
  tk_.pause(10);
  const std::string version = p->read(1);
  const int v = version.empty() ? 0 : static_cast<unsigned char>(version[0]);
  state_.winkeyGeneration = v > 19 ? 2 : 1;
  if (state_.winkeyGeneration == 1) {
    send({wk::kAdmin, wk::kAdminCalibrate});
    tk_.pause(100);
    send({255});
    tk_.pause(10);
    p->setDtr(true);
    tk_.pause(10);
  }
  auto command = [&](const std::vector<uint8_t>& bytes) {
    send(bytes);
    tk_.pause(10);
  };
  command({wk::kMode, WinKeyModeByte(s)});
  command({wk::kPaddleSwitchpoint, Byte(s.winkeySwitchpoint)});
  command({wk::kWeight, Byte(s.keyerWeight)});
  command({wk::kSpeedPotSetup, Byte(s.winkeyMinWpm), Byte(s.winkeyWpmRange), Byte(s.winkeyPotRange)});
  if (s.winkeySpeedControl == "P") {
    command({wk::kSpeed, 0});
    readSpeedPot();
  }
  command({wk::kSidetone, 7});
  command(WinKeyPinConfiguration(s, state_));
  command({wk::kKeyCompensation, Byte(s.winkeyCompensation)});
  command({wk::kDitDahRatio, Byte(s.winkeyRatio)});
  command({wk::kFirstExtension, Byte(s.winkeyExtension)});
  command({wk::kPttLeadTail, Byte(s.pttLeadMs / 10), Byte(s.pttTailMs / 10)});
}

void WinKeyHost::toggle() {
  console::Settings& s = tk_.settings;
  if (checkKeyerUsable) checkKeyerUsable();
  if (s.keyerUsable == 0) return;
  console::ResetMessageLine(tk_);
  if (s.winkeyEnabled == 0) {
    s.winkeyEnabled = 1;
    init();
    tk_.color(tk_.window.windowColour, tk_.deskColour);
    if (s.winkeyEnabled == 1) {
      tk_.printAt(25, 1, " WINKEY is now ON  ");
      tk_.pause(100);
      init();
    } else {
      tk_.printAt(25, 1, " WINKEY is OFF  ");
    }
  } else {
    send({wk::kAdmin, wk::kAdminHostClose});
    s.winkeyEnabled = 0;
    tk_.pause(100);
    if (platform::SerialPort* p = port()) {
      p->setDtr(false);
      p->setRts(false);
    }
    tk_.color(tk_.window.windowColour, tk_.deskColour);
    tk_.printAt(25, 1, " WINKEY is now OFF ");
  }
  tk_.pause(1000);
  console::ResetMessageLine(tk_);
}

void WinKeyHost::closeHost() {
  if (tk_.settings.winkeyEnabled == 1 && state_.winkeyGeneration == 2) {
    if (platform::SerialPort* p = port()) p->write(std::string("\x00\x03", 2));
  }
}

void WinKeyHost::sendMode() {
  if (checkKeyerUsable) checkKeyerUsable();
  send({wk::kMode, WinKeyModeByte(tk_.settings)});
}

void WinKeyHost::setKeyMode(std::string_view word) {
  if (checkKeyerUsable) checkKeyerUsable();
  if (!ready()) return;
  std::array<int, 8>& b = tk_.settings.winkeyModeBits;
  if (word == "SWAP") {
    b[3] = b[3] ? 0 : 1;
  } else if (word == "IAMBICA") {
    b[5] = 0, b[4] = 1;
  } else if (word == "IAMBICB") {
    b[5] = 0, b[4] = 0;
  } else if (word == "ULTIMATIC") {
    b[5] = 1, b[4] = 0;
  } else if (word == "BUG") {
    const bool bug = b[5] && b[4];
    b[5] = bug ? 0 : 1, b[4] = bug ? 0 : 1;
  } else if (word == "AUTOSPACE") {
    b[1] = b[1] ? 0 : 1;
  } else {
    return;
  }
  sendMode();
}

void WinKeyHost::setSpeedControl() {
  for (;;) {
    console::ResetMessageLine(tk_);
    tk_.color(tk_.logColour, tk_.deskColour);
    tk_.printAt(25, 1, " WinKey Speed - Control by ");
    tk_.color(15, tk_.deskColour);
    tk_.print("P");
    tk_.color(tk_.logColour, tk_.deskColour);
    tk_.print("ot or ");
    tk_.color(15, tk_.deskColour);
    tk_.print("K");
    tk_.color(tk_.logColour, tk_.deskColour);
    tk_.print("eyboard ");
    const console::FieldResult f = console::RunField(tk_, SpeedControlField(tk_));
    if (f.text == "P" || f.text == "K") {
      tk_.settings.winkeySpeedControl = f.text;
      console::ResetMessageLine(tk_);
      return;
    }
    console::PlayTone(tk_, tk_.sidetoneHz, tk_.beepTicks);
  }
}

void WinKeyHost::readSpeedPot() {
  console::Settings& s = tk_.settings;
  if (!ready() || s.winkeySpeedControl != "P" || s.onlineMode != 1 || tk_.fieldInput.modeText != "CW") return;
  if (state_.silenceReported == 1) return;
  for (int attempt = 0; attempt < 6; ++attempt) {
    flushInput();
    send({wk::kGetPot});
    tk_.pause(50);
    const std::string reply = readWaiting();
    if (reply.size() != 1) continue;
    const auto b = static_cast<unsigned char>(reply[0]);
    if ((b & 0xC0) == 0x80) {
      s.wpm = s.winkeyMinWpm + s.winkeyWpmRange * (b & 63) / 32;
      if (s.wpm != state_.lastShownWpm) {
        state_.lastShownWpm = s.wpm;
        tk_.color(7, tk_.deskColour);
        tk_.printAt(24, tk_.fieldInput.entryCol + 7 + (tk_.esmOn == 1 ? 6 : 0), std::to_string(s.wpm));
      }
    }
    return;
  }
  // Six requests without an answer: the keyer is gone. Said once; the
  // logger goes on and asks no more until the WinKey is started again.
  state_.silenceReported = 1;
  tk_.color(11, tk_.deskColour);
  tk_.printAt(25, 2, std::string(12, ' '));
  tk_.printAt(25, 2, "WinKey Err");
}

void WinKeyHost::pollStatus() {
  console::Settings& s = tk_.settings;
  if (s.onlineMode != 1 || !ready() || tk_.fieldInput.modeText != "CW" || s.winkeySpeedControl != "P") return;
  if (state_.silenceReported == 1) return;
  flushInput();
  send({wk::kRequestStatus});
  tk_.pause(state_.winkeyGeneration == 1 ? 55 : 40);
  const std::string reply = readWaiting();
  if (reply.size() == 1) tk_.fieldInput.winkeyBusy = static_cast<unsigned char>(reply[0]) & 4;
  if (!(tk_.fieldInput.winkeyBusy != 0 && messageHasSpeedChanges_)) readSpeedPot();
}

void WinKeyHost::sendSpeed() { send({wk::kSpeed, Byte(tk_.settings.wpm)}); }

void WinKeyHost::calibrate() { send({wk::kAdmin, wk::kAdminCalibrate}); }

void WinKeyHost::beginMessage(bool hasSpeedChanges) {
  messageHasSpeedChanges_ = hasSpeedChanges;
  runningSpeed_ = tk_.settings.wpm;
  if (tk_.settings.winkeySpeedControl == "K") sendSpeed();
}

void WinKeyHost::endMessage() {
  // However the message ended (#E, #B, Esc), a buffered speed change must
  // not outlive it.
  send({wk::kCancelBufferedSpeed});
}

void WinKeyHost::sendToken(const CwToken& token, int& cwAborted, bool typeAheadOn) {
  if (cwAborted == 1 || (token.kind == CwToken::Kind::kChar && token.ch == 27)) {
    send({wk::kClearBuffer});
    if (drawStatusBar) drawStatusBar();
    return;
  }
  switch (token.kind) {
    case CwToken::Kind::kSpeedUp:
    case CwToken::Kind::kSpeedDown:
      runningSpeed_ += token.kind == CwToken::Kind::kSpeedUp ? token.digit : -token.digit;
      send({wk::kBufferedSpeed, Byte(runningSpeed_)});
      return;
    case CwToken::Kind::kSpeedReset:
      runningSpeed_ = tk_.settings.wpm;
      send({wk::kCancelBufferedSpeed});
      return;
    case CwToken::Kind::kEndLog:
    case CwToken::Kind::kEndBoth:
      return;
    case CwToken::Kind::kChar:
      break;
  }
  unsigned char c = token.ch;
  if (c == '^') c = '|';
  if (c == ']') c = '>';
  if (c == '[') c = '+';
  if (c == '-' || c == '|') {
    send({c});
    return;
  }
  if (c == 157) {
    send({wk::kMergeLetters, 'O', 'E'});
    c = 'E';
  } else if (IsPrintable(c)) {
    send({c});
  } else {
    return;  // no command byte ever comes from message text
  }
  if (!typeAheadOn) return;
  if (!waitEcho(c, cwAborted)) return;
  if (cwAborted == 1) {
    send({wk::kClearBuffer});
    if (drawStatusBar) drawStatusBar();
  } else if (keyerUnit) {
    keyerUnit();
  }
}

bool WinKeyHost::waitEcho(unsigned char c, int&) {
  const int allowed = 3500 / (tk_.settings.wpm > 0 ? tk_.settings.wpm : 1);
  int misses = 0;
  for (;;) {
    if (readWaiting().find(static_cast<char>(c)) != std::string::npos) return true;
    if (++misses > allowed) break;
    tk_.clock.sleepMs(10);
  }
  tk_.color(11, tk_.deskColour);
  tk_.printAt(25, 2, std::string(12, ' '));
  tk_.printAt(25, 2, "WinKey Err");
  state_.winkeyEchoError = 1;
  return false;
}

}  // namespace radio
