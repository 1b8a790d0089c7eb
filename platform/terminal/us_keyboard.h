// The PC keyboard as a US layout sees it: the scan code of each key and the
// key event a PC console reports for a character, a control byte, an Alt
// combination or one of the named extended keys. Both console backends build
// their key events here, so a scripted key and a key typed on a terminal look
// the same to the program.
#pragma once

#include <cstdint>

#include "platform/terminal/console.h"

namespace platform {

// The US-layout scan code of a typed character (0 when it has none).
uint16_t ScanCodeForChar(uint8_t ch);
// The key event a plain character key gives on a US keyboard.
KeyEvent CharKey(uint8_t ch);
// A control byte as a terminal sends it: CR is Enter, LF is Ctrl+Enter, TAB
// is Tab, BS and DEL are Backspace, and 1..31 otherwise are Ctrl + the key.
KeyEvent ControlByteKey(uint8_t byte);
// Alt + a character key: charCode 0 and the key's extended code (its scan
// code; 120..131 for the number row, 165 for Tab), as a PC reports it.
KeyEvent AltCharKey(uint8_t ch);

enum class NamedKey {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
};

// A named extended key with the modifier bits kShift, kLeftCtrl and kLeftAlt:
// the DOS extended code of the combination (Alt before Ctrl before Shift, as
// the PC BIOS decides), the key's scan code, and kEnhanced for the grey
// cursor block.
KeyEvent NamedKeyEvent(NamedKey key, uint32_t modifiers);
// Shift+Tab: extended code 15.
KeyEvent ShiftTabKey();

}  // namespace platform
