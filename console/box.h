// XXBOX: the double-line frame of every window, with its title centred on the
// top edge. It refuses, with a numbered message, a box that would not fit the
// 25 x 80 work area or whose colours would hide a part of it.
#pragma once

#include <string>

#include "console/toolkit.h"

namespace console {

// Arguments in the order of the window descriptor. Sets tk.inputErrorCode to
// 0 when the box is drawn, else to the code of the first test that failed.
void XXBOX(Toolkit& tk, const std::string& title, int startRow, int startCol, int rows, int cols, int titleColour,
           int titleBackColour, int textColour, int backColour, int borderColour);

// The reason text of a box error code ("" for 0 or an unknown code).
const char* BoxErrorReason(int code);

// The box's first failing test, 0 when every test passes (no drawing).
int CheckBoxArguments(const std::string& title, int startRow, int startCol, int rows, int cols, int titleColour,
                      int titleBackColour, int textColour, int backColour, int borderColour);

// Calls XXBOX with the current window descriptor.
void DrawWindowFrame(Toolkit& tk);

// A window's title, place and text colour; its other colours stay as the
// descriptor holds them.
struct WindowFrame {
  std::string title;
  int top;
  int left;
  int rows;
  int cols;
  int textColour;
};
// Puts `frame` into the window descriptor, which later drawing reads, and
// draws it.
void DrawWindowFrame(Toolkit& tk, const WindowFrame& frame);

}  // namespace console
