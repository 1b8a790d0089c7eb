#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/terminal/codepage.h"
#include "platform/terminal/us_keyboard.h"

namespace {

using platform::KeyDecoder;
using platform::KeyEvent;
using platform::kCapsLock;
using platform::kEnhanced;
using platform::kLeftAlt;
using platform::kLeftCtrl;
using platform::kNumLock;
using platform::kShift;

// The bytes arrive at once; then the escape delay passes.
std::vector<KeyEvent> Decode(std::string_view bytes, int codePage = 437) {
  KeyDecoder d(codePage);
  d.feed(bytes);
  d.escapeDelayPassed();
  std::vector<KeyEvent> keys;
  while (auto e = d.take()) keys.push_back(*e);
  return keys;
}

KeyEvent Ext(uint8_t code, uint16_t scan, uint32_t state = 0) {
  KeyEvent e;
  e.scanCode = scan;
  e.extendedCode = code;
  e.controlKeyState = state;
  return e;
}

KeyEvent Chr(uint8_t ch, uint16_t scan, uint32_t state = 0) {
  KeyEvent e;
  e.charCode = ch;
  e.scanCode = scan;
  e.controlKeyState = state;
  return e;
}

std::string Describe(const std::vector<KeyEvent>& keys) {
  std::string s;
  for (const auto& k : keys)
    s += "{scan " + std::to_string(k.scanCode) + " char " + std::to_string(k.charCode) + " ext " +
         std::to_string(k.extendedCode) + " state 0x" + [&] {
           char buf[16];
           snprintf(buf, sizeof buf, "%x", k.controlKeyState);
           return std::string(buf);
         }() + "} ";
  return s;
}

struct SequenceCase {
  const char* dialect;
  std::string bytes;
  std::vector<KeyEvent> keys;
};

TEST(KeyDecoder, TerminalSequencesGivePcKeyEvents) {
  const uint32_t E = kEnhanced;
  const SequenceCase cases[] = {
      // xterm, and tmux, which sends the xterm forms.
      {"xterm F1", "\x1bOP", {Ext(59, 59)}},
      {"xterm F4", "\x1bOS", {Ext(62, 62)}},
      {"xterm F5", "\x1b[15~", {Ext(63, 63)}},
      {"xterm F10", "\x1b[21~", {Ext(68, 68)}},
      {"xterm F11", "\x1b[23~", {Ext(133, 87)}},
      {"xterm F12", "\x1b[24~", {Ext(134, 88)}},
      {"xterm Shift+F1", "\x1b[1;2P", {Ext(84, 59, kShift)}},
      {"xterm Shift+F8", "\x1b[19;2~", {Ext(91, 66, kShift)}},
      {"xterm Ctrl+F5", "\x1b[15;5~", {Ext(98, 63, kLeftCtrl)}},
      {"xterm Alt+F2", "\x1b[1;3Q", {Ext(105, 60, kLeftAlt)}},
      {"xterm Alt+F8", "\x1b[19;3~", {Ext(111, 66, kLeftAlt)}},
      {"xterm Alt+F10", "\x1b[21;3~", {Ext(113, 68, kLeftAlt)}},
      {"xterm Ctrl+Alt+F3 counts as Alt", "\x1b[1;7R", {Ext(106, 61, kLeftAlt | kLeftCtrl)}},
      {"xterm Shift+F12", "\x1b[24;2~", {Ext(136, 88, kShift)}},
      {"old xterm Shift+F1", "\x1bO2P", {Ext(84, 59, kShift)}},
      {"xterm Up", "\x1b[A", {Ext(72, 72, E)}},
      {"xterm Down (application mode)", "\x1bOB", {Ext(80, 80, E)}},
      {"xterm Right", "\x1b[C", {Ext(77, 77, E)}},
      {"xterm Left", "\x1b[D", {Ext(75, 75, E)}},
      {"xterm Ctrl+Left", "\x1b[1;5D", {Ext(115, 75, E | kLeftCtrl)}},
      {"xterm Shift+Up", "\x1b[1;2A", {Ext(72, 72, E | kShift)}},
      {"xterm Home", "\x1b[H", {Ext(71, 71, E)}},
      {"xterm End", "\x1b[F", {Ext(79, 79, E)}},
      {"xterm PgUp", "\x1b[5~", {Ext(73, 73, E)}},
      {"xterm PgDn", "\x1b[6~", {Ext(81, 81, E)}},
      {"xterm Ins", "\x1b[2~", {Ext(82, 82, E)}},
      {"xterm Del", "\x1b[3~", {Ext(83, 83, E)}},
      {"xterm Shift+Tab", "\x1b[Z", {Ext(15, 15, kShift)}},
      {"keypad Enter", "\x1bOM", {Chr(13, 28, E)}},
      {"tmux Home", "\x1b[1~", {Ext(71, 71, E)}},
      {"tmux End", "\x1b[4~", {Ext(79, 79, E)}},
      {"tmux Alt+F1", "\x1b[1;3P", {Ext(104, 59, kLeftAlt)}},
      // rxvt
      {"rxvt F1", "\x1b[11~", {Ext(59, 59)}},
      {"rxvt F4", "\x1b[14~", {Ext(62, 62)}},
      {"rxvt Home", "\x1b[7~", {Ext(71, 71, E)}},
      {"rxvt End", "\x1b[8~", {Ext(79, 79, E)}},
      {"rxvt Ctrl+F1", "\x1b[11^", {Ext(94, 59, kLeftCtrl)}},
      {"rxvt Shift+F3", "\x1b[25~", {Ext(86, 61, kShift)}},
      {"rxvt Shift+F10", "\x1b[34~", {Ext(93, 68, kShift)}},
      {"rxvt Shift+F11", "\x1b[23$", {Ext(135, 87, kShift)}},
      {"rxvt Ctrl+Shift+F12", "\x1b[24@", {Ext(138, 88, kLeftCtrl | kShift)}},
      {"rxvt Alt+F1", "\x1b\x1b[11~", {Ext(104, 59, kLeftAlt)}},
      {"rxvt Alt+Up", "\x1b\x1b[A", {Ext(152, 72, E | kLeftAlt)}},
      {"rxvt Shift+Up", "\x1b[a", {Ext(72, 72, E | kShift)}},
      {"rxvt Ctrl+Left", "\x1bOd", {Ext(115, 75, E | kLeftCtrl)}},
      // Linux console
      {"linux F1", "\x1b[[A", {Ext(59, 59)}},
      {"linux F5", "\x1b[[E", {Ext(63, 63)}},
      {"linux F6", "\x1b[17~", {Ext(64, 64)}},
      {"linux Shift+F5", "\x1b[28~", {Ext(88, 63, kShift)}},
      {"linux Home", "\x1b[1~", {Ext(71, 71, E)}},
      {"linux keypad 5, Num Lock off", "\x1b[G", {Ext(76, 76)}},
      {"xterm keypad 5, Num Lock off", "\x1b[E", {Ext(76, 76)}},
      // Plain keys and control bytes.
      {"h", "h", {Chr('h', 35)}},
      {"H", "H", {Chr('H', 35, kShift)}},
      {"key left of 1", "`", {Chr('`', 41)}},
      {"Enter", "\r", {Chr(13, 28)}},
      {"Ctrl+J is Ctrl+Enter", "\n", {Chr(10, 28, kLeftCtrl)}},
      {"Tab", "\t", {Chr(9, 15)}},
      {"Backspace as DEL", "\x7f", {Chr(8, 14)}},
      {"Backspace as BS", "\x08", {Chr(8, 14)}},
      {"Ctrl+A", "\x01", {Chr(1, 30, kLeftCtrl)}},
      {"Ctrl+C", "\x03", {Chr(3, 46, kLeftCtrl)}},
      {"Esc alone", "\x1b", {Chr(27, 1)}},
      {"two Esc keys", "\x1b\x1b", {Chr(27, 1), Chr(27, 1)}},
      // Alt + a key: ESC prefix, charCode 0 and the key's scan code.
      {"Alt+K", "\x1bk", {Ext(37, 37, kLeftAlt)}},
      {"Alt+Shift+K", "\x1bK", {Ext(37, 37, kLeftAlt | kShift)}},
      {"Alt+X", "\x1bx", {Ext(45, 45, kLeftAlt)}},
      {"Alt+1", "\x1b" "1", {Ext(120, 2, kLeftAlt)}},
      {"Alt+=", "\x1b=", {Ext(131, 13, kLeftAlt)}},
      {"Alt+[ is ESC [ alone", "\x1b[", {Ext(26, 26, kLeftAlt)}},
      // Several keys in one read.
      {"mixed", "x\x1b[Ay\r", {Chr('x', 45), Ext(72, 72, E), Chr('y', 21), Chr(13, 28)}},
      {"Esc then Alt+a", "\x1b\x1b" "a", {Chr(27, 1), Ext(30, 30, kLeftAlt)}},
      // What no key sends is dropped without losing what follows.
      {"unknown number", "\x1b[99~a", {Chr('a', 30)}},
      {"cut short by a control byte", "\x1b[1;5\r", {Chr(13, 28)}},
      {"overlong", "\x1b[" + std::string(40, '1') + "~b", {Chr('b', 48)}},
  };
  for (const auto& c : cases) {
    auto keys = Decode(c.bytes);
    EXPECT_EQ(keys, c.keys) << c.dialect << ": got " << Describe(keys) << " want " << Describe(c.keys);
  }
}

// The kitty keyboard protocol, as its terminals send it with the flags the
// console pushes (every key as an escape code, releases, the text typed).
TEST(KeyDecoder, KeyboardProtocolEventsGivePcKeyEvents) {
  const uint32_t E = kEnhanced, C = kCapsLock, N = kNumLock;
  const SequenceCase cases[] = {
      // Caps Lock is bit 64 of the modifiers (parameter 1 + bits).
      {"Caps Lock + F1", "\x1b[1;65P", {Ext(59, 59, C)}},
      {"Caps Lock + F1, tilde form", "\x1b[11;65~", {Ext(59, 59, C)}},
      {"Caps Lock + F8", "\x1b[19;65~", {Ext(66, 66, C)}},
      {"Caps Lock + Shift + F5 is Shift+F5", "\x1b[15;66~", {Ext(88, 63, kShift | C)}},
      {"F1 without Caps Lock", "\x1b[P", {Ext(59, 59)}},
      {"F1 release", "\x1b[1;1:3P", {}},
      {"F5 repeat counts as a press", "\x1b[15;1:2~", {Ext(63, 63)}},
      // Enter, Esc, Tab, Backspace arrive as "u" events too.
      {"Enter", "\x1b[13u", {Chr(13, 28)}},
      {"Shift+Enter", "\x1b[13;2u", {Chr(13, 28, kShift)}},
      {"Ctrl+Enter", "\x1b[13;5u", {Chr(10, 28, kLeftCtrl)}},
      {"Enter release", "\x1b[13;1:3u", {}},
      {"Esc", "\x1b[27u", {Chr(27, 1)}},
      {"Tab", "\x1b[9u", {Chr(9, 15)}},
      {"Shift+Tab", "\x1b[9;2u", {Ext(15, 15, kShift)}},
      {"Backspace", "\x1b[127u", {Chr(8, 14)}},
      // Text keys: the key's code point, and the text it types.
      {"a", "\x1b[97;;97u", {Chr('a', 30)}},
      {"a without its text", "\x1b[97u", {Chr('a', 30)}},
      {"Shift+a", "\x1b[97;2;65u", {Chr('A', 30, kShift)}},
      {"a with Caps Lock", "\x1b[97;65;65u", {Chr('A', 30, C)}},
      {"a with Caps Lock, no text", "\x1b[97;65u", {Chr('A', 30, C)}},
      {"Shift+1 with no text, US layout", "\x1b[49;2u", {Chr('!', 2, kShift)}},
      {"a repeat", "\x1b[97;1:2;97u", {Chr('a', 30)}},
      {"a release", "\x1b[97;1:3u", {}},
      {"e acute", "\x1b[233;;233u", {Chr(0x82, 0)}},
      {"text of two code points", "\x1b[0;;65:66u", {Chr('A', 30), Chr('B', 48)}},
      {"Ctrl+C", "\x1b[99;5u", {Chr(3, 46, kLeftCtrl)}},
      {"Ctrl+Space", "\x1b[32;5u", {Chr(' ', 57, kLeftCtrl)}},
      {"Alt+K", "\x1b[107;3u", {Ext(37, 37, kLeftAlt)}},
      {"Alt+Shift+K", "\x1b[107;4u", {Ext(37, 37, kLeftAlt | kShift)}},
      {"Alt+1", "\x1b[49;3u", {Ext(120, 2, kLeftAlt)}},
      // Modifier and lock keys on their own give no key.
      {"Ctrl press", "\x1b[57442;5u", {}},
      {"Ctrl release", "\x1b[57442;1:3u", {}},
      {"Caps Lock key", "\x1b[57358;65u", {}},
      {"Shift press", "\x1b[57441;2u", {}},
      // The keypad, apart from the grey keys.
      {"keypad 5, Num Lock on", "\x1b[57404;129u", {Chr('5', 76, N)}},
      {"keypad 5, Num Lock off", "\x1b[57427u", {Ext(76, 76)}},
      {"keypad 5, Num Lock off, CSI E", "\x1b[E", {Ext(76, 76)}},
      {"keypad 1, Num Lock off", "\x1b[57424u", {Ext(79, 79)}},
      {"grey End", "\x1b[F", {Ext(79, 79, E)}},
      {"keypad 8, Num Lock on", "\x1b[57407;129u", {Chr('8', 72, N)}},
      {"keypad 8, Num Lock off", "\x1b[57419u", {Ext(72, 72)}},
      {"grey Up", "\x1b[A", {Ext(72, 72, E)}},
      {"keypad 3, Num Lock off", "\x1b[57422u", {Ext(81, 81)}},
      {"grey PgDn", "\x1b[6~", {Ext(81, 81, E)}},
      {"keypad Enter", "\x1b[57414u", {Chr(13, 28, E)}},
      {"keypad +", "\x1b[57413u", {Chr('+', 78)}},
      {"grey + (Shift+=)", "\x1b[61;2;43u", {Chr('+', 13, kShift)}},
      {"keypad -", "\x1b[57412u", {Chr('-', 74)}},
      {"grey -", "\x1b[45;;45u", {Chr('-', 12)}},
      {"keypad /", "\x1b[57410u", {Chr('/', 53, E)}},
      // Replies to the start-up queries are no keys (a late device attributes
      // reply must not become Shift+Right, whose final it shares).
      {"keyboard flags reply", "\x1b[?27u", {}},
      {"device attributes reply", "\x1b[?62;22c", {}},
      {"Linux console device attributes", "\x1b[?6c", {}},
      // Malformed and cut-short events lose nothing that follows.
      {"no code", "\x1b[;;ux", {Chr('x', 45)}},
      {"code beyond Unicode", "\x1b[99999999999u" "x", {Chr('x', 45)}},
      {"empty event sub-field is a press", "\x1b[13;2:u", {Chr(13, 28, kShift)}},
      {"unknown private-use key", "\x1b[57430u" "x", {Chr('x', 45)}},
      {"cut short by the delay", "\x1b[57442;5", {}},
      {"cut short by a control byte", "\x1b[97;2\r", {Chr(13, 28)}},
  };
  for (const auto& c : cases) {
    auto keys = Decode(c.bytes);
    EXPECT_EQ(keys, c.keys) << c.dialect << ": got " << Describe(keys) << " want " << Describe(c.keys);
  }
}

// Ctrl on its own is a tap: pressed and released with no other key between.
// What the terminal console reports is the count, so that Ctrl+PgDn never
// looks like Ctrl alone.
TEST(KeyDecoder, CountsTapsOfCtrlOnItsOwn) {
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t taps;
    size_t keys;
  };
  const std::string ctrlDown = "\x1b[57442;5u", ctrlUp = "\x1b[57442;1:3u";
  const Case cases[] = {
      {"tap", ctrlDown + ctrlUp, 1, 0},
      {"two taps", ctrlDown + ctrlUp + ctrlDown + ctrlUp, 2, 0},
      {"held long: repeats", ctrlDown + "\x1b[57442;5:2u\x1b[57442;5:2u" + ctrlUp, 1, 0},
      {"Ctrl+PgDn", ctrlDown + "\x1b[6;5~\x1b[6;5:3~" + ctrlUp, 0, 1},
      {"Ctrl+Shift", ctrlDown + "\x1b[57441;6u\x1b[57441;5:3u" + ctrlUp, 0, 0},
      {"press only", ctrlDown, 0, 0},
      {"right Ctrl", "\x1b[57448;5u\x1b[57448;1:3u", 1, 0},
      {"both Ctrl keys, one tap", ctrlDown + "\x1b[57448;5u\x1b[57448;5:3u" + ctrlUp, 1, 0},
      {"release of a key held before", "\x1b[97;;97u" + ctrlDown + "\x1b[97;5:3u" + ctrlUp, 1, 1},
      {"no keyboard protocol", "\x1b[A\r", 0, 2},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    d.feed(c.bytes);
    d.escapeDelayPassed();
    size_t keys = 0;
    while (d.take()) ++keys;
    EXPECT_EQ(d.ctrlTaps(), c.taps) << c.what;
    EXPECT_EQ(keys, c.keys) << c.what;
  }
}

