// The small services every screen of both programs is built on: the cursor
// with the screen origin, the fixed lines at the bottom of the screen, drawing
// on the hidden page, waiting for one key, beeps and tones, the version and
// window placement, and the quit words of a start-up prompt.
#pragma once

#include <string>
#include <string_view>

#include "console/toolkit.h"

namespace console {

// The screen origin of a border width (0..3): both offsets become the
// border and the console grows to (25 + 2 x border) rows by (80 + 2 x border)
// columns, so that the work area sits in its middle.
void ApplyScreenBorder(Toolkit& tk, int border);

// Console positions, 1-based, the origin already added by the caller.
void MoveCursor(Toolkit& tk, int row, int col);
void LocateMessageLine(Toolkit& tk);

void ClearInfoLine(Toolkit& tk);
void ClearInfoLineTail(Toolkit& tk);
void ResetMessageLine(Toolkit& tk);
void ClearPromptLine(Toolkit& tk);
// The text on a fresh message line; with `pauseMs`, left there that long.
void ShowMessage(Toolkit& tk, std::string_view text);
void ShowMessage(Toolkit& tk, std::string_view text, int pauseMs);
// `count` blanks in the desk colour from row, col.
void BlankAt(Toolkit& tk, int row, int col, int count);

void BeginScreenUpdate(Toolkit& tk);
void EndScreenUpdate(Toolkit& tk);
void ShowDialogBackdrop(Toolkit& tk);

// Waits for one key; the result is in tk.waitKeyCode and tk.key.
void WaitForKey(Toolkit& tk);

// Decodes a control-key state word into the flags of tk.key.
void DecodeControlKeyState(KeyEventValues& key, uint32_t state);

void DoubleBeep(Toolkit& tk);
void PlayTone(Toolkit& tk, int frequencyHz, double durationTicks);
// The length in milliseconds of a tone, or -1 when it is not played.
int ToneMilliseconds(int frequencyHz, double durationTicks);

struct WindowsIdentity {
  std::string name;
  int major = 0;
  int minor = 0;
};
// The name of a Windows version ("WinXP " ...); `previousName` is kept for
// versions the table does not name.
std::string WindowsName(int platformId, int major, int minor, const std::string& previousName);
void CentreConsoleWindow(Toolkit& tk, std::string& name, int& major, int& minor);
struct WindowPlacement {
  int left = 0;
  int top = 0;
};
// Where a window of the given size is placed to be centred in the work area.
WindowPlacement CentredWindowPlacement(int workRight, int workBottom, int width, int height);

// After a start-up prompt: "QUIT", "END" or "FIN" shut the program down as
// END does.
void CheckQuitWord(Toolkit& tk, const std::string& inputText);

// Rows 16-18 of both start screens: a terminal's window size and font are the
// terminal's own settings, so the lines say where to find them.
void DrawTerminalSizeHint(Toolkit& tk, int textColour, int windowColour);

}  // namespace console
