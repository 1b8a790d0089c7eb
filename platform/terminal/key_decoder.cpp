#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/terminal/codepage.h"
#include "platform/terminal/us_keyboard.h"

namespace platform {

namespace {

constexpr uint8_t kEsc = 0x1B;
// Longer than any key sequence: whatever grows beyond it is garbage.
constexpr size_t kMaxSequence = 48;

enum class Status { kNeedMore, kDone };

using ModifierReport = KeyDecoder::ModifierReport;
using TerminalReplies = KeyDecoder::TerminalReplies;

enum class Reply { kNone, kKeyboardFlags, kDeviceAttributes };

struct Scan {
  Status status = Status::kDone;
  size_t consumed = 0;
  std::vector<KeyEvent> keys;
  // A sequence with a modifier parameter: what it says of Ctrl and the locks.
  std::optional<ModifierReport> report;
  Reply reply = Reply::kNone;
  int replyValue = 0;
};

Scan NeedMore() { return Scan{Status::kNeedMore, 0, {}, {}, Reply::kNone, 0}; }
Scan Done(size_t consumed, std::vector<KeyEvent> keys = {}) {
  return Scan{Status::kDone, consumed, std::move(keys), {}, Reply::kNone, 0};
}

constexpr int kPress = 1, kRelease = 3;
constexpr int kCapsLockBit = 64, kNumLockBit = 128;
// The keyboard protocol's codes of the two Ctrl keys.
constexpr int kLeftControlCode = 57442, kRightControlCode = 57448;

// The modifier bits of the parameter m = 1 + bits: shift 1, alt 2, ctrl 4;
// 8 (xterm's meta, the keyboard protocol's super) and 32 (its meta) count as
// Alt; the keyboard protocol adds caps lock 64 and num lock 128.
uint32_t ModifierState(int m) {
  if (m < 2) return 0;
  int bits = m - 1;
  uint32_t state = 0;
  if (bits & 1) state |= kShift;
  if (bits & (2 | 8 | 32)) state |= kLeftAlt;
  if (bits & 4) state |= kLeftCtrl;
  if (bits & kCapsLockBit) state |= kCapsLock;
  if (bits & kNumLockBit) state |= kNumLock;
  return state;
}

constexpr uint32_t kLockBits = kCapsLock | kNumLock;

// The parameters of a CSI sequence: fields split by ";", sub-fields by ":".
// A missing or empty one reads as its default.
struct Parameters {
  char marker = 0;  // a private marker ("?", ">", "=", "<") before the first field
  std::vector<std::vector<int>> fields;

