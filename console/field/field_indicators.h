// What field input keeps up to date around the field: the error message of a
// refused key or text, the INS/OVR indicator with automatic insert, the Caps
// Lock mark, the ESM hint, the CW and SSB status flags of the entry line, and
// the key-diagnostics panel. Positions are work-area positions; the screen
// origin is added.
#pragma once

#include <string>

#include "console/toolkit.h"

namespace console {

// Values of Toolkit::inputErrorCode set by field input.
enum FieldErrorCode : int {
  kFieldErrorNone = 0,
  kFieldErrorCharacter = 6,  // not allowed in this mode, or a key of no use here
  kFieldErrorFull = 7,
  kFieldErrorNoDigit = 9,
  kFieldErrorNoLetter = 10,
  kFieldErrorTooShort = 11,
  kFieldErrorNeedsEmptyField = 12,
  kFieldErrorNumber = 20,
};

// The message line text of an error number for the field `f`.
std::string FieldErrorMessage(int code, const FieldArgs& f);
void ShowFieldError(Toolkit& tk, const FieldArgs& f);
void ClearFieldError(Toolkit& tk, const FieldArgs& f);

// INS, OVR, or OVR with its V in the log colour where typing at the start
// would insert, at row 24; the cursor is the caller's to keep.
void PrintInsertIndicator(Toolkit& tk, bool insertOn, bool autoInsertOffered);
void ShowInsertIndicator(Toolkit& tk, const FieldArgs& f);
// The Insert key: the switch changes (the indicator is the caller's to redraw).
void ToggleInsertMode(FieldArgs& f);
// After a move to or towards the start: typing in front of a callsign
// inserts. True when automatic insert began (the indicator is to be redrawn).
bool CheckAutoInsert(Toolkit& tk, FieldArgs& f);
// Automatic insert ends: overtype again.
void EndAutoInsert(Toolkit& tk, FieldArgs& f);

// `windowsMajor` is the Windows major version as field input sees it.
void UpdateCapsLockMark(Toolkit& tk, int windowsMajor);

void ShowEsmHint(Toolkit& tk, const FieldArgs& f);
void DrawEsmHint(Toolkit& tk);
void ClearEsmHint(Toolkit& tk);

void DrawEntryStatusFlags(Toolkit& tk, const FieldArgs& f);
void DrawVoiceEsmFlags(Toolkit& tk);

void ShowKeyboardTest(Toolkit& tk);

}  // namespace console
