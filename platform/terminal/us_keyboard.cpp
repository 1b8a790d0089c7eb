#include "platform/terminal/us_keyboard.h"

#include <string_view>

namespace platform {

namespace {

// Scan codes of each printable character, shifted or not.
struct ScanRow {
  const char* plain;
  const char* shifted;
  uint16_t firstScan;
};

constexpr ScanRow kScanRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 2},
    {"qwertyuiop[]", "QWERTYUIOP{}", 16},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
};

constexpr uint16_t kScanEsc = 1, kScanBackspace = 14, kScanTab = 15, kScanEnter = 28, kScanSpace = 57;
constexpr uint16_t kFirstNumberRowScan = 2, kLastNumberRowScan = 13;

bool IsShiftedChar(uint8_t ch) {
  for (const auto& row : kScanRows)
    if (std::string_view(row.shifted).find(static_cast<char>(ch)) != std::string_view::npos) return true;
  return false;
}

struct NamedKeyCodes {
  NamedKey key;
  uint16_t scan;
  uint8_t plain, shift, ctrl, alt;
  bool enhanced;
};

constexpr NamedKeyCodes kNamedKeys[] = {
    {NamedKey::kF1, 59, 59, 84, 94, 104, false},      {NamedKey::kF2, 60, 60, 85, 95, 105, false},
    {NamedKey::kF3, 61, 61, 86, 96, 106, false},      {NamedKey::kF4, 62, 62, 87, 97, 107, false},
    {NamedKey::kF5, 63, 63, 88, 98, 108, false},      {NamedKey::kF6, 64, 64, 89, 99, 109, false},
    {NamedKey::kF7, 65, 65, 90, 100, 110, false},     {NamedKey::kF8, 66, 66, 91, 101, 111, false},
    {NamedKey::kF9, 67, 67, 92, 102, 112, false},     {NamedKey::kF10, 68, 68, 93, 103, 113, false},
    {NamedKey::kF11, 87, 133, 135, 137, 139, false},  {NamedKey::kF12, 88, 134, 136, 138, 140, false},
    {NamedKey::kUp, 72, 72, 72, 141, 152, true},      {NamedKey::kDown, 80, 80, 80, 145, 160, true},
    {NamedKey::kLeft, 75, 75, 75, 115, 155, true},    {NamedKey::kRight, 77, 77, 77, 116, 157, true},
    {NamedKey::kHome, 71, 71, 71, 119, 151, true},    {NamedKey::kEnd, 79, 79, 79, 117, 159, true},
    {NamedKey::kPageUp, 73, 73, 73, 132, 153, true},  {NamedKey::kPageDown, 81, 81, 81, 118, 161, true},
    {NamedKey::kInsert, 82, 82, 82, 146, 162, true},  {NamedKey::kDelete, 83, 83, 83, 147, 163, true},
};

}  // namespace

uint16_t ScanCodeForChar(uint8_t ch) {
  switch (ch) {
    case 27: return kScanEsc;
    case 8: return kScanBackspace;
    case 9: return kScanTab;
    case 13: return kScanEnter;
    case 10: return kScanEnter;
    case ' ': return kScanSpace;
    default: break;
  }
  for (const auto& row : kScanRows) {
    std::string_view plain(row.plain), shifted(row.shifted);
    if (auto p = plain.find(static_cast<char>(ch)); p != std::string_view::npos) return static_cast<uint16_t>(row.firstScan + p);
    if (auto p = shifted.find(static_cast<char>(ch)); p != std::string_view::npos) return static_cast<uint16_t>(row.firstScan + p);
  }
  return 0;
}

KeyEvent CharKey(uint8_t ch) {
  KeyEvent e;
  e.charCode = ch;
  e.scanCode = ScanCodeForChar(ch);
  if (IsShiftedChar(ch)) e.controlKeyState |= kShift;
  return e;
}

KeyEvent ControlByteKey(uint8_t byte) {
  switch (byte) {
    case 13: return CharKey(13);
    case 9: return CharKey(9);
    case 27: return CharKey(27);
    case 8:
    case 127: return CharKey(8);
    case 10: {
      KeyEvent e = CharKey(10);
      e.controlKeyState = kLeftCtrl;
      return e;
    }
    case 0: {
      // Ctrl+Space: the NUL a terminal sends for it is no extended key.
      KeyEvent e = CharKey(' ');
      e.controlKeyState = kLeftCtrl;
      return e;
    }
    default: break;
  }
  KeyEvent e;
  e.charCode = byte;
  e.controlKeyState = kLeftCtrl;
  if (byte >= 1 && byte <= 26) {
    e.scanCode = ScanCodeForChar(static_cast<uint8_t>('a' + byte - 1));
  } else {
    // 28..31 are Ctrl + \ ] ^ _ ; the last two need Shift on a US keyboard.
    constexpr char kKeys[] = {'\\', ']', '^', '_'};
    uint8_t ch = static_cast<uint8_t>(kKeys[(byte - 28) & 3]);
    e.scanCode = ScanCodeForChar(ch);
    if (IsShiftedChar(ch)) e.controlKeyState |= kShift;
  }
  return e;
}

KeyEvent AltCharKey(uint8_t ch) {
  KeyEvent e = ch < 32 || ch == 127 ? ControlByteKey(ch) : CharKey(ch);
  e.controlKeyState |= kLeftAlt;
  if (e.scanCode == 0 || e.scanCode == kScanSpace) return e;  // no extended form
  e.charCode = 0;
  if (e.scanCode >= kFirstNumberRowScan && e.scanCode <= kLastNumberRowScan)
    e.extendedCode = static_cast<uint8_t>(e.scanCode + 118);
  else if (e.scanCode == kScanTab)
    e.extendedCode = 165;
  else
    e.extendedCode = static_cast<uint8_t>(e.scanCode);
  return e;
}

KeyEvent NamedKeyEvent(NamedKey key, uint32_t modifiers) {
  KeyEvent e;
  for (const auto& k : kNamedKeys) {
    if (k.key != key) continue;
    e.scanCode = k.scan;
    e.charCode = 0;
    if (modifiers & (kLeftAlt | kRightAlt))
      e.extendedCode = k.alt;
    else if (modifiers & (kLeftCtrl | kRightCtrl))
      e.extendedCode = k.ctrl;
    else if (modifiers & kShift)
      e.extendedCode = k.shift;
    else
      e.extendedCode = k.plain;
    e.controlKeyState = modifiers | (k.enhanced ? kEnhanced : 0u);
    break;
  }
  return e;
}

KeyEvent ShiftTabKey() {
  KeyEvent e;
  e.scanCode = kScanTab;
  e.charCode = 0;
  e.extendedCode = 15;
  e.controlKeyState = kShift;
  return e;
}

}  // namespace platform