  int at(size_t field, size_t sub = 0, int missing = 0) const {
    if (field >= fields.size() || sub >= fields[field].size() || fields[field][sub] < 0) return missing;
    return fields[field][sub];
  }
  int modifiers() const { return at(1, 0, 1); }
  int event() const { return at(1, 1, kPress); }
};

Parameters ParseParameters(std::string_view text) {
  Parameters p;
  if (!text.empty() && (text[0] == '?' || text[0] == '>' || text[0] == '=' || text[0] == '<')) {
    p.marker = text[0];
    text.remove_prefix(1);
  }
  p.fields.emplace_back(1, -1);  // -1: empty
  for (char c : text) {
    if (c == ';') {
      p.fields.emplace_back(1, -1);
    } else if (c == ':') {
      p.fields.back().push_back(-1);
    } else if (c >= '0' && c <= '9') {
      int& v = p.fields.back().back();
      if (v < 0) v = 0;
      // Unicode ends at 0x10FFFF; a longer number is no key and must not overflow.
      if (v < 10000000) v = v * 10 + (c - '0');
    }
  }
  return p;
}

struct TildeKey {
  int number;
  NamedKey key;
  uint32_t modifiers;
};

// "CSI n ~": the VT220 numbering. F13..F20 (25~..34~) are what the Linux
// console and rxvt send for Shift+F3..Shift+F10; their Shift+F1 and Shift+F2
// send F11 and F12 themselves.
constexpr TildeKey kTildeKeys[] = {
    {1, NamedKey::kHome, 0},       {2, NamedKey::kInsert, 0},     {3, NamedKey::kDelete, 0},
    {4, NamedKey::kEnd, 0},        {5, NamedKey::kPageUp, 0},     {6, NamedKey::kPageDown, 0},
    {7, NamedKey::kHome, 0},       {8, NamedKey::kEnd, 0},        {11, NamedKey::kF1, 0},
    {12, NamedKey::kF2, 0},        {13, NamedKey::kF3, 0},        {14, NamedKey::kF4, 0},
    {15, NamedKey::kF5, 0},        {17, NamedKey::kF6, 0},        {18, NamedKey::kF7, 0},
    {19, NamedKey::kF8, 0},        {20, NamedKey::kF9, 0},        {21, NamedKey::kF10, 0},
    {23, NamedKey::kF11, 0},       {24, NamedKey::kF12, 0},       {25, NamedKey::kF3, kShift},
    {26, NamedKey::kF4, kShift},   {28, NamedKey::kF5, kShift},   {29, NamedKey::kF6, kShift},
    {31, NamedKey::kF7, kShift},   {32, NamedKey::kF8, kShift},   {33, NamedKey::kF9, kShift},
    {34, NamedKey::kF10, kShift},
};

struct LetterKey {
  char final;
  NamedKey key;
  uint32_t modifiers;
};

// Finals of "CSI 1;m X" and "SS3 X".
constexpr LetterKey kLetterKeys[] = {
    {'A', NamedKey::kUp, 0},   {'B', NamedKey::kDown, 0}, {'C', NamedKey::kRight, 0}, {'D', NamedKey::kLeft, 0},
    {'H', NamedKey::kHome, 0}, {'F', NamedKey::kEnd, 0},  {'P', NamedKey::kF1, 0},    {'Q', NamedKey::kF2, 0},
    {'R', NamedKey::kF3, 0},   {'S', NamedKey::kF4, 0},
};

// rxvt: "CSI a".."d" are Shift + the arrows, "SS3 a".."d" Ctrl + the arrows.
constexpr LetterKey kRxvtCsiArrows[] = {
    {'a', NamedKey::kUp, kShift}, {'b', NamedKey::kDown, kShift}, {'c', NamedKey::kRight, kShift},
    {'d', NamedKey::kLeft, kShift},
};
constexpr LetterKey kRxvtSs3Arrows[] = {
    {'a', NamedKey::kUp, kLeftCtrl}, {'b', NamedKey::kDown, kLeftCtrl}, {'c', NamedKey::kRight, kLeftCtrl},
    {'d', NamedKey::kLeft, kLeftCtrl},
};

// rxvt marks modifiers of a "~" key by its final.
struct RxvtFinal {
  char final;
  uint32_t modifiers;
};
constexpr RxvtFinal kRxvtFinals[] = {{'~', 0}, {'^', kLeftCtrl}, {'$', kShift}, {'@', kLeftCtrl | kShift}};

template <size_t N>
std::optional<KeyEvent> LookUpLetter(const LetterKey (&table)[N], char final, uint32_t modifiers) {
  for (const auto& k : table)
    if (k.final == final) return NamedKeyEvent(k.key, k.modifiers | modifiers);
  return std::nullopt;
}

// Keypad keys of the keyboard protocol (codes 57399 ...): they come apart
// from the grey keys, as on a PC. The digits and the point come only with
// Num Lock on; the movement keys, without kEnhanced, only with it off.
struct KeypadText {
  int code;
  uint8_t ch;
  uint16_t scan;  // 0: the scan code of the character
  uint32_t state;
};
constexpr KeypadText kKeypadText[] = {
    {57399, '0', 82, kNumLock}, {57400, '1', 79, kNumLock}, {57401, '2', 80, kNumLock},
    {57402, '3', 81, kNumLock}, {57403, '4', 75, kNumLock}, {57404, '5', 76, kNumLock},
    {57405, '6', 77, kNumLock}, {57406, '7', 71, kNumLock}, {57407, '8', 72, kNumLock},
    {57408, '9', 73, kNumLock}, {57409, '.', 83, kNumLock}, {57410, '/', 53, kEnhanced},
    {57411, '*', 55, 0},        {57412, '-', 74, 0},        {57413, '+', 78, 0},
    {57414, 13, 28, kEnhanced}, {57415, '=', 0, 0},         {57416, ',', 0, 0},
};

struct KeypadMove {
  int code;
  NamedKey key;
};
constexpr KeypadMove kKeypadMoves[] = {
    {57417, NamedKey::kLeft},   {57418, NamedKey::kRight},    {57419, NamedKey::kUp},
    {57420, NamedKey::kDown},   {57421, NamedKey::kPageUp},   {57422, NamedKey::kPageDown},
    {57423, NamedKey::kHome},   {57424, NamedKey::kEnd},      {57425, NamedKey::kInsert},
    {57426, NamedKey::kDelete},
};
constexpr int kKeypadBeginCode = 57427;
constexpr uint16_t kKeypadFiveScan = 76;

// Keypad 5 with Num Lock off: no character, its own scan code.
KeyEvent KeypadFive(uint32_t modifiers) {
  KeyEvent e;
  e.scanCode = kKeypadFiveScan;
  e.extendedCode = static_cast<uint8_t>(kKeypadFiveScan);
  e.controlKeyState = modifiers;
  return e;
}

std::optional<KeyEvent> KeypadKey(int code, uint32_t modifiers) {
  for (const auto& k : kKeypadText) {
    if (k.code != code) continue;
    KeyEvent e = k.ch == 13 && (modifiers & kLeftCtrl) ? ControlByteKey(10) : CharKey(k.ch);
    if (k.scan != 0) e.scanCode = k.scan;
    // No Shift for the keypad's "*" and "+", which a US main block shifts.
    e.controlKeyState = modifiers | k.state;
    return e;
  }
  for (const auto& k : kKeypadMoves) {
    if (k.code != code) continue;
    KeyEvent e = NamedKeyEvent(k.key, modifiers & ~kLockBits);
    e.controlKeyState = (e.controlKeyState & ~kEnhanced) | (modifiers & kLockBits);
    return e;
  }
  if (code == kKeypadBeginCode) return KeypadFive(modifiers);
  return std::nullopt;
}

// The shifted form of a US-layout key, for a terminal that sent no text.
uint8_t UsShifted(uint8_t ch) {
  constexpr std::string_view kPlain = "1234567890-=[];'`\\,./", kShifted = "!@#$%^&*()_+{}:\"~|<>?";
  if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 'a' + 'A');
  if (auto p = kPlain.find(static_cast<char>(ch)); p != std::string_view::npos) return static_cast<uint8_t>(kShifted[p]);
  return ch;
}

// A character the terminal sent as Unicode, as the console code page's byte.
std::optional<KeyEvent> UnicodeKey(int codePage, char32_t ch) {
  if (ch < 0x80) return ch < 32 || ch == 127 ? ControlByteKey(static_cast<uint8_t>(ch)) : CharKey(static_cast<uint8_t>(ch));
  // Glyph bytes below 128 would arrive as control keys: only the upper half
  // of the code page is typed text.
  auto byte = UnicodeToByte(codePage, ch);
  if (!byte || *byte < 128) return std::nullopt;
  return CharKey(*byte);
}

// The Ctrl combination of a text key, as the byte a terminal would have sent.
KeyEvent CtrlTextKey(int code) {
  if (code >= 'a' && code <= 'z') return ControlByteKey(static_cast<uint8_t>(code - 'a' + 1));
  switch (code) {
    case ' ': case '@': return ControlByteKey(0);
    case '[': return ControlByteKey(27);
    case '\\': return ControlByteKey(28);
    case ']': return ControlByteKey(29);
    default: break;
  }
  KeyEvent e = code < 0x80 ? CharKey(static_cast<uint8_t>(code)) : KeyEvent{};
  e.controlKeyState |= kLeftCtrl;
  return e;
}

// A key of the keyboard protocol's "u" form: `code` is the key's unshifted
// code point or a functional key's number, `shifted` the shifted key when the
// terminal sent it (0 when not), `text` the text the key types.
std::vector<KeyEvent> ProtocolKey(int codePage, int code, int shifted, uint32_t modifiers,
                                  const std::vector<int>& text) {
  const uint32_t locks = modifiers & kLockBits;
  const bool shift = modifiers & kShift, ctrl = modifiers & kLeftCtrl, alt = modifiers & kLeftAlt;
  auto with = [](KeyEvent e, uint32_t state) {
    e.controlKeyState |= state;
    return std::vector<KeyEvent>{e};
  };
  if (auto e = KeypadKey(code, modifiers)) return {*e};
  switch (code) {
    case 27: return with(CharKey(27), locks);
    case 13: return ctrl ? with(ControlByteKey(10), locks) : with(CharKey(13), modifiers);
    case 9: return shift && !ctrl && !alt ? with(ShiftTabKey(), locks) : with(CharKey(9), modifiers);
    case 127:
    case 8: return with(CharKey(8), modifiers);
    default: break;
  }
  // The rest of the private use area: modifier and lock keys, media keys.
  if (code >= 0xE000 && code <= 0xF8FF) return {};
  if (alt) {
    int ch = shift ? (shifted > 0 ? shifted : UsShifted(static_cast<uint8_t>(code < 0x80 ? code : 0))) : code;
    if (ch <= 0 || ch >= 0x80) return {};
    KeyEvent e = AltCharKey(static_cast<uint8_t>(ch));
    return with(e, (modifiers & (kLeftCtrl | kShift)) | locks);
  }
  if (ctrl) return with(CtrlTextKey(code), (modifiers & kShift) | locks);
  std::vector<int> typed = text;
  if (typed.empty() && code > 0) {
    int ch = shift && shifted > 0 ? shifted : code;
    if (ch < 0x80) {
      const bool upper = shift != ((modifiers & kCapsLock) != 0);
      const auto c = static_cast<uint8_t>(ch);
      if (shift && shifted <= 0 && !(c >= 'a' && c <= 'z')) ch = UsShifted(c);
      else if (c >= 'a' && c <= 'z' && upper) ch = UsShifted(c);
    }
    typed.push_back(ch);
  }
  std::vector<KeyEvent> keys;
  for (int cp : typed) {
    if (cp <= 0 || cp > 0x10FFFF) continue;
    auto e = UnicodeKey(codePage, static_cast<char32_t>(cp));
    if (!e) continue;
    // The terminal's own word on Shift and the locks stands.
    e->controlKeyState = (e->controlKeyState & ~kShift) | (modifiers & (kShift | kLockBits));
    keys.push_back(*e);
  }
  return keys;
}

std::vector<KeyEvent> Keys(std::optional<KeyEvent> e) {
  if (e) return {*e};
  return {};
}

std::vector<KeyEvent> DecodeCsi(const Parameters& p, char final, uint32_t prefixModifiers, int codePage) {
  const int number = p.at(0);
  uint32_t modifiers = prefixModifiers | ModifierState(p.modifiers());
  if (final == 'u') {
    std::vector<int> text;
    if (p.fields.size() > 2)
      for (size_t i = 0; i < p.fields[2].size(); ++i) text.push_back(p.at(2, i));
    return ProtocolKey(codePage, number, p.at(0, 1), modifiers, text);
  }
  for (const auto& f : kRxvtFinals) {
    if (f.final != final) continue;
    if (final == '~' && number == kKeypadBeginCode) return {KeypadFive(modifiers)};
    for (const auto& k : kTildeKeys)
      if (k.number == number) return {NamedKeyEvent(k.key, k.modifiers | f.modifiers | modifiers)};
    return {};
  }
  if (final == 'Z') {
    KeyEvent e = ShiftTabKey();
    e.controlKeyState |= modifiers;
    return {e};
  }
  // Keypad 5 with Num Lock off, which has no grey twin: "CSI E" (xterm and
  // the keyboard protocol), "CSI G" (the Linux console).
  if (final == 'E' || final == 'G') return {KeypadFive(modifiers)};
  if (auto e = LookUpLetter(kLetterKeys, final, modifiers)) return {*e};
  return Keys(LookUpLetter(kRxvtCsiArrows, final, modifiers));
}

std::optional<KeyEvent> DecodeSs3(const Parameters& p, char final, uint32_t prefixModifiers) {
  // Old xterms put the modifier straight after SS3 ("ESC O 2 P").
  uint32_t modifiers = prefixModifiers | ModifierState(p.fields.back().back());
  if (final == 'M') {  // keypad Enter in application mode
    KeyEvent e = CharKey(13);
    e.controlKeyState |= kEnhanced | modifiers;
    return e;
  }
  if (auto e = LookUpLetter(kLetterKeys, final, modifiers)) return e;
  return LookUpLetter(kRxvtSs3Arrows, final, modifiers);
}

KeyEvent EscKey() { return CharKey(kEsc); }

size_t Utf8Length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

Scan ScanUtf8(std::string_view buf, int codePage, bool final) {
  const auto lead = static_cast<uint8_t>(buf[0]);
  size_t length = Utf8Length(lead);
  if (length == 0)  // not UTF-8: take the byte as Latin-1
    return Done(1, Keys(UnicodeKey(codePage, lead)));
  for (size_t i = 1; i < buf.size() && i < length; ++i)
    if ((static_cast<uint8_t>(buf[i]) & 0xC0) != 0x80) return Done(i);  // broken: drop, rescan from i
  if (buf.size() < length) return final ? Done(buf.size()) : NeedMore();
  char32_t ch = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) ch = (ch << 6) | (static_cast<uint8_t>(buf[i]) & 0x3F);
  return Done(length, Keys(UnicodeKey(codePage, ch)));
}

