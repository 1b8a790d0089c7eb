// The field-input values of one field: what RunField works on while the field
// is read, and the logging screen's entry fields keep (Toolkit::fieldArgs).
#pragma once

#include <string>

namespace console {

// Exit codes of a field.
enum FieldExitCode : int {
  FIELD_EXIT_NONE = 0,  // periodic return, or an exit that only sets a key code or keyer action
  FIELD_EXIT_ENTER = 1,
  FIELD_EXIT_TAB = 2,
  FIELD_EXIT_BACKTAB = 3,
  FIELD_EXIT_UP = 4,    // start-up forms and the Cabrillo dialogue
  FIELD_EXIT_DOWN = 5,  // start-up forms
  FIELD_EXIT_ESM = 9,
  FIELD_EXIT_CTRL_ENTER = 10,  // start-up forms
};

// The field's own key codes beside the DOS extended numbering
// (59..68 F1..F10, 72/80 Up/Down, 84..91 Shift+F1..F8, 104..111 messages 1..8).
enum FieldKeyCode : int {
  kKeyCodeNone = 0,
  kKeyCodeF9 = 67,
  kKeyCodePreviousQso = 98,
  kKeyCodeNextQso = 99,
  kKeyCodeFirstMessage = 104,
  kKeyCodeSuperCheck = 134,
  kKeyCodeComma = 165,
  kKeyCodeDot = 166,
  kKeyCodeMessageEditorEsc = 222,
  kKeyCodeEscCleared = 299,
  kKeyCodeScpPick = 321,
  kKeyCodeSpaceOvertype = 777,
};

struct FieldArgs {
  std::string inputText;
  std::string inputMode = "C";  // one FieldMode letter: C T U A I M N V X
  int inputMinLen = 0;          // MINN: shortest text Enter accepts
  int inputMaxLen = 12;         // MAXX
  int inputRow = 25;            // work-area row and column of the first character
  int inputCol = 1;
  int inputCursorPos = 0;       // start cursor (0: after the text); the cursor on return
  int inputExitCode = 0;        // FieldExitCode
  int inputKeyCode = 0;
  int inputIsNumber = 0;        // 1: the callsign field was left on a text of digits only
  int insertMode = 0;           // INSRT: 0 overtype, 1 insert
  int nextQsoNumber = 0;        // 1 or more enables the keyer hot keys; the checker passes 0
  int inputForeColour = 15;
  int inputBackColour = 0;
};

}  // namespace console
