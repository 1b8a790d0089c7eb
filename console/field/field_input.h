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

#include <optional>
#include <string>

#include "console/toolkit.h"

namespace console {

// One field as a prompt asks for it.
struct FieldRequest {
  std::string text;          // the text the field starts with
  std::string mode = "C";    // one FieldMode letter: C T U A I M N V X (lower case is taken as upper)
  int minLen = 0;            // the shortest text Enter accepts
  int maxLen = 12;
  int row = 25;              // work-area row and column of the first character
  int col = 1;
  int cursor = 0;            // start cursor, 1-based; 0: after the text
  // Insert (1) or overtype (0). Unset: the program-wide switch (QM_MODE),
  // which the field then changes as the Insert key and automatic insert do.
  std::optional<int> insertMode;
  int qsoNumber = 0;         // 1 or more enables the keyer hot keys; the checker passes 0
  int foreColour = 15;
  int backColour = 0;
  // The checker's Cabrillo dialogue: Up leaves the field with FIELD_EXIT_UP,
  // and "-" is typed in modes U and X.
  bool cabrilloField = false;
  // The checker's FYLKESTEST contest: the county letter of code page 850 (o
  // with stroke, 155) is typed as its capital (157) and mode A accepts it.
  bool fylkesTest = false;
};

// What the field hands back.
struct FieldResult {
  std::string text;
  int exitCode = FIELD_EXIT_NONE;  // FieldExitCode
  int keyCode = kKeyCodeNone;      // FieldKeyCode or the DOS extended code of the key
  int keyerAction = 0;             // also left in Toolkit::fieldInput.keyerAction
  int cursor = 0;                  // the cursor on a periodic return of the callsign field, else 0
  int isNumber = 0;                // 1: the callsign field was left on a text of digits only
  int insertMode = 0;              // the insert switch as the field left it
  // The request itself was refused (bad mode, lengths, position or insert
  // flag): its message is on the message line and nothing was read.
  bool refused = false;
};

// Reads one field: shows it, edits it under the keyboard until it is left
// (or, in the callsign field, until five idle turns after the last key) and
// hands back what the operator left in it.
FieldResult RunField(Toolkit& tk, const FieldRequest& request);

// The logging screen's entry fields leave their values in the program's field
// variables (Toolkit::fieldArgs), which its windows, its idle work and the
// typed-command dispatcher read: the request, and what came back.
void KeepEntryFieldValues(FieldArgs& values, const FieldRequest& request, const FieldResult& result);

// Reads one field with the values `f`, edited in place, without the checker's
// per-call options. Prompts use RunField.
void XXINPUT(Toolkit& tk, FieldArgs& f);


// Switches ESM on (QM_LOGENTER saved and set to "N") or off (restored).
void ToggleEsm(Toolkit& tk);

}  // namespace console
