// The program-wide values field input reads and writes besides its arguments:
// the callsign field's bookkeeping, the Esc recall, the ESM and keyer switches
// the key rules look at, the QSO-entry marks, and what the indicators last
// drew. The settings of QM.INI the rules look at (QM_FORCENUM, QM_AUTOINS,
// QM_RSTS, QM_CWSTART, QM_LOGENTER, the keyer ports, ...) are in
// Toolkit::settings, and the callsign field's enteredCall, prevCallText and
// lastCall in the Toolkit itself.
#pragma once

#include <string>

namespace console {

struct EscSavedText {
  std::string text;
  int cursor = 0;
};

struct FieldInputState {
  // What the field hands the keyer besides its arguments (0 = nothing).
  int keyerAction = 0;

  // Callsign field.
  // A key was read since the field last returned between keys: until it
  // returns again, it looks at the keyboard every millisecond.
  bool keySincePeriodicReturn = true;
  std::string loggedCall;    // the call of the QSO logged last, without blanks (the '"' key, Q)
  int forceFieldRedraw = 0;  // set at the start of each QSO entry
  int mayLog = 0;
  int hasDigit = 0;
  int hasNonDigit = 0;
  int wildcardTyped = 0;
  std::string earlierProvince;

  // Which QSO entry field is being read; set by the entry fields, cleared on return.
  int inCallField = 0;
  int inSerialField = 0;
  int inProvinceField = 0;

  // Validity of the QSO being entered, read by the ESM hint.
  int callValid = 0;
  int serialValid = 0;
  int provinceValid = 0;
  int qsoComplete = 0;

  // Editing.
  int fieldEdited = 0;     // set by every editing key
  int editStep = 0;        // -1 / 1 after the SETDUPE Up / Down keys
  int setDupeMode = 0;     // the QSO edit mode (1), or the F1..F3 choice (2..4)
  int currentQsoIndex = 0;
  int noArrowExit = 0;     // the start-up forms' Up/Down/Ctrl+Enter exits are off once
  int editingFKeyMessage = 0;

  // Esc clear and recall.
  int escRecallArmed = 0;
  // Set when an edit left the callsign field's text empty; the caller clears it.
  int callTextEmptied = 0;
  EscSavedText escSavedText;

  int f12Pressed = 0;     // F12 ended the callsign field
  int cqRepeatArmed = 0;  // cleared by every key read
  int keyTestMode = 0;    // SHOW: key diagnostics for every key

  // ESM (the switch itself is Toolkit::esmOn).
  int searchPounceMode = 0;
  int voiceEsmOn = 0;
  std::string esmCall;
  int savedCwStart = 0;
  int runFrequencyReset = 0;
  std::string savedLogOnEnter = "N";

  // Keyer and QSO-entry state the key rules look at.
  int winkeyBusy = 0;
  int keyboardModeOn = 0;
  int pttOnOpenRequest = 0;
  int exchangeStarted = 0;
  std::string modeText;  // "CW", "SSB" or "FM"

  int entryCol = 18;  // column of the logger's callsign field

  // Indicators.
  int insOvrColumn = 18;
  int autoInsertActive = 0;
  int capsLockMark = 99;  // the Caps Lock state last shown; 99 before the first look
  std::string esmHint;
  std::string esmHintShown;
};

}  // namespace console
