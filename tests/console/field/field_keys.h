// Key events as a PC keyboard delivers them, for scripting field input.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "platform/test_console.h"

namespace testing_support::keys {

using platform::KeyEvent;

inline KeyEvent Ext(uint8_t code, uint16_t scan, uint32_t state = 0) { return KeyEvent{scan, 0, code, state}; }
inline KeyEvent Char(uint8_t ch, uint32_t state = 0) {
  KeyEvent e = platform::CharKey(ch);
  e.controlKeyState |= state;
  return e;
}
// The grey cursor block: Up 72, Down 80, Left 75, Right 77, Home 71, End 79,
// PgUp 73, PgDn 81, Insert 82, Delete 83.
inline KeyEvent Grey(uint8_t code) { return Ext(code, code, platform::kEnhanced); }
inline KeyEvent Up() { return Grey(72); }
inline KeyEvent Down() { return Grey(80); }
inline KeyEvent Left() { return Grey(75); }
inline KeyEvent Right() { return Grey(77); }
inline KeyEvent Home() { return Grey(71); }
inline KeyEvent End() { return Grey(79); }
inline KeyEvent PgUp() { return Grey(73); }
inline KeyEvent PgDn() { return Grey(81); }
inline KeyEvent Insert() { return Grey(82); }
inline KeyEvent Delete() { return Grey(83); }
inline KeyEvent F(int n, uint32_t state = 0) {
  if (n == 11) return Ext(133, 87, state);
  if (n == 12) return Ext(134, 88, state);
  return Ext(static_cast<uint8_t>(58 + n), static_cast<uint16_t>(58 + n), state);
}
inline KeyEvent ShiftF(int n) { return Ext(static_cast<uint8_t>(83 + n), static_cast<uint16_t>(58 + n), platform::kShift); }
inline KeyEvent AltF(int n) { return Ext(static_cast<uint8_t>(103 + n), static_cast<uint16_t>(58 + n), platform::kLeftAlt); }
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
inline KeyEvent ShiftTab() { return Ext(15, 15, platform::kShift); }
inline KeyEvent CtrlEnter() { return KeyEvent{28, '\n', 0, platform::kLeftCtrl}; }
inline KeyEvent ShiftEnter() { return KeyEvent{28, '\r', 0, platform::kShift}; }
inline KeyEvent Esc() { return Char(27); }
inline KeyEvent Enter() { return Char(13); }
inline KeyEvent Tab() { return Char(9); }
inline KeyEvent Backspace() { return Char(8); }

}  // namespace testing_support::keys