bool IsParameterByte(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
// "$" is an intermediate byte by the standard, but rxvt ends Shift + key
// sequences with it.
bool IsIntermediateByte(uint8_t b) { return b >= 0x20 && b <= 0x2F && b != '$'; }
bool IsFinalByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || b == '$'; }

// A sequence after ESC [ or ESC O starting at `start` (the byte after the
// introducer). `introducer` is '[' or 'O'; `alt` is set when an ESC prefix
// came before the sequence.
Scan ScanSequence(std::string_view buf, size_t start, char introducer, bool alt, bool final, int codePage) {
  const uint32_t prefix = alt ? static_cast<uint32_t>(kLeftAlt) : 0u;
  if (start == buf.size()) {
    if (!final) return NeedMore();
    // ESC [ or ESC O with nothing after it: Alt + "[" or Alt + "O".
    std::vector<KeyEvent> keys;
    if (alt) keys.push_back(EscKey());
    keys.push_back(AltCharKey(static_cast<uint8_t>(introducer)));
    return Done(buf.size(), keys);
  }
  if (introducer == '[' && buf[start] == '[') {  // Linux console F1..F5
    if (start + 1 == buf.size()) return final ? Done(buf.size()) : NeedMore();
    char c = buf[start + 1];
    constexpr NamedKey kLinuxF[] = {NamedKey::kF1, NamedKey::kF2, NamedKey::kF3, NamedKey::kF4, NamedKey::kF5};
    if (c >= 'A' && c <= 'E') return Done(start + 2, {NamedKeyEvent(kLinuxF[c - 'A'], prefix)});
    return Done(start + 2);
  }
  size_t j = start;
  while (j < buf.size() && IsParameterByte(static_cast<uint8_t>(buf[j]))) ++j;
  size_t paramsEnd = j;
  while (j < buf.size() && IsIntermediateByte(static_cast<uint8_t>(buf[j]))) ++j;
  if (j == buf.size()) return final ? Done(buf.size()) : NeedMore();
  const auto last = static_cast<uint8_t>(buf[j]);
  // Anything else ends the sequence unfinished; the byte is read afresh.
  if (!IsFinalByte(last)) return Done(j);
  const Parameters params = ParseParameters(buf.substr(start, paramsEnd - start));
  const char finalChar = static_cast<char>(last);
  Scan s = Done(j + 1);
  if (params.marker != 0) {
    // A reply of the terminal, never a key.
    if (introducer == '[' && params.marker == '?' && finalChar == 'u') {
      s.reply = Reply::kKeyboardFlags;
      s.replyValue = params.at(0);
    } else if (introducer == '[' && params.marker == '?' && finalChar == 'c') {
      s.reply = Reply::kDeviceAttributes;
    }
    return s;
  }
  if (introducer == 'O') {
    s.keys = Keys(DecodeSs3(params, finalChar, prefix));
    return s;
  }
  // A key sequence without a modifier parameter says no modifier is held.
  s.report = ModifierReport{std::max(params.modifiers() - 1, 0), params.event(), finalChar == 'u' ? params.at(0) : 0};
  // A release only moves what is held; a repeat counts as a press.
  if (params.event() != kRelease) s.keys = DecodeCsi(params, finalChar, prefix, codePage);
  return s;
}

