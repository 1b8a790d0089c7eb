// Field input: the one-line field editor behind every prompt of both
// programs. XXINPUT shows the field, edits it under the keyboard until it is
// left, and hands back the text, the exit code, the key code and, in
// Toolkit::fieldInput.keyerAction, a keyer action. The callsign field (mode
// "C") also recognises typed command words and returns to its caller five
// idle turns after the last key, so that the caller can run its idle work.
//
// Keys arrive as PC key-down events: a character key carries its code-page
// byte, an extended key character 0 and its DOS extended code (Alt+F1 is scan
// 59 with code 104, Shift+F1 scan 59 with code 84, Alt+X scan 45 with code 45),
// and the grey cursor block carries the enhanced bit: a cursor key without it
// is the keypad with Num Lock off.
#pragma once

#include "console/toolkit.h"

namespace console {

// Reads one field with the arguments `f`, edited in place.
void XXINPUT(Toolkit& tk, FieldArgs& f);

// The gateway every prompt uses: XXINPUT with the shared field arguments.
void InputField(Toolkit& tk);

// Switches ESM on (QM_LOGENTER saved and set to "N") or off (restored).
void ToggleEsm(Toolkit& tk);

}  // namespace console
