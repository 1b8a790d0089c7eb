// Where the logging screen, the typed commands and the shutdown reach the
// keyer and the WinKey host: the logger gathers what the macros stand for and
// what the status bar shows, the keyer does the sending.
#include <algorithm>

#include "console/configuration.h"
#include "console/console_services.h"
#include "console/field/field_input.h"
#include "contest/contest_file.h"
#include "contest/utc_time.h"
#include "logger/commands/keyer_commands.h"
#include "logger/commands/rig_commands.h"
#include "logger/commands/winkey_commands.h"
#include "logger/entry/logging_screen.h"
#include "logger/logger_state.h"
#include "logger/startup/startup_links.h"
#include "logger/windows/logging_hooks.h"
#include "radio/status_bar.h"

namespace logger {

namespace {

constexpr int kCqMessageCode = 104;

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

radio::MacroValues MacroValuesNow(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const bool callField = tk.fieldArgs.inputMode == "C";
  const bool fieldEmpty = WithoutBlanks(tk.fieldArgs.inputText).empty();
  radio::MacroValues v;
  v.call = callField && fieldEmpty ? st.keyerLink.lastCallFieldText : tk.lastCall;
  v.typeAheadWanted = callField;
  v.ownCall = st.contest.station.ownCall;
  v.report = radio::SentReportForCw(st.logging.qso.sentReportText, callField && fieldEmpty);
  const radio::SerialFormat format{tk.settings.cwZeroOptions, st.contest.status.contestType == ENTRANT_ON,
                                   st.contest.station.ownProvince};
  // An empty callsign field repeats the serial of the QSO just logged.
  const int serial = callField && fieldEmpty ? st.nextQsoNumber - 1 : st.nextQsoNumber;
  v.serial = radio::FormatSerialForCw(serial, format);
  v.previousSerial = radio::FormatSerialForCw(st.nextQsoNumber - 1, format);
  v.loggedCall = tk.fieldInput.loggedCall;
  v.listWord = st.logging.qso.listFirstWord;
  return v;
}

// Shift+F1 .. F8 in an empty callsign field: the stored message edited on the
// message line and saved at once.
void EditFKeyMessage(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const int n = tk.fieldArgs.inputKeyCode - 83;
  if (n < 1 || n > console::MAX_FKEY_MESSAGES) return;
  tk.fieldInput.editingFKeyMessage = 1;
  tk.color(15, tk.deskColour);
  tk.printAt(25, 1, " Edit F" + std::to_string(n) + " message   ");
  console::FieldRequest r;
  r.text = tk.settings.fkeyMessages[static_cast<size_t>(n - 1)];
  r.mode = "U";
  r.maxLen = 54;
  r.row = 25;
  r.col = 18;
  r.cursor = 1;
  r.foreColour = tk.logColour;
  r.backColour = tk.deskColour;
  const console::FieldResult f = console::RunField(tk, r);
  if (f.keyCode == console::kKeyCodeMessageEditorEsc) {
    tk.fieldArgs.inputKeyCode = 0;
  } else {
    tk.settings.fkeyMessages[static_cast<size_t>(n - 1)] = f.text;
    console::SaveConfiguration(tk, st.workDir);
  }
  tk.fieldInput.editingFKeyMessage = 0;
  tk.color(7, tk.deskColour);
  tk.printAt(24, 1, std::string(72, ' '));
  console::ResetMessageLine(tk);
}

void SendMessageAction(LoggerState& st) {
  st.tk.fieldInput.winkeyBusy = 4;
  SendKeyerMessage(st, st.tk.fieldArgs.inputKeyCode);
}

void EditMessageAction(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  if (tk.fieldArgs.inputMode == "C" && tk.fieldArgs.inputText.empty()) {
    EditFKeyMessage(st);
    return;
  }
  tk.color(14, tk.deskColour);
  tk.printAt(25, 2, "Valid only in empty callsign field.");
  tk.pause(2500);
  tk.printAt(25, 2, std::string(36, ' '));
}

void SlowToggleAction(LoggerState& st) { st.keyer->adjustSpeed(console::kKeyerSlowToggle); }
// The caller wipes the QSO on a key code above 999.
void WipeQsoAction(LoggerState& st) { st.tk.fieldArgs.inputKeyCode = 1000; }
void WipeQsoAndRedrawAction(LoggerState& st) {
  st.tk.fieldArgs.inputKeyCode = 1001;
  st.tk.prevCallText = " ";
}
void QsyOtherRadioAction(LoggerState& st) { st.rig->qsyOtherRadio(); }
void TakeOtherRadioFrequencyAction(LoggerState& st) { st.rig->takeOtherRadioFrequency(); }
void SwitchRadioAction(LoggerState& st) {
  st.rig->switchRadio();
  // " R1 " or " R2 " on the header line.
  DrawHeaderLine(st);
}

// What each keyer action does, wherever a field raised it: the callsign
// field, the exchange fields and the QSO editor all come here. The speed
// keys, QUIT, help and TUNE are the callsign field's own; other codes do
// nothing.
struct KeyerActionEntry {
  int code;
  void (*run)(LoggerState&);
};

constexpr KeyerActionEntry kKeyerActions[] = {
    {console::kKeyerKeyboardMode, KeyboardMode},
    {console::kKeyerSendMessage, SendMessageAction},
    {console::kKeyerEditMessage, EditMessageAction},
    {console::kKeyerSlowToggle, SlowToggleAction},
    {console::kKeyerWipeQso, WipeQsoAction},
    {console::kKeyerWipeQsoAndRedraw, WipeQsoAndRedrawAction},
    {console::kKeyerOtherRadioQsy, QsyOtherRadioAction},
    {console::kKeyerOtherRadioFrequency, TakeOtherRadioFrequencyAction},
    {console::kKeyerSwitchRadio, SwitchRadioAction},
};

}  // namespace

void DrawStatusBar(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const QsoEntry& q = st.logging.qso;
  radio::StatusBarValues v;
  v.modeText = st.modeText;
  v.entryCol = CurrentEntryColumns(st).call;
  v.hasKeyerPort = (tk.settings.activeRadio == 2 ? tk.settings.keyer2Port : tk.settings.keyer1Port) != 0;
  v.callFieldEmpty = tk.enteredCall.empty();
  v.marksShown = q.isDupe || q.newProvinceMult || q.newCountryMult;
  v.cwStartPosition = tk.settings.cwStartPosition;
  v.drawInsOvr = [&st] { DrawInsOvrIndicator(st); };
  radio::DrawKeyerStatusBar(tk, v, st.keyerLink.statusBar);
}

void StartKeyerOnce(LoggerState& st) {
  console::Settings& s = st.tk.settings;
  st.cwKeyer->checkKeyerUsable();
  if (s.keyerUsable == 0 || st.modeText != "CW") return;
  st.keyer->openKeyerPort();
  if (s.winkeyEnabled == 1 && st.winkey.winkeyAnswered == 1) {
    if (s.winkeySpeedControl == "P") {
      st.cwKeyer->winkey.readSpeedPot();
    } else {
      st.cwKeyer->winkey.sendSpeed();
    }
  }
}

void SendKeyerMessage(LoggerState& st, int keyCode) {
  console::Toolkit& tk = st.tk;
  console::FieldInputState& fi = tk.fieldInput;
  fi.keyboardModeOn = 0;
  st.keyerLink.messageEndCode = 0;
  st.keyerLink.callSent = false;
  if (fi.setDupeMode != 0) return;
  if (st.modeText == "SSB") {
    st.keyer->playVoiceMessage(keyCode, st.workDir);
    return;
  }
  if (keyCode == kCqMessageCode && tk.esmOn == 1 && fi.searchPounceMode == 1) {
    fi.searchPounceMode = 0;
    tk.settings.cwStartPosition = fi.savedCwStart;
    fi.savedCwStart = 0;
    DrawStatusBar(st);
  }
  const radio::MessageResult r = st.keyer->sendMessage(keyCode, MacroValuesNow(st));
  st.keyerLink.messageEndCode = r.endCode;
  st.keyerLink.callSent = r.callSent && !r.aborted;
  if (r.sent && keyCode == kCqMessageCode && tk.esmOn == 1 && st.cqRepeat.cqRepeatOn == 1 &&
      tk.settings.cqRepeatSeconds > 0) {
    fi.cqRepeatArmed = 1;
    st.cqRepeat.cqLastSentTime = ReadUtcDateTime(tk.clock).seconds;
  }
}

void RunKeyerAction(LoggerState& st) {
  console::FieldInputState& fi = st.tk.fieldInput;
  for (const KeyerActionEntry& entry : kKeyerActions) {
    if (entry.code == fi.keyerAction) {
      entry.run(st);
      break;
    }
  }
  fi.keyerAction = 0;
}

void AdjustKeyerSpeed(LoggerState& st) {
  st.keyer->adjustSpeed(st.tk.fieldInput.keyerAction);
  st.tk.fieldInput.keyerAction = 0;
}

void RunTune(LoggerState& st) {
  if (st.keyer->tune()) StoreInQuickMemory(st, "TUNE");
}

void KeyboardMode(LoggerState& st) {
  st.keyer->keyboardMode([&st] { return MacroValuesNow(st); }, st.logging.qso.dupeMarkShown);
}

void PollWinKeyStatus(LoggerState& st) {
  if (WithoutBlanks(st.tk.fieldArgs.inputText).empty()) st.cwKeyer->winkey.pollStatus();
}

void HandCallToKeyerMacros(LoggerState& st, const std::string& call) {
  if (!call.empty()) st.keyerLink.lastCallFieldText = call;
}

void CalibrateKeyerAtStart(LoggerState& st) {
  const console::Settings& s = st.tk.settings;
  if (s.winkeyEnabled == 1 || st.modeText != "CW") return;
  if ((s.activeRadio == 2 ? s.keyer2Port : s.keyer1Port) == 0) return;
  st.keyer->muteKeyLine();
  st.keyer->calibrate();
}

void MuteKeyLine(LoggerState& st) { st.keyer->muteKeyLine(); }
void CalibrateKeyer(LoggerState& st) { st.keyer->calibrate(); }
void ReleaseKeyAndPtt(LoggerState& st) { st.keyer->releaseKeyAndPtt(); }
void OpenKeyerPort(LoggerState& st) { st.keyer->openKeyerPort(); }

void InitWinKey(LoggerState& st) {
  st.cwKeyer->checkKeyerUsable();
  st.cwKeyer->winkey.init();
}
void ToggleWinKey(LoggerState& st) { st.cwKeyer->winkey.toggle(); }
void SetWinKeySpeedControl(LoggerState& st) { st.cwKeyer->winkey.setSpeedControl(); }
void SetWinKeyKeyMode(LoggerState& st, std::string_view modeWord) { st.cwKeyer->winkey.setKeyMode(modeWord); }
void CloseWinKeyHost(LoggerState& st) { st.cwKeyer->winkey.closeHost(); }
void SendToWinKey(LoggerState& st, const std::vector<uint8_t>& bytes) { st.cwKeyer->winkey.send(bytes); }

}  // namespace logger
