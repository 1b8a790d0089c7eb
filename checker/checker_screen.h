// The checker's screen services: positions relative to its window origin, its
// message line, the no-QSO notice, its frame step and the plain beep.
#pragma once

#include <string_view>

#include "checker/checker_state.h"

namespace checker {

// Text at a window position: row + boxTop, column + boxLeft, then the screen
// origin.
void WindowPrintAt(CheckerState& state, int row, int col, std::string_view text);
void WindowLocate(CheckerState& state, int row, int col);

// Blanks the message line (window row 5, 48 columns from column 30) and
// leaves the cursor at its start in colour 14 on the window colour.
void ClearMessageLine(CheckerState& state);

// "No QSOs logged - Nothing to do" for 2 seconds.
void ReportNoQsos(CheckerState& state);

// Title background and border colour 7, then the box of the current window.
void DrawWindowFrame(CheckerState& state);

void Beep(CheckerState& state);

// Clears the whole console in a colour and puts the cursor at the top left.
void ClearScreen(CheckerState& state, int fg, int bg);

}  // namespace checker
