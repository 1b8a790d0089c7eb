#include "console/config_status_page.h"

#include <string_view>

#include "console/box.h"
#include "console/console_services.h"

namespace console {

namespace {

constexpr int kLabelColour = 15;  // the bright window colour
constexpr int kValueColour = 14;  // the window's "white"

std::string YesNo(int flag) { return flag == 1 ? "Yes" : "No"; }
std::string OnOff(int flag) { return flag == 1 ? "On" : "Off"; }
std::string EnabledText(int flag) { return flag == 1 ? "Enabled" : "Disabled"; }
std::string Option(const Settings& s, size_t index) {
  return index < s.cwZeroOptions.size() ? s.cwZeroOptions.substr(index, 1) : std::string();
}
std::string Number(int n) { return std::to_string(n); }

std::string WinKeyModeText(const Settings& s) {
  constexpr std::string_view kModes[] = {"Iambic B", "Iambic A", "Ultimatic", "Bug Key"};
  return std::string(kModes[(s.winkeyModeBits[5] == 1 ? 2 : 0) + (s.winkeyModeBits[4] == 1 ? 1 : 0)]);
}

struct StatusItem {
  int row;
  int col;  // 0: straight after the value before it
  std::string_view label;
  std::string (*value)(const Toolkit&);
};

const Settings& S(const Toolkit& tk) { return tk.settings; }

constexpr StatusItem kStatusItems[] = {
    {3, 4, "Radio-1 Keyer Port    ", [](const Toolkit& tk) { return KeyerPortText(S(tk).keyer1Port); }},
    {4, 4, "Radio-2 Keyer Port    ", [](const Toolkit& tk) { return KeyerPortText(S(tk).keyer2Port); }},
    {6, 4, "Radio-1 Ctrl Port     ", [](const Toolkit& tk) { return RigPortText(S(tk).rig1Port); }},
    {7, 4, "Radio-2 Ctrl Port     ", [](const Toolkit& tk) { return RigPortText(S(tk).rig2Port); }},
    {9, 4, "Radio-1  ", [](const Toolkit& tk) { return S(tk).radio1File; }},
    {10, 4, "Radio-2  ", [](const Toolkit& tk) { return S(tk).radio2File; }},
    {12, 4, "BPS       R1 ", [](const Toolkit& tk) { return std::to_string(S(tk).rig1Bps); }},
    {12, 24, "R2 ", [](const Toolkit& tk) { return std::to_string(S(tk).rig2Bps); }},
    {13, 4, "Data Bits R1 ", [](const Toolkit& tk) { return Number(S(tk).rigDataBits); }},
    {13, 0, "      R2 ", [](const Toolkit& tk) { return Number(S(tk).rigDataBits); }},
    {14, 4, "Stop Bits R1 ", [](const Toolkit& tk) { return Number(S(tk).rig1StopBits); }},
    {14, 0, "      R2 ", [](const Toolkit& tk) { return Number(S(tk).rig2StopBits); }},
    {15, 4, "Parity    R1 ", [](const Toolkit& tk) { return S(tk).rigParity; }},
    {15, 0, "      R2 ", [](const Toolkit& tk) { return S(tk).rigParity; }},
    {16, 4, "Port Sharing Enabled   ", [](const Toolkit& tk) { return YesNo(S(tk).portSharing); }},
    {19, 4, "Auto Insert            ",
     [](const Toolkit& tk) { return S(tk).insertMode == 1 ? std::string("No") : YesNo(S(tk).autoInsert); }},
    {20, 4, "Audit to .TXT file     ", [](const Toolkit& tk) { return YesNo(S(tk).auditText); }},
    {22, 4, "LinkTime ", [](const Toolkit& tk) { return Number(S(tk).rigLinkMs); }},
    {22, 18, "PollTime ", [](const Toolkit& tk) { return Number(S(tk).pollTimeMs); }},

    {3, 37, "CW Auto-Start Posn      ",
     [](const Toolkit& tk) { return tk.esmOn == 0 ? std::string("Disabled") : Number(S(tk).cwStartPosition); }},
    {4, 37, "CW Non-leading Zeros    ", [](const Toolkit& tk) { return Option(S(tk), 0); }},
    {5, 37, "Suppress Leading Zeros  ",
     [](const Toolkit& tk) { return std::string(Option(S(tk), 3) == "N" ? "No" : "Yes"); }},
    {6, 37, "CW Number 1 : A or 1    ", [](const Toolkit& tk) { return Option(S(tk), 1); }},
    {7, 37, "CW Number 9 : N or 9    ", [](const Toolkit& tk) { return Option(S(tk), 2); }},
    {8, 37, "Serial Padding Factor   ", [](const Toolkit& tk) { return Option(S(tk), 4); }},
    {9, 37, "ESM - S&P AutoFill      ", [](const Toolkit& tk) { return EnabledText(S(tk).autoFill); }},
    {11, 37, "<----------- WinKey ",
     [](const Toolkit& tk) { return EnabledText(S(tk).winkeyEnabled) + " ----------->"; }},
    {12, 37, "PTT    ", [](const Toolkit& tk) { return OnOff(S(tk).pttEnabled); }},
    {12, 50, "Lead    ", [](const Toolkit& tk) { return Number(S(tk).pttLeadMs); }},
    {12, 64, "Tail    ", [](const Toolkit& tk) { return Number(S(tk).pttTailMs); }},
    {13, 37, "MINWPM", [](const Toolkit& tk) { return Number(S(tk).winkeyMinWpm); }},
    {13, 50, "WPMRANGE", [](const Toolkit& tk) { return Number(S(tk).winkeyWpmRange); }},
    {13, 64, "POTRANGE", [](const Toolkit& tk) { return Number(S(tk).winkeyPotRange); }},
    {14, 37, "WPM   ", [](const Toolkit& tk) { return Number(S(tk).wpm); }},
    {14, 50, "WEIGHT  ", [](const Toolkit& tk) { return Number(S(tk).keyerWeight); }},
    {14, 64, "1st Extn", [](const Toolkit& tk) { return Number(S(tk).winkeyExtension); }},
    {15, 37, "Ratio ", [](const Toolkit& tk) { return Number(S(tk).winkeyRatio); }},
    {15, 50, "Key Comp", [](const Toolkit& tk) { return Number(S(tk).winkeyCompensation); }},
    {15, 64, "Mode ", [](const Toolkit& tk) { return WinKeyModeText(S(tk)); }},
    {17, 37, "Paddle Status ",
     [](const Toolkit& tk) { return std::string(S(tk).winkeyModeBits[3] == 0 ? "Normal" : "Reversed"); }},
    {18, 37, "Word Spacing  ",
     [](const Toolkit& tk) { return std::string(S(tk).winkeyModeBits[0] == 0 ? "Normal" : "Short"); }},
    {19, 37, "Autospace     ",
     [](const Toolkit& tk) { return std::string(S(tk).winkeyModeBits[1] == 0 ? "Disabled" : "Enabled"); }},
    {20, 37, "Switchpoint  ", [](const Toolkit& tk) { return Number(S(tk).winkeySwitchpoint); }},
    {21, 37, "Sidetone  ", [](const Toolkit& tk) { return OnOff(S(tk).sidetoneOn); }},
    {21, 55, "Speed Control: ",
     [](const Toolkit& tk) {
       return std::string(S(tk).winkeyEnabled == 1 && S(tk).winkeySpeedControl == "P" ? "Pot" : "Keyboard");
     }},
};

}  // namespace

std::string KeyerPortText(int port) {
  if (port == 0) return " ----";
  return port < 25 ? " COM" + std::to_string(port) : " LPT" + std::to_string(port - 50);
}

std::string RigPortText(int port) { return port == 0 ? " ----" : " COM" + std::to_string(port); }

void ShowConfigStatus(Toolkit& tk) {
  tk.enteredCall.clear();
  tk.prevCallText.clear();
  tk.lastCall.clear();
  BeginScreenUpdate(tk);
  ResetMessageLine(tk);
  DrawWindowFrame(tk, {"    QM.INI  -  File Status    ", 1, 1, 24, 80, 7});
  const WindowDescriptor& w = tk.window;
  for (const StatusItem& item : kStatusItems) {
    tk.color(kLabelColour, w.windowColour);
    if (item.col != 0) tk.locate(item.row, item.col);
    tk.print(item.label);
    tk.color(kValueColour, w.windowColour);
    tk.print(item.value(tk));
  }
  EndScreenUpdate(tk);
  tk.con.setCursorVisible(true);
  tk.color(kLabelColour, w.windowColour);
  tk.printAt(23, 45, "Press any key to continue ");
  WaitForKey(tk);
}

}  // namespace console
