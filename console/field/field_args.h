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

// The DOS extended codes of the keys: the second character of an extended
// key, and the key code a field hands back for the keys that leave it.
enum ExtendedKey : int {
  kKeyShiftTab = 15,
  kKeyF1 = 59,
  kKeyF2 = 60,
  kKeyF3 = 61,
  kKeyF4 = 62,
  kKeyF5 = 63,
  kKeyF6 = 64,
  kKeyF7 = 65,
  kKeyF8 = 66,
  kKeyF9 = 67,
  kKeyF10 = 68,
  kKeyHome = 71,
  kKeyUp = 72,
  kKeyPgUp = 73,
  kKeyLeft = 75,
  kKeyRight = 77,
  kKeyEnd = 79,
  kKeyDown = 80,
  kKeyPgDn = 81,
  kKeyInsert = 82,
  kKeyDelete = 83,
  kKeyShiftF1 = 84,  // .. Shift+F8 91
  kKeyShiftF8 = 91,
  kKeyAltF1 = 104,  // .. Alt+F8 111
  kKeyF11 = 133,
  kKeyF12 = 134,
  // Alt and a letter: the letter's scan code.
  kKeyAltQ = 16,
  kKeyAltW = 17,
  kKeyAltE = 18,
  kKeyAltY = 21,
  kKeyAltU = 22,
  kKeyAltP = 25,
  kKeyAltH = 35,
  kKeyAltK = 37,
  kKeyAltZ = 44,
  kKeyAltX = 45,
  kKeyAltC = 46,
  kKeyAltB = 48,
  kKeyAltN = 49,
  kKeyAltM = 50,
};

// What the keyer is to do after a field (Toolkit::fieldInput.keyerAction).
enum KeyerAction : int {
  kKeyerActionNone = 0,
  kKeyerKeyboardMode = 1,    // Alt+K, or Ctrl pressed alone
  kKeyerSendMessage = 2,     // the message of the key code (104..111: messages 1..8)
  kKeyerEditMessage = 3,     // Shift+F1..F8
  kKeyerAltP = 5,            // Alt+P
  kKeyerSpeedDown = 6,       // "(", PgDn
  kKeyerSpeedUp = 7,         // ")", PgUp
  kKeyerSlowToggle = 8,      // ";"
  kKeyerQuit = 10,           // Alt+X, Alt+Q: the word QUIT
  kKeyerHelp = 11,           // Alt+H
  kKeyerWipeQso = 12,        // F11
  kKeyerWipeQsoAndRedraw = 13, // "-", "_", character 248, Alt+W, Alt+Y, Alt+Z
  kKeyerTune = 15,           // the typed word TUNE
  kKeyerOtherRadioQsy = 88,  // "=" on an empty callsign field with two radios
  kKeyerOtherRadioFrequency = 89,  // "," likewise
  kKeyerSwitchRadio = 99,    // "\"
};

// The field's own key codes beside the DOS extended numbering
// (59..68 F1..F10, 72/80 Up/Down, 84..91 Shift+F1..F8, 104..111 messages 1..8).
enum FieldKeyCode : int {
  kKeyCodeNone = 0,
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
