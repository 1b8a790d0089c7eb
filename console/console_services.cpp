#include "console/console_services.h"

#include <cctype>
#include <cmath>

#include "console/box.h"

namespace console {

void ApplyScreenBorder(Toolkit& tk, int border) {
  tk.screenRowOffset = border;
  tk.screenColOffset = border;
  tk.con.setSize(25 + 2 * border, 80 + 2 * border);
}

void MoveCursor(Toolkit& tk, int row, int col) { tk.con.setCursor(row - 1, col - 1); }

void LocateMessageLine(Toolkit& tk) { tk.locate(25, 2); }

void ClearInfoLine(Toolkit& tk) {
  if (tk.startupPhase == 1) return;
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(22, 1, std::string(30, ' '));
  tk.color(tk.logColour, tk.deskColour);
}

void ClearInfoLineTail(Toolkit& tk) {
  if (tk.esmOn == 0) return;
  int row = tk.con.cursorRow(), col = tk.con.cursorCol();
  uint8_t attr = tk.con.attribute();
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(22, 31, std::string(14, ' '));
  tk.con.setAttribute(attr);
  tk.con.setCursor(row, col);
}

void ResetMessageLine(Toolkit& tk) {
  ClearInfoLine(tk);
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(25, 1, std::string(71, ' '));
  tk.locate(25, 1);
  tk.color(tk.logColour, tk.deskColour);
}

void ShowMessage(Toolkit& tk, std::string_view text) {
  ResetMessageLine(tk);
  tk.print(text);
}

void ShowMessage(Toolkit& tk, std::string_view text, int pauseMs) {
  ShowMessage(tk, text);
  tk.pause(pauseMs);
}

void BlankAt(Toolkit& tk, int row, int col, int count) {
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(row, col, std::string(static_cast<size_t>(count), ' '));
}

void ClearPromptLine(Toolkit& tk) {
  if (tk.startupPhase == 1) return;
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(24, 1, std::string(71, ' '));
  tk.color(tk.logColour, tk.deskColour);
}

void BeginScreenUpdate(Toolkit& tk) {
  tk.savedCursorRow = tk.con.cursorRow();
  tk.savedCursorCol = tk.con.cursorCol();
  tk.con.setActivePage(2);
  tk.con.setVisiblePage(1);
  tk.con.copyPage(1, 2);
  tk.con.setCursorVisible(false);
}

void EndScreenUpdate(Toolkit& tk) {
  tk.con.copyPage(2, 1);
  tk.con.setActivePage(1);
  tk.con.setVisiblePage(1);
  tk.con.setCursor(tk.savedCursorRow, tk.savedCursorCol);
  tk.con.setCursorVisible(true);
  tk.con.present();
}

void ShowDialogBackdrop(Toolkit& tk) {
  BeginScreenUpdate(tk);
  tk.color(tk.deskColour, tk.deskColour);
  tk.con.clear(tk.con.attribute());
  tk.window.boxBorderColour = 7;
  DrawWindowFrame(tk, {"", 5, 18, 12, 44, 15});
  EndScreenUpdate(tk);
}

void DecodeControlKeyState(KeyEventValues& key, uint32_t state) {
  key.controlKeyState = state;
  key.shiftKeyDown = state & platform::kShift;
  key.ctrlKeyDown = state & (platform::kLeftCtrl | platform::kRightCtrl);
  key.altKeyDown = state & (platform::kLeftAlt | platform::kRightAlt);
  key.numLockOn = state & platform::kNumLock;
  key.capsLockOn = state & platform::kCapsLock;
  key.enhancedKey = state & platform::kEnhanced;
}

void WaitForKey(Toolkit& tk) {
  for (;;) {
    tk.pause(10);
    if (tk.con.peekKey()) break;
    if (tk.windowsMajorVersion >= 5 && tk.keyboardModeActive) {
      int now = tk.con.ctrlDown() ? 1 : 0;
      if (tk.ctrlReference < 0) {
        tk.ctrlReference = now;
      } else if (now != tk.ctrlReference) {
        tk.ctrlReference = now;
        tk.waitKeyCode = std::string(1, '\x1b');
        return;
      }
    }
  }
  platform::KeyEvent e = *tk.con.readKey();
  KeyEventValues& key = tk.key;
  key.keyScanCode = e.scanCode;
  if (e.charCode == 0) {
    key.keyText = std::string(1, '\0') + static_cast<char>(e.extendedCode);
  } else {
    char c = static_cast<char>(e.charCode);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    key.keyText = std::string(1, c);
  }
  DecodeControlKeyState(key, e.controlKeyState);
  key.keyCharCode = static_cast<unsigned char>(key.keyText.back());
  tk.waitKeyCode = key.keyText.size() == 2 ? std::string("0") + key.keyText[1] : key.keyText;
  // A PC console delivers a key-up record after each key, which is dropped
  // here; a terminal sends none, so real type-ahead is kept.
}

int ToneMilliseconds(int frequencyHz, double durationTicks) {
  if (frequencyHz < 32 || frequencyHz > 32767) return -1;
  if (durationTicks < 0.1 || durationTicks > 65535) return -1;
  return static_cast<int>(std::lround(durationTicks * (1000.0 / 18.2)));
}

void PlayTone(Toolkit& tk, int frequencyHz, double durationTicks) {
  int ms = ToneMilliseconds(frequencyHz, durationTicks);
  if (ms < 0) return;
  tk.con.present();
  tk.tones.beep(frequencyHz, ms);
}

void DoubleBeep(Toolkit& tk) {
  for (int i = 0; i < 2; ++i) {
    PlayTone(tk, tk.sidetoneHz, tk.beepTicks);
    PlayTone(tk, 32767, tk.beepTicks);
  }
}

std::string WindowsName(int platformId, int major, int minor, const std::string& previousName) {
  switch (platformId) {
    case 0: return "Win3.1";
    case 1: return "Win95";
    case 2:
      if (major == 5 && minor == 2) return "Win Server 2003";
      if (major == 5 && minor == 1) return "WinXP ";
      if (major == 5 && minor == 0) return "Win2000";
      if (major <= 4) return "Windows NT " + std::to_string(major) + "." + std::to_string(minor);
      return previousName;
    default: return previousName;
  }
}

WindowPlacement CentredWindowPlacement(int workRight, int workBottom, int width, int height) {
  return WindowPlacement{(workRight - width) / 2, (workBottom - height) / 2};
}

void CentreConsoleWindow(Toolkit& tk, std::string& name, int& major, int& minor) {
  name = WindowsName(tk.windowsPlatformId, tk.windowsMajorVersion, tk.windowsMinorVersion, name);
  major = tk.windowsMajorVersion;
  minor = tk.windowsMinorVersion;
  // A terminal window is placed by its desktop, not by the program.
}

void CheckQuitWord(Toolkit& tk, const std::string& inputText) {
  if (inputText == "QUIT" || inputText == "END" || inputText == "FIN") {
    if (tk.shutDown) tk.shutDown();
  }
}

void DrawTerminalSizeHint(Toolkit& tk, int textColour, int windowColour) {
  tk.color(textColour, windowColour);
  tk.printAt(16, 5, "To change the size of this window, open the menu of your terminal,");
  tk.printAt(17, 5, "choose its profile or preferences, and test the font sizes.");
  tk.printAt(18, 5, "Save ");
  tk.color(14, windowColour);
  tk.print("the profile ");
  tk.color(textColour, windowColour);
  tk.print("to keep your new settings.");
}

}  // namespace console
