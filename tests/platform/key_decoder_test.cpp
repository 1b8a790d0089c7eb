#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/terminal/codepage.h"
#include "platform/terminal/us_keyboard.h"

namespace {

using platform::KeyDecoder;
using platform::KeyEvent;
using platform::kEnhanced;
using platform::kLeftAlt;
using platform::kLeftCtrl;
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
