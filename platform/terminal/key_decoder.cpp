#include "platform/terminal/key_decoder.h"

#include <array>
#include <vector>

#include "platform/terminal/codepage.h"
#include "platform/terminal/us_keyboard.h"

namespace platform {

namespace {

constexpr uint8_t kEsc = 0x1B;
// Longer than any key sequence: whatever grows beyond it is garbage.
constexpr size_t kMaxSequence = 32;

enum class Status { kNeedMore, kDone };

struct Scan {
  Status status = Status::kDone;
  size_t consumed = 0;
  std::vector<KeyEvent> keys;
};

Scan NeedMore() { return Scan{Status::kNeedMore, 0, {}}; }
Scan Done(size_t consumed, std::vector<KeyEvent> keys = {}) { return Scan{Status::kDone, consumed, std::move(keys)}; }

// The modifier bits of the xterm parameter m (1 + shift 1, alt 2, ctrl 4,
// meta 8, which counts as Alt).
uint32_t XtermModifiers(int m) {
  if (m < 2) return 0;
  int bits = m - 1;
  uint32_t state = 0;
  if (bits & 1) state |= kShift;
  if (bits & (2 | 8)) state |= kLeftAlt;
  if (bits & 4) state |= kLeftCtrl;
  return state;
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

std::vector<int> Parameters(std::string_view text) {
  std::vector<int> out{0};
  for (char c : text) {
    if (c == ';') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (out.back() < 100000) out.back() = out.back() * 10 + (c - '0');
    }
  }
  return out;
}

std::optional<KeyEvent> DecodeCsi(std::string_view params, char final, uint32_t prefixModifiers) {
  std::vector<int> p = Parameters(params);
  uint32_t modifiers = prefixModifiers | (p.size() >= 2 ? XtermModifiers(p[1]) : 0);
  for (const auto& f : kRxvtFinals) {
    if (f.final != final) continue;
    for (const auto& k : kTildeKeys)
      if (k.number == p[0]) return NamedKeyEvent(k.key, k.modifiers | f.modifiers | modifiers);
    return std::nullopt;
  }
  if (final == 'Z') {
    KeyEvent e = ShiftTabKey();
    e.controlKeyState |= modifiers;
    return e;
  }
  if (auto e = LookUpLetter(kLetterKeys, final, modifiers)) return e;
  return LookUpLetter(kRxvtCsiArrows, final, modifiers);
}

std::optional<KeyEvent> DecodeSs3(std::string_view params, char final, uint32_t prefixModifiers) {
  // Old xterms put the modifier straight after SS3 ("ESC O 2 P").
  std::vector<int> p = Parameters(params);
  uint32_t modifiers = prefixModifiers | XtermModifiers(p.back());
  if (final == 'M') {  // keypad Enter in application mode
    KeyEvent e = CharKey(13);
    e.controlKeyState |= kEnhanced | modifiers;
    return e;
  }
  if (auto e = LookUpLetter(kLetterKeys, final, modifiers)) return e;
  return LookUpLetter(kRxvtSs3Arrows, final, modifiers);
}

std::vector<KeyEvent> Keys(std::optional<KeyEvent> e) {
  if (e) return {*e};
  return {};
}

KeyEvent EscKey() { return CharKey(kEsc); }

// A character the terminal sent as Unicode, as the console code page's byte.
std::optional<KeyEvent> UnicodeKey(int codePage, char32_t ch) {
  if (ch < 0x80) return ch < 32 || ch == 127 ? ControlByteKey(static_cast<uint8_t>(ch)) : CharKey(static_cast<uint8_t>(ch));
  // Glyph bytes below 128 would arrive as control keys: only the upper half
  // of the code page is typed text.
  auto byte = UnicodeToByte(codePage, ch);
  if (!byte || *byte < 128) return std::nullopt;
  return CharKey(*byte);
}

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
Scan ScanSequence(std::string_view buf, size_t start, char introducer, bool alt, bool final) {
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
  std::string_view params = buf.substr(start, paramsEnd - start);
  char finalChar = static_cast<char>(last);
  auto key = introducer == '[' ? DecodeCsi(params, finalChar, prefix) : DecodeSs3(params, finalChar, prefix);
  return Done(j + 1, Keys(key));
}

Scan ScanEscape(std::string_view buf, bool final) {
  if (buf.size() == 1) return final ? Done(1, {EscKey()}) : NeedMore();
  const auto second = static_cast<uint8_t>(buf[1]);
  if (second == kEsc) {
    // ESC ESC [ ... : rxvt's Alt prefix before a whole sequence. Two Escs
    // alone stay two Esc keys: Esc stops the keyer, so none is lost.
    if (buf.size() == 2) return final ? Done(2, {EscKey(), EscKey()}) : NeedMore();
    if (buf[2] == '[' || buf[2] == 'O') return ScanSequence(buf, 3, buf[2], true, final);
    return Done(1, {EscKey()});
  }
  if (second == '[' || second == 'O') return ScanSequence(buf, 2, static_cast<char>(second), false, final);
  if (second >= 0x80) return Done(1, {EscKey()});  // Alt + a non-ASCII character is just that character
  return Done(2, {AltCharKey(second)});
}

Scan ScanKey(std::string_view buf, int codePage, bool final) {
  const auto first = static_cast<uint8_t>(buf[0]);
  if (first == kEsc) return ScanEscape(buf, final);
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
    keys_.insert(keys_.end(), s.keys.begin(), s.keys.end());
    pending_.erase(0, s.consumed);
  }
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