Scan ScanEscape(std::string_view buf, int codePage, bool final) {
  if (buf.size() == 1) return final ? Done(1, {EscKey()}) : NeedMore();
  const auto second = static_cast<uint8_t>(buf[1]);
  if (second == kEsc) {
    // ESC ESC [ ... : rxvt's Alt prefix before a whole sequence. Two Escs
    // alone stay two Esc keys: Esc stops the keyer, so none is lost.
    if (buf.size() == 2) return final ? Done(2, {EscKey(), EscKey()}) : NeedMore();
    if (buf[2] == '[' || buf[2] == 'O') return ScanSequence(buf, 3, buf[2], true, final, codePage);
    return Done(1, {EscKey()});
  }
  if (second == '[' || second == 'O') return ScanSequence(buf, 2, static_cast<char>(second), false, final, codePage);
  if (second >= 0x80) return Done(1, {EscKey()});  // Alt + a non-ASCII character is just that character
  return Done(2, {AltCharKey(second)});
}

Scan ScanKey(std::string_view buf, int codePage, bool final) {
  const auto first = static_cast<uint8_t>(buf[0]);
  if (first == kEsc) return ScanEscape(buf, codePage, final);
  if (first >= 0x80) return ScanUtf8(buf, codePage, final);
  return Done(1, {first < 32 || first == 127 ? ControlByteKey(first) : CharKey(first)});
}

}  // namespace