TEST(KeyDecoder, CapsLockStateAndRepliesFromTheTerminal) {
  KeyDecoder d;
  EXPECT_FALSE(d.capsLockReported());
  d.feed("\x1b[57358;65u");  // the Caps Lock key itself, now on
  EXPECT_TRUE(d.capsLockReported());
  d.feed("\x1b[57358;65:3u");
  EXPECT_TRUE(d.capsLockReported());
  d.clear();  // flushing the keys forgets nothing of the locks
  EXPECT_TRUE(d.capsLockReported());
  d.feed("\x1b[97;;97u");
  EXPECT_FALSE(d.capsLockReported());

  d.feed("x\x1b[?27u\x1b[?62;22c");
  auto r = d.takeReplies();
  EXPECT_EQ(r.keyboardFlags, 27);
  EXPECT_TRUE(r.deviceAttributes);
  r = d.takeReplies();
  EXPECT_FALSE(r.keyboardFlags);
  EXPECT_FALSE(r.deviceAttributes);
  // A terminal without the protocol answers the second query only.
  d.feed("\x1b[?1;2c");
  r = d.takeReplies();
  EXPECT_FALSE(r.keyboardFlags);
  EXPECT_TRUE(r.deviceAttributes);
}

TEST(KeyDecoder, WaitsForTheRestOfASequenceUntilTheEscapeDelay) {
  KeyDecoder d;
  d.feed("\x1b[1");
  EXPECT_TRUE(d.waitingForMore());
  EXPECT_FALSE(d.hasKey());
  d.feed(";5A");
  EXPECT_FALSE(d.waitingForMore());
  EXPECT_EQ(d.take(), Ext(141, 72, kEnhanced | kLeftCtrl));

  // ESC, then the delay, then "[A": Esc and two plain characters.
  d.feed("\x1b");
  EXPECT_FALSE(d.hasKey());
  d.escapeDelayPassed();
  d.feed("[A");
  EXPECT_EQ(d.take(), Chr(27, 1));
  EXPECT_EQ(d.take(), Chr('[', 26));
  EXPECT_EQ(d.take(), Chr('A', 30, kShift));

  // UTF-8 split over two reads.
  d.feed("\xC3");
  EXPECT_TRUE(d.waitingForMore());
  d.feed("\xA9");
  EXPECT_EQ(d.take(), Chr(0x82, 0));
  EXPECT_FALSE(d.hasKey());
}

