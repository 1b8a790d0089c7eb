#include "logger/commands/settings_prompts.h"

#include <cmath>
#include <string>

#include "console/configuration.h"
#include "console/console_services.h"
#include "console/field/field_input.h"
#include "logger/beep.h"
#include "logger/logger_state.h"
#include "logger/commands/rig_commands.h"
#include "logger/commands/winkey_commands.h"

namespace logger {

namespace {

enum class OnInvalid {
  kAskAgain,   // double beep, the prompt again
  kBeepAgain,  // one beep, the prompt again
  kKeep,       // the old value stays, silently
};

enum class FieldColour { kLog, kQsoEntry };

struct FieldSpecOfPrompt {
  std::string_view mode;
  int minLen;
  int maxLen;
  int col;
  FieldColour colour = FieldColour::kLog;
};

long long NumberOf(const std::string& text) { return std::llround(console::LeadingNumber(text)); }

// A field on the message line, prefilled, the cursor on its first character,
// on the desk colour.
console::FieldResult ReadPromptResult(LoggerState& st, const FieldSpecOfPrompt& spec, const std::string& prefill,
                                      int foreColour) {
  console::Toolkit& tk = st.tk;
  console::FieldRequest request;
  request.text = prefill;
  request.mode = std::string(spec.mode);
  request.minLen = spec.minLen;
  request.maxLen = spec.maxLen;
  request.row = 25;
  request.col = spec.col;
  request.cursor = 1;
  request.qsoNumber = st.nextQsoNumber;
  request.foreColour = foreColour;
  request.backColour = tk.deskColour;
  return console::RunField(tk, request);
}

std::string ReadPromptField(LoggerState& st, const FieldSpecOfPrompt& spec, const std::string& prefill,
                            int foreColour) {
  return ReadPromptResult(st, spec, prefill, foreColour).text;
}

int ForeColourOf(const console::Toolkit& tk, FieldColour c) {
  return c == FieldColour::kQsoEntry ? tk.qsoEntryColour : tk.logColour;
}

void ClearLines(LoggerState& st, bool promptLineToo) {
  if (promptLineToo) console::ClearPromptLine(st.tk);
  console::ResetMessageLine(st.tk);
}

void ReactToInvalid(LoggerState& st, OnInvalid how) {
  if (how == OnInvalid::kAskAgain) console::DoubleBeep(st.tk);
  if (how == OnInvalid::kBeepAgain) Beep(st.tk);
}

struct NumberPrompt {
  std::string_view text;
  FieldSpecOfPrompt field;
  int low;
  int high;
  OnInvalid invalid;
  bool blanksPromptLine;
  int& (*value)(LoggerState&);
  // A test in place of the range.
  bool (*accepts)(const std::string& text, long long n) = nullptr;
};

// The common prompt pattern for a number; true when a value was stored.
bool RunNumberPrompt(LoggerState& st, const NumberPrompt& p) {
  console::Toolkit& tk = st.tk;
  int& value = p.value(st);
  bool stored = false;
  for (;;) {
    ClearLines(st, p.blanksPromptLine);
    tk.print(p.text);
    const std::string text = ReadPromptField(st, p.field, std::to_string(value), ForeColourOf(tk, p.field.colour));
    const long long n = NumberOf(text);
    const bool ok = p.accepts ? p.accepts(text, n) : n >= p.low && n <= p.high;
    if (ok) {
      value = static_cast<int>(n);
      stored = true;
      break;
    }
    if (p.invalid == OnInvalid::kKeep) break;
    ReactToInvalid(st, p.invalid);
  }
  ClearLines(st, p.blanksPromptLine);
  return stored;
}

bool RadioOneHasCatPort(const LoggerState& st) { return st.tk.settings.rig1Port > 0; }

console::Settings& S(LoggerState& st) { return st.tk.settings; }

constexpr NumberPrompt kFrequencyStepPrompt{" Frequency Step - 0 to 1000 kHz  ", {"I", 1, 4, 36}, 0, 1000,
                                            OnInvalid::kAskAgain, true,
                                            [](LoggerState& st) -> int& { return S(st).stepFrequencyKhz; }};
constexpr NumberPrompt kStopBitsPrompts[] = {
    {" Rig 1 Stop Bits, 1 or 2      ", {"I", 1, 1, 32}, 1, 2, OnInvalid::kAskAgain, true,
     [](LoggerState& st) -> int& { return S(st).rig1StopBits; }},
    {" Rig 2 Stop Bits, 1 or 2      ", {"I", 1, 1, 32}, 1, 2, OnInvalid::kAskAgain, true,
     [](LoggerState& st) -> int& { return S(st).rig2StopBits; }},
};
constexpr NumberPrompt kPollTimePrompt{" Polltime 50-1000 ms  ", {"I", 2, 4, 24}, 50, 1000, OnInvalid::kKeep, true,
                                       [](LoggerState& st) -> int& { return S(st).pollTimeMs; }};
constexpr NumberPrompt kLinkTimePrompt{" Linktime 20-1000 ms  ", {"I", 2, 4, 24}, 20, 1000, OnInvalid::kKeep, true,
                                       [](LoggerState& st) -> int& { return S(st).rigLinkMs; }};
constexpr NumberPrompt kDataBitsPrompt{" Number of Data Bits, 7 or 8  ", {"I", 1, 1, 32}, 7, 8, OnInvalid::kAskAgain,
                                       true, [](LoggerState& st) -> int& { return S(st).rigDataBits; }};
constexpr NumberPrompt kKeyerWeightPrompt{" Weight - Enter value from 35 to 65  ", {"I", 2, 2, 40}, 35, 65,
                                          OnInvalid::kAskAgain, true,
                                          [](LoggerState& st) -> int& { return S(st).keyerWeight; }};
constexpr NumberPrompt kCqRepeatPrompt{" Interval 0-10 seconds  ", {"I", 1, 2, 26}, 0, 10, OnInvalid::kAskAgain, true,
                                       [](LoggerState& st) -> int& { return S(st).cqRepeatSeconds; }};
constexpr NumberPrompt kCwStartPrompt{" Select F2 start position:      ", {"I", 1, 1, 30, FieldColour::kQsoEntry}, 0, 0,
                                      OnInvalid::kBeepAgain, false,
                                      [](LoggerState& st) -> int& { return S(st).cwStartPosition; },
                                      [](const std::string& text, long long n) { return text == "0" || (n >= 3 && n <= 6); }};
constexpr NumberPrompt kRunRangePrompt{" Select RUN Range for ESM (0-10):  ", {"I", 1, 2, 36, FieldColour::kQsoEntry},
                                       0, 10, OnInvalid::kBeepAgain, false,
                                       [](LoggerState& st) -> int& { return S(st).runRange; }};

bool WinKeyReady(const LoggerState& st) {
  return st.tk.settings.winkeyEnabled == 1 && st.tk.settings.keyerUsable == 1;
}

uint8_t Byte(int n) { return static_cast<uint8_t>(n & 0xFF); }

void SendPttTimes(LoggerState& st) {
  if (WinKeyReady(st)) SendToWinKey(st, {4, Byte(S(st).pttLeadMs / 10), Byte(S(st).pttTailMs / 10)});
}
void SendSpeedPot(LoggerState& st) {
  SendToWinKey(st, {5, Byte(S(st).winkeyMinWpm), Byte(S(st).winkeyWpmRange), Byte(S(st).winkeyPotRange)});
}

struct KeyerSetting {
  int selector;
  std::string_view text;
  int maxLen;  // 0: a message without a field
  int col;
  int low;
  int high;
  int& (*value)(LoggerState&);
  void (*afterwards)(LoggerState&);
  bool (*accepts)(long long n) = nullptr;
};

void PttOn(LoggerState& st) {
  S(st).pttEnabled = 1;
  if (WinKeyReady(st)) SendToWinKey(st, WinKeyPinConfiguration(st));
  st.tk.pause(1500);
}

void PttOff(LoggerState& st) {
  S(st).pttEnabled = 0;
  if (WinKeyReady(st)) {
    SendToWinKey(st, WinKeyPinConfiguration(st));
    SendToWinKey(st, {9, Byte(st.winkey.winkeyGeneration == 2 ? 14 : 4)});
  }
  st.tk.pause(1500);
}

constexpr KeyerSetting kKeyerSettings[] = {
    {1, " Select PTT Lead delay 0-500 ms         ", 3, 36, 0, 500,
     [](LoggerState& st) -> int& { return S(st).pttLeadMs; }, SendPttTimes},
    {2, " PTT is now ON      ", 0, 0, 0, 0, nullptr, PttOn},
    {3, " PTT is now OFF      ", 0, 0, 0, 0, nullptr, PttOff},
    {4, " Select PTT Tail delay 0-500 ms        ", 3, 36, 0, 500,
     [](LoggerState& st) -> int& { return S(st).pttTailMs; }, SendPttTimes},
    {5, " Select WinKey winimum WPM  5-50    ", 2, 37, 5, 50,
     [](LoggerState& st) -> int& { return S(st).winkeyMinWpm; },
     [](LoggerState& st) {
       if (WinKeyReady(st)) SendSpeedPot(st);
     }},
    {6, " Select WinKey WPM Range 1-50      ", 3, 34, 1, 50,
     [](LoggerState& st) -> int& { return S(st).winkeyWpmRange; },
     [](LoggerState& st) {
       if (WinKeyReady(st)) SendSpeedPot(st);
     }},
    {7, " Select WinKey Pot Range - 127 or 255    ", 3, 42, 127, 255,
     [](LoggerState& st) -> int& { return S(st).winkeyPotRange; },
     [](LoggerState& st) {
       if (WinKeyReady(st) && st.winkey.winkeyGeneration < 2) SendSpeedPot(st);
     },
     [](long long n) { return n == 127 || n == 255; }},
    {8, " Select WinKey Extension 0-250     ", 3, 34, 0, 250,
     [](LoggerState& st) -> int& { return S(st).winkeyExtension; },
     [](LoggerState& st) {
       if (WinKeyReady(st)) SendToWinKey(st, {16, Byte(S(st).winkeyExtension)});
     }},
    {9, " Select WinKey Compensation 0-250  ", 3, 34, 0, 250,
     [](LoggerState& st) -> int& { return S(st).winkeyCompensation; },
     [](LoggerState& st) {
       if (WinKeyReady(st)) SendToWinKey(st, {17, Byte(S(st).winkeyCompensation)});
     }},
};

void Toggle(LoggerState& st, int& setting, std::string_view text, std::string_view on, std::string_view off) {
  console::Toolkit& tk = st.tk;
  ClearLines(st, true);
  setting = setting == 1 ? 0 : 1;
  tk.print(std::string(text) + std::string(setting == 1 ? on : off));
  tk.pause(2000);
  ClearLines(st, true);
}

// One option of the CW number prompts: the character at `index` of the
// options, asked until one of `accepted` is typed.
struct CwOptionStep {
  std::string_view text;
  FieldSpecOfPrompt field;
  std::string_view accepted;  // each character one accepted answer
  size_t index;                // in QM_CWZERO
};

// The figure 1 is asked in letters-and-digits mode: in letters mode "1"
// could be kept but never typed again once "A" was chosen.
constexpr CwOptionStep kCwOptionSteps[] = {
    {" Choose 0 (Zero), O (Letter) or T for non-leading Zeros  ", {"N", 0, 1, 59}, "O0T", 0},
    {" Suppress leading Zeros - Y/N    ", {"A", 1, 1, 35}, "NY", 3},
    {" Choose 1 or A for the number 1  ", {"N", 1, 1, 35}, "A1", 1},
    {" Choose 9 or N for the number 9  ", {"N", 1, 1, 35}, "N9", 2},
};

struct ColourStep {
  std::string_view label;
  int& (*value)(LoggerState&);
  bool (*accepts)(long long n);
};

// A window frame refuses text colours equal to the window colour (its text is
// drawn in 7 and 15) and a title colour equal to the title background 7: such
// a choice would leave every window undrawn, so it is refused here as the
// configuration file's reader refuses it.
constexpr ColourStep kColourSteps[] = {
    {" Window Colour     ", [](LoggerState& st) -> int& { return st.tk.window.windowColour; },
     [](long long n) { return n >= 0 && n <= 15 && n != 7 && n != 15; }},
    {" Log Colour        ", [](LoggerState& st) -> int& { return st.tk.logColour; },
     [](long long n) { return n >= 0 && n <= 15; }},
    {" QSO Entry Colour  ", [](LoggerState& st) -> int& { return st.tk.qsoEntryColour; },
     [](long long n) { return n >= 0 && n <= 15; }},
    {" Titles Colour     ", [](LoggerState& st) -> int& { return st.tk.window.titleColour; },
     [](long long n) { return n >= 0 && n <= 15 && n != 7; }},
    {" Background Colour ", [](LoggerState& st) -> int& { return st.tk.deskColour; },
     [](long long n) { return n >= 0 && n <= 15; }},
};

}  // namespace

void ReloadRigModels(LoggerState& st) {
  RunRadioModelStep(st);
  CloseCatChannelInUse(st);
  st.tk.pause(5);
  MarkCatPortsClosed(st);
  st.ports.portDialogRequest = 0;
}

void PromptFrequencyStep(LoggerState& st) { RunNumberPrompt(st, kFrequencyStepPrompt); }

void PromptStopBits(LoggerState& st, int radio) {
  if (!RadioOneHasCatPort(st)) return;
  RunNumberPrompt(st, kStopBitsPrompts[radio == 2 ? 1 : 0]);
  ReloadRigModels(st);
}

void PromptBitsPerSecond(LoggerState& st, int radio) {
  if (!RadioOneHasCatPort(st)) return;
  console::Toolkit& tk = st.tk;
  int32_t& bitRate = radio == 2 ? S(st).rig2Bps : S(st).rig1Bps;
  ClearLines(st, true);
  tk.print(radio == 2 ? " Bits per second 2" : " Bits per second 1");
  const long long n = NumberOf(ReadPromptField(st, {"I", 2, 6, 20}, std::to_string(bitRate), tk.logColour));
  // 99 only switches the CAT byte monitor: kept as a bit rate it would open
  // the port at 99 bit/s at the next start.
  if (n == kCatMonitorBitRate) {
    st.rig->setByteMonitor(true);
    return;
  }
  st.rig->setByteMonitor(false);
  st.rig->noteBitRateChange(radio == 2 ? 2 : 1, bitRate);
  bitRate = static_cast<int32_t>(n);
  ReloadRigModels(st);
  ClearLines(st, true);
  console::DerivePollAndLinkTimes(S(st));
}

void PromptPollTime(LoggerState& st) {
  if (RunNumberPrompt(st, kPollTimePrompt)) S(st).refreshCountdownStart = 15000 / S(st).pollTimeMs;
}

void PromptLinkTime(LoggerState& st) { RunNumberPrompt(st, kLinkTimePrompt); }

void PromptDataBits(LoggerState& st) {
  if (!RadioOneHasCatPort(st)) return;
  RunNumberPrompt(st, kDataBitsPrompt);
  ReloadRigModels(st);
}

void PromptKeyerWeight(LoggerState& st) {
  if (S(st).winkeyEnabled != 1 || (S(st).keyer1Port == 0 && S(st).keyer2Port == 0)) return;
  RunNumberPrompt(st, kKeyerWeightPrompt);
  SendToWinKey(st, {3, Byte(S(st).keyerWeight)});
  st.tk.pause(20);
  ReloadRigModels(st);
}

void PromptParity(LoggerState& st) {
  if (!RadioOneHasCatPort(st)) return;
  console::Toolkit& tk = st.tk;
  for (;;) {
    ClearLines(st, true);
    tk.print(" Parity:  Odd, Even or None  (O,E,N)  ");
    const std::string text = ReadPromptField(st, {"A", 1, 1, 41}, S(st).rigParity, tk.logColour);
    if (text == "E" || text == "O" || text == "N") {
      S(st).rigParity = text;
      break;
    }
    console::DoubleBeep(tk);
  }
  ClearLines(st, true);
  ReloadRigModels(st);
}

void PromptCqRepeatInterval(LoggerState& st) {
  RunNumberPrompt(st, kCqRepeatPrompt);
  ReloadRigModels(st);
}

void PromptBorderWidth(LoggerState& st) {
  const bool windows5 = st.tk.windowsMajorVersion == 5;
  const NumberPrompt p{windows5 ? " Choose Border Width 0 - 3        " : " Choose Border Width 1 - 3        ",
                       {"N", 0, 1, 33},
                       windows5 ? 0 : 1,
                       3,
                       OnInvalid::kAskAgain,
                       false,
                       [](LoggerState& s) -> int& { return s.tk.borderWidth; }};
  RunNumberPrompt(st, p);
}

void PromptCwStartPosition(LoggerState& st) { RunNumberPrompt(st, kCwStartPrompt); }

void PromptRunRange(LoggerState& st) { RunNumberPrompt(st, kRunRangePrompt); }

std::string CompletedCwZeroOptions(std::string_view stored) {
  std::string value(stored);
  if (value.size() == 3) value += "N0";
  if (value.size() == 4) value += "0";
  return value;
}

void PromptCwNumberFormat(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  std::string options = CompletedCwZeroOptions(S(st).cwZeroOptions);
  options.resize(std::max<size_t>(options.size(), 5), ' ');
  auto option = [&](size_t i) {
    std::string o = options.substr(i, 1);
    return o == " " ? std::string() : o;
  };
  for (const CwOptionStep& step : kCwOptionSteps) {
    for (;;) {
      ClearLines(st, false);
      tk.print(step.text);
      const std::string text = ReadPromptField(st, step.field, option(step.index), tk.logColour);
      if (text.size() == 1 && step.accepted.find(text[0]) != std::string_view::npos) {
        options[step.index] = text[0];
        break;
      }
      console::DoubleBeep(tk);
    }
  }
  for (;;) {
    ClearLines(st, false);
    tk.print(" Choose Serial padding factor 0-5  ");
    const std::string text = ReadPromptField(st, {"I", 1, 1, 37}, option(4), tk.logColour);
    const long long n = NumberOf(text);
    if (n >= 0 && n <= 5) {
      options[4] = static_cast<char>('0' + n);
      break;
    }
    console::DoubleBeep(tk);
  }
  ClearLines(st, false);
  options.resize(5);
  S(st).cwZeroOptions = options;
  S(st).cwNumber = {options.substr(0, 1), options.substr(1, 1), options.substr(2, 1), options.substr(3, 1),
                    options.substr(4, 1)};
}

std::vector<uint8_t> WinKeyPinConfiguration(LoggerState& st) { return radio::WinKeyPinConfiguration(S(st), st.winkey); }

void PromptKeyerSetting(LoggerState& st, int selector) {
  const KeyerSetting* setting = nullptr;
  for (const KeyerSetting& k : kKeyerSettings)
    if (k.selector == selector) setting = &k;
  if (!setting) return;
  console::Toolkit& tk = st.tk;
  for (;;) {
    console::ResetMessageLine(tk);
    tk.pause(200);
    tk.print(setting->text);
    if (setting->maxLen == 0) {
      setting->afterwards(st);
      break;
    }
    int& value = setting->value(st);
    const long long n =
        NumberOf(ReadPromptField(st, {"I", 1, setting->maxLen, setting->col}, std::to_string(value), tk.logColour));
    const bool ok = setting->accepts ? setting->accepts(n) : n >= setting->low && n <= setting->high;
    if (ok) {
      value = static_cast<int>(n);
      setting->afterwards(st);
      break;
    }
    Beep(tk);
  }
  console::ResetMessageLine(tk);
}

void ToggleAutoInsert(LoggerState& st) { Toggle(st, S(st).autoInsert, " Auto Insert is now ", "ON ", "OFF "); }

void ToggleAutoFill(LoggerState& st) {
  Toggle(st, S(st).autoFill, " Auto Fill (S&P Mode) is now ", "Enabled ", "Disabled ");
}

void ToggleForceNumeric(LoggerState& st) {
  Toggle(st, S(st).forceNumeric, " Force Numeric is now ", "ON ", "OFF ");
}

void ToggleLogOnEnter(LoggerState& st) {
  if (st.tk.esmOn != 0) return;
  std::string& logOnEnter = S(st).logOnEnter;
  logOnEnter = logOnEnter == "Y" ? "N" : "Y";
  st.tk.fieldInput.savedLogOnEnter = logOnEnter;
}

void EditScreenColours(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  for (const ColourStep& step : kColourSteps) {
    int& value = step.value(st);
    for (;;) {
      console::ShowMessage(tk, step.label);
      for (int colour = 0; colour <= 15; ++colour) {
        tk.color(colour, tk.deskColour);
        tk.print(std::to_string(colour) + " ");
      }
      tk.color(tk.qsoEntryColour, tk.deskColour);
      tk.print(" ?");
      console::FieldResult answer;
      do {
        answer = ReadPromptResult(st, {"I", 1, 2, 62}, std::to_string(value), 15);
      } while (answer.exitCode != console::FIELD_EXIT_ENTER);
      const std::string& text = answer.text;
      const long long n = NumberOf(text);
      if (step.accepts(n)) {
        value = static_cast<int>(n);
        break;
      }
      Beep(tk);
    }
  }
  console::ResetMessageLine(tk);
}

}  // namespace logger