void KeyDecoder::decode(bool final) {
  while (!pending_.empty()) {
    Scan s = ScanKey(pending_, codePage_, final);
    if (s.status == Status::kNeedMore) {
      if (pending_.size() <= kMaxSequence) return;
      // Garbage rather than a key: drop it, and what follows of it.
      pending_.clear();
      skipping_ = true;
      return;
    }
    if (s.report) track(*s.report);
    if (!s.keys.empty()) ctrlAlone_ = false;
    if (s.reply == Reply::kKeyboardFlags) replies_.keyboardFlags = s.replyValue;
    if (s.reply == Reply::kDeviceAttributes) replies_.deviceAttributes = true;
    keys_.insert(keys_.end(), s.keys.begin(), s.keys.end());
    pending_.erase(0, s.consumed);
  }
}

void KeyDecoder::track(const ModifierReport& report) {
  capsLock_ = (report.bits & kCapsLockBit) != 0;
  const bool ctrlBit = (report.bits & 4) != 0;
  if (report.code == kLeftControlCode || report.code == kRightControlCode) {
    if (report.event != kRelease) {
      if (!ctrlHeld_) ctrlAlone_ = true;
      ctrlHeld_ = true;
    } else if (!ctrlBit) {  // the last Ctrl key is up
      if (ctrlHeld_ && ctrlAlone_) ++ctrlTaps_;
      ctrlHeld_ = false;
      ctrlAlone_ = false;
    }
    return;
  }
  if (report.event != kRelease) ctrlAlone_ = false;
  if (!ctrlBit) ctrlHeld_ = false;  // its release went astray
}

KeyDecoder::TerminalReplies KeyDecoder::takeReplies() {
  TerminalReplies r = replies_;
  replies_ = {};
  return r;
}

void KeyDecoder::feed(uint8_t byte) {
  if (skipping_) {
    if (byte >= 0x20) {
      if (IsFinalByte(byte)) skipping_ = false;
      return;
    }
    skipping_ = false;  // a control byte starts afresh
  }
  pending_ += static_cast<char>(byte);
  decode(false);
}

void KeyDecoder::escapeDelayPassed() {
  skipping_ = false;
  decode(true);
}

std::optional<KeyEvent> KeyDecoder::peek() const {
  if (keys_.empty()) return std::nullopt;
  return keys_.front();
}

std::optional<KeyEvent> KeyDecoder::take() {
  if (keys_.empty()) return std::nullopt;
  KeyEvent e = keys_.front();
  keys_.pop_front();
  return e;
}

void KeyDecoder::clear() {
  keys_.clear();
  pending_.clear();
  skipping_ = false;
}

}  // namespace platform