TEST(KeyDecoder, PeekLeavesTheKeyAndClearDropsEverything) {
  KeyDecoder d;
  d.feed("ab\x1b[");
  EXPECT_EQ(d.peek(), Chr('a', 30));
  EXPECT_EQ(d.peek(), Chr('a', 30));
  d.clear();
  EXPECT_FALSE(d.hasKey());
  EXPECT_FALSE(d.waitingForMore());
}

TEST(KeyDecoder, Utf8TextBecomesTheCodePageByte) {
  struct Case {
    int codePage;
    std::string bytes;
    std::vector<KeyEvent> keys;
  };
  const Case cases[] = {
      {437, "\xC3\xA9", {Chr(0x82, 0)}},              // é
      {850, "\xC3\xA9", {Chr(0x82, 0)}},
      {437, "\xC2\xA3", {Chr(0x9C, 0)}},              // £
      {850, "\xC3\xB8", {Chr(0x9B, 0)}},              // ø is in 850 only
      {437, "\xC3\xB8", {}},
      {437, "\xE2\x82\xAC", {}},                      // € is in neither
      {437, "\xE2\x98\xBA", {}},                      // ☺ would be byte 1, a control key
      {437, "\xA3", {Chr(0x9C, 0)}},                  // a stray Latin-1 byte
      {437, "\xC3" "A", {Chr('A', 30, kShift)}},      // broken sequence: the rest survives
      {437, "\xE2\x82", {}},                          // cut short by the delay
  };
  for (const auto& c : cases) {
    auto keys = Decode(c.bytes, c.codePage);
    EXPECT_EQ(keys, c.keys) << "code page " << c.codePage << ": got " << Describe(keys);
  }
}

// Every byte of the upper half leaves the terminal as UTF-8 and comes back as
// itself when typed.
TEST(KeyDecoder, UpperHalfOfEachCodePageRoundTripsThroughTheTerminal) {
  for (int codePage : {437, 850}) {
    for (int b = 128; b < 256; ++b) {
      std::string utf8 = platform::BytesToUtf8(codePage, std::string(1, static_cast<char>(b)));
      auto keys = Decode(utf8, codePage);
      ASSERT_EQ(keys.size(), 1u) << "code page " << codePage << " byte " << b;
      EXPECT_EQ(keys[0].charCode, b) << "code page " << codePage << " byte " << b;
    }
  }
}

}  // namespace
