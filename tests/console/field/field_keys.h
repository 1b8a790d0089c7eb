// Key events as a PC keyboard delivers them, for scripting field input.
#pragma once

#include <cstdint>

#include "console/field/field_args.h"
#include "platform/terminal/console.h"
#include "platform/terminal/test_console.h"

namespace testing_support::keys {

using platform::KeyEvent;

inline KeyEvent Ext(uint8_t code, uint16_t scan, uint32_t state = 0) { return KeyEvent{scan, 0, code, state}; }
inline KeyEvent Char(uint8_t ch, uint32_t state = 0) {
  KeyEvent e = platform::CharKey(ch);
  e.controlKeyState |= state;
  return e;
}
// The grey cursor block: its scan codes are its extended codes.
inline KeyEvent Grey(uint8_t code) { return Ext(code, code, platform::kEnhanced); }
inline KeyEvent Up() { return Grey(console::kKeyUp); }
inline KeyEvent Down() { return Grey(console::kKeyDown); }
inline KeyEvent Left() { return Grey(console::kKeyLeft); }
inline KeyEvent Right() { return Grey(console::kKeyRight); }
inline KeyEvent Home() { return Grey(console::kKeyHome); }
inline KeyEvent End() { return Grey(console::kKeyEnd); }
inline KeyEvent PgUp() { return Grey(console::kKeyPgUp); }
inline KeyEvent PgDn() { return Grey(console::kKeyPgDn); }
inline KeyEvent Insert() { return Grey(console::kKeyInsert); }
inline KeyEvent Delete() { return Grey(console::kKeyDelete); }
// F1..F10 have their extended codes as scan codes; F11 and F12 scan 87 and 88.
inline KeyEvent F(int n, uint32_t state = 0) {
  if (n == 11) return Ext(console::kKeyF11, 87, state);
  if (n == 12) return Ext(console::kKeyF12, 88, state);
  const int code = console::kKeyF1 + n - 1;
  return Ext(static_cast<uint8_t>(code), static_cast<uint16_t>(code), state);
}
inline KeyEvent ShiftF(int n) {
  return Ext(static_cast<uint8_t>(console::kKeyShiftF1 + n - 1), static_cast<uint16_t>(console::kKeyF1 + n - 1),
             platform::kShift);
}
inline KeyEvent AltF(int n) {
  return Ext(static_cast<uint8_t>(console::kKeyAltF1 + n - 1), static_cast<uint16_t>(console::kKeyF1 + n - 1),
             platform::kLeftAlt);
}
// Alt and a letter: the DOS extended code is the letter's scan code.
inline KeyEvent Alt(char lower) {
  uint16_t scan = platform::ScanCodeForChar(static_cast<uint8_t>(lower));
  return Ext(static_cast<uint8_t>(scan), scan, platform::kLeftAlt);
}
// The keypad 1..8 with Num Lock off.
inline KeyEvent Keypad(int n) {
  constexpr uint16_t scans[] = {79, 80, 81, 75, 76, 77, 71, 72};
  return Ext(static_cast<uint8_t>(scans[n - 1]), scans[n - 1]);
}
inline KeyEvent KeypadMinus() { return KeyEvent{74, '-', 0, 0}; }
inline KeyEvent KeypadEnter() { return KeyEvent{28, '\r', 0, platform::kEnhanced}; }
inline KeyEvent ShiftTab() { return Ext(console::kKeyShiftTab, 15, platform::kShift); }
inline KeyEvent CtrlEnter() { return KeyEvent{28, '\n', 0, platform::kLeftCtrl}; }
inline KeyEvent ShiftEnter() { return KeyEvent{28, '\r', 0, platform::kShift}; }
inline KeyEvent Esc() { return Char(27); }
inline KeyEvent Enter() { return Char(13); }
inline KeyEvent Tab() { return Char(9); }
inline KeyEvent Backspace() { return Char(8); }

}  // namespace testing_support::keys
