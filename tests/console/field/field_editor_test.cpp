// The key rules on the editor alone: a field state and a key event in, the
// next state out, with nothing drawn and no console script.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "console/field/field_call.h"
#include "console/field/field_indicators.h"
#include "platform/terminal/key_decoder.h"
#include "tests/console/field/field_keys.h"
#include "tests/support/test_world.h"

namespace {

using console::FieldArgs;
using console::field::FieldCall;
using console::field::FieldOptions;
using console::field::FieldOutput;
using console::field::Next;
using platform::KeyEvent;
using namespace testing_support::keys;

// A field as it stands when the loop waits for a key: the cursor after the
// text unless a cursor is given.
FieldArgs Field(const char* mode, const std::string& text = "", int minLen = 0, int maxLen = 12, int cursor = 0) {
  FieldArgs f;
  f.inputMode = mode;
  f.inputText = text;
  f.inputMinLen = minLen;
  f.inputMaxLen = maxLen;
  f.inputRow = 23;
  f.inputCol = 18;
  f.inputCursorPos = cursor > 0 ? cursor : static_cast<int>(text.size()) + 1;
  return f;
}

// The logger's callsign field.
FieldArgs Call(const std::string& text = "", int cursor = 0) { return Field("C", text, 3, 12, cursor); }

// Characters as single key events.
std::vector<KeyEvent> Typed(std::string_view text) {
  std::vector<KeyEvent> events;
  for (char ch : text) events.push_back(Char(static_cast<uint8_t>(ch)));
  return events;
}

class FieldEditorTest : public ::testing::Test {
 protected:
  FieldEditorTest() {
    w.tk.settings.rstsLayout = "Y";
    w.tk.settings.logOnEnter = "N";
  }

  // The keys one after the other, as the loop hands them over, until one
  // leaves the field; what the last key left to the loop.
  Next edit(FieldArgs& f, const std::vector<KeyEvent>& events, FieldOptions options = {}) {
    FieldCall c(w.tk, f, options, none);
    Next next = Next::LoopHead;
    for (const KeyEvent& e : events) {
      next = console::field::EditKey(c, e);
      if (next == Next::Leave) break;
    }
    return next;
  }
  Next edit(FieldArgs& f, std::initializer_list<KeyEvent> events, FieldOptions options = {}) {
    return edit(f, std::vector<KeyEvent>(events), options);
  }

  testing_support::TestWorld w;
  FieldOutput none;
  console::FieldInputState& st = w.tk.fieldInput;
};

const char* Name(Next n) {
  switch (n) {
    case Next::Continue: return "continue";
    case Next::LoopHead: return "stays open";
    case Next::Leave: return "leaves";
    case Next::Enter: return "enter";
  }
  return "?";
}

TEST_F(FieldEditorTest, DrawsNothing) {
  FieldArgs f = Call("DL1ABC", 3);
  w.tk.esmOn = 1;
  st.modeText = "CW";
  st.inCallField = 1;
  edit(f, {Backspace(), Delete(), Char('x'), Home(), End(), Left(), Insert(), Esc(), Esc(), Char('?'), Up()});
  w.show();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(w.screen.rowText(row), "") << "row " << row;
}

struct ExitCase {
  const char* name;
  FieldArgs field;
  int startupPhase;
  KeyEvent key;
  Next next;
  int exitCode, keyCode, error;
};

TEST_F(FieldEditorTest, ExitKeysGiveTheirCodes) {
  const ExitCase cases[] = {
      {"Enter", Field("I", "12", 0, 5), 0, Enter(), Next::Leave, 1, 0, 0},
      {"keypad Enter", Field("I", "12", 0, 5), 0, KeypadEnter(), Next::Leave, 1, 0, 0},
      {"Tab skips the Enter checks", Call("AB"), 0, Tab(), Next::Leave, 2, 0, 0},
      {"Shift+Tab", Field("I", "1", 0, 5), 0, ShiftTab(), Next::Leave, 3, 0, 0},
      {"Shift+Tab in a form", Field("I", "1", 0, 5), 1, ShiftTab(), Next::Leave, 4, 0, 0},
      {"Up in a form", Field("I", "1", 0, 5), 1, Up(), Next::Leave, 4, 0, 0},
      {"Down in a form", Field("I", "1", 0, 5), 1, Down(), Next::Leave, 5, 0, 0},
      {"Ctrl+Enter in a form", Field("I", "1", 0, 5), 1, CtrlEnter(), Next::Leave, 10, 0, 0},
      {"Ctrl+Enter elsewhere", Field("I", "1", 0, 5), 0, CtrlEnter(), Next::LoopHead, 0, 0, 6},
      {"Up outside a form", Field("I", "1", 0, 5), 0, Up(), Next::LoopHead, 0, 0, 6},
      {"Down in the Cabrillo free text", Field("T", "AB", 0, 5), 2, Down(), Next::Leave, 1, 0, 0},
      {"Right at the end", Field("I", "12", 0, 5), 0, Right(), Next::Leave, 2, 0, 0},
      {"Right inside the text", Field("I", "12", 0, 5, 1), 0, Right(), Next::LoopHead, 0, 0, 0},
      {"Right on an empty callsign field", Call(), 0, Right(), Next::Leave, 2, 0, 0},
      {"F1 in the callsign field", Call(), 0, F(1), Next::Leave, 0, 59, 0},
      {"F10 in the callsign field", Call("DL"), 0, F(10), Next::Leave, 0, 68, 0},
      {"F9 in any field", Field("I", "", 0, 5), 0, F(9), Next::Leave, 0, 67, 0},
      {"F1 elsewhere", Field("I", "", 0, 5), 0, F(1), Next::LoopHead, 0, 0, 6},
      {"Alt+F3", Call(), 0, AltF(3), Next::Leave, 0, 106, 0},
      {"F12", Call("DL1"), 0, F(12), Next::Leave, 1, 0, 0},
      {"Up on an empty callsign field", Call(), 0, Up(), Next::Leave, 0, 72, 0},
      {"Down on an empty callsign field", Call(), 0, Down(), Next::Leave, 0, 80, 0},
      {"Up on one character", Call("D"), 0, Up(), Next::LoopHead, 0, 0, 12},
      {"Up on two characters", Call("DL"), 0, Up(), Next::Leave, 0, 321, 0},
      {"Esc clears the callsign field", Call("DL1"), 0, Esc(), Next::LoopHead, 0, 299, 0},
      {"Space after the last character", Call("DL1A"), 0, Char(' '), Next::Leave, 1, 777, 0},
      {"comma on a call", Call("DL1"), 0, Char(','), Next::Leave, 0, 165, 0},
      {"dot on a call", Call("DL1"), 0, Char('.'), Next::Leave, 0, 166, 0},
      {"comma on an empty call", Call(), 0, Char(','), Next::LoopHead, 0, 0, 0},
      {"= in the callsign field", Call(), 0, Char('='), Next::Leave, 0, 134, 0},
      {"Alt+C", Call(), 0, Alt('c'), Next::Leave, 0, 64, 0},
      {"Alt+E", Call(), 0, Alt('e'), Next::Leave, 0, 65, 0},
      {"Alt+N", Call(), 0, Alt('n'), Next::Leave, 0, 65, 0},
      {"Alt+B", Call(), 0, Alt('b'), Next::Leave, 0, 66, 0},
      {"Alt+M", Call(), 0, Alt('m'), Next::Leave, 0, 68, 0},
      {"Alt+U", Call(), 0, Alt('u'), Next::Leave, 0, 134, 0},
  };
  for (const auto& c : cases) {
    testing_support::TestWorld world;
    world.tk.startupPhase = c.startupPhase;
    FieldArgs f = c.field;
    FieldCall call(world.tk, f, {}, none);
    Next next = console::field::EditKey(call, c.key);
    EXPECT_STREQ(Name(next), Name(c.next)) << c.name;
    EXPECT_EQ(f.inputExitCode, c.exitCode) << c.name;
    EXPECT_EQ(f.inputKeyCode, c.keyCode) << c.name;
    EXPECT_EQ(world.tk.inputErrorCode, c.error) << c.name;
  }
}

struct KeyerCase {
  const char* name;
  const char* mode;
  int qsoNumber;
  KeyEvent key;
  int keyerAction, keyCode;
};

TEST_F(FieldEditorTest, KeyerKeysSetTheirActionCodes) {
  const uint32_t caps = platform::kCapsLock;
  const KeyerCase cases[] = {
      {"Alt+K", "C", 1, Alt('k'), 1, 0},
      {"Alt+F1", "C", 1, AltF(1), 2, 104},
      {"Alt+F8", "I", 0, AltF(8), 2, 111},
      {"F5 with Caps Lock", "C", 1, F(5, caps), 2, 108},
      {"Shift+F5 with Caps Lock", "C", 1, Ext(88, 63, caps | platform::kShift), 3, 88},
      {"keypad 3 with Num Lock off", "C", 1, Keypad(3), 2, 106},
      {"keypad 8 with Num Lock off", "C", 1, Keypad(8), 2, 111},
      {"Shift+F2", "C", 1, ShiftF(2), 3, 85},
      {"Alt+P", "C", 1, Alt('p'), 5, 0},
      {"(", "C", 1, Char('('), 6, 0},
      {")", "C", 1, Char(')'), 7, 0},
      {";", "C", 1, Char(';'), 8, 0},
      {"PgDn", "C", 1, PgDn(), 6, 0},
      {"PgUp", "C", 1, PgUp(), 7, 0},
      {"Alt+X", "C", 1, Alt('x'), 10, 0},
      {"Alt+Q", "C", 1, Alt('q'), 10, 0},
      {"Alt+H", "C", 1, Alt('h'), 11, 0},
      {"F11", "C", 1, F(11), 12, 0},
      {"-", "C", 1, Char('-'), 13, 0},
      {"_", "C", 1, Char('_'), 13, 0},
      {"character 248", "N", 1, Char(248), 13, 0},
      {"keypad minus", "I", 1, KeypadMinus(), 13, 0},
      {"Alt+W", "C", 1, Alt('w'), 13, 0},
      {"Alt+Y", "C", 1, Alt('y'), 13, 0},
      {"Alt+Z", "C", 1, Alt('z'), 13, 0},
      {"backslash", "T", 0, Char('\\'), 99, 0},
  };
  for (const auto& c : cases) {
    st.keyerAction = 0;
    FieldArgs f = Field(c.mode);
    f.nextQsoNumber = c.qsoNumber;
    EXPECT_EQ(Name(edit(f, {c.key})), Name(Next::Leave)) << c.name;
    EXPECT_EQ(st.keyerAction, c.keyerAction) << c.name;
    EXPECT_EQ(f.inputKeyCode, c.keyCode) << c.name;
    EXPECT_EQ(f.inputText, "") << c.name;
  }
  // Without a QSO number the hot keys are no keyer keys.
  const KeyEvent plain[] = {Alt('k'), Char('(')};
  for (const KeyEvent& key : plain) {
    st.keyerAction = 0;
    FieldArgs f = Call();
    edit(f, {key});
    EXPECT_EQ(st.keyerAction, 0);
  }
}

// What a keyboard-protocol terminal sends reaches the keyer keys as the PC
// keys would: Caps Lock from the event's lock bit, the keypad apart from the
// grey keys.
TEST_F(FieldEditorTest, KeyboardProtocolBytesReachTheKeyerKeys) {
  struct Case {
    const char* name;
    const char* bytes;
    int keyerAction, keyCode;
  };
  const Case cases[] = {
      {"F1 with Caps Lock", "\x1b[1;65P", 2, 104},
      {"F8 with Caps Lock", "\x1b[19;65~", 2, 111},
      {"Shift+F5 with Caps Lock", "\x1b[15;66~", 3, 88},
      {"F1 without Caps Lock", "\x1b[P", 0, 59},
      {"keypad 3, Num Lock off", "\x1b[57422u", 2, 106},
      {"keypad 5, Num Lock off", "\x1b[57427u", 2, 108},
      {"grey PgDn", "\x1b[6~", 6, 0},
  };
  for (const auto& c : cases) {
    platform::KeyDecoder decoder;
    decoder.feed(c.bytes);
    auto key = decoder.take();
    ASSERT_TRUE(key) << c.name;
    st.keyerAction = 0;
    FieldArgs f = Call();
    f.nextQsoNumber = 1;
    EXPECT_EQ(Name(edit(f, {*key})), Name(Next::Leave)) << c.name;
    EXPECT_EQ(st.keyerAction, c.keyerAction) << c.name;
    EXPECT_EQ(f.inputKeyCode, c.keyCode) << c.name;
  }
  platform::KeyDecoder decoder;
  decoder.feed("\x1b[13;2u");
  EXPECT_EQ(decoder.take(), ShiftEnter());
}

TEST_F(FieldEditorTest, EachModeTakesItsOwnCharacters) {
  struct Case {
    const char* mode;
    const char* text;
    int error;
  };
  const Case cases[] = {
      {"C", "AB3/?", 6}, {"A", "AB/", 6},      {"I", "3", 6},        {"N", "AB3/", 6},     {"T", "aB3/?!#", 0},
      {"U", "AB3/?!#", 0}, {"V", "AB3/?!#", 0}, {"M", "aB3/?!#", 0}, {"X", "AB3/?!#", 0},
  };
  for (const auto& c : cases) {
    w.tk.inputErrorCode = 0;
    FieldArgs f = Field(c.mode);
    EXPECT_EQ(Name(edit(f, Typed("aB3/?!#"))), Name(Next::LoopHead)) << c.mode;
    EXPECT_EQ(f.inputText, c.text) << c.mode;
    EXPECT_EQ(w.tk.inputErrorCode, c.error) << c.mode;
  }
}

TEST_F(FieldEditorTest, MinusIsAKeyerKeyOrACharacterByModeAndPhase) {
  struct Case {
    const char* mode;
    int startupPhase;
    bool cabrillo;
    const char* text;
    int keyerAction;
  };
  const Case cases[] = {
      {"C", 0, false, "", 13}, {"A", 0, false, "", 13}, {"I", 0, false, "", 13}, {"N", 0, false, "", 13},
      {"M", 0, false, "", 13}, {"T", 0, false, "-", 0}, {"V", 0, false, "-", 0}, {"U", 0, false, "", 13},
      {"X", 0, false, "", 13}, {"C", 1, false, "", 0},  {"A", 1, false, "", 0},  {"I", 1, false, "", 0},
      {"N", 1, false, "", 0},  {"M", 1, false, "-", 0}, {"T", 1, false, "-", 0}, {"V", 1, false, "-", 0},
      {"U", 1, false, "", 13}, {"X", 1, false, "", 13}, {"U", 0, true, "-", 0},  {"X", 0, true, "-", 0},
  };
  for (const auto& c : cases) {
    st.keyerAction = 0;
    w.tk.startupPhase = c.startupPhase;
    FieldArgs f = Field(c.mode, "", 0, 5);
    edit(f, {Char('-')}, {c.cabrillo, false});
    EXPECT_EQ(st.keyerAction, c.keyerAction) << c.mode << " phase " << c.startupPhase;
    EXPECT_EQ(f.inputText, c.text) << c.mode << " phase " << c.startupPhase;
  }
}

TEST_F(FieldEditorTest, InsertAndOvertype) {
  struct Case {
    const char* text;
    int maxLen, cursor, insert;
    const char* typed;
    const char* after;
    int cursorAfter, error;
  };
  const Case cases[] = {
      {"DL1ABC", 12, 3, 0, "X", "DLXABC", 4, 0},
      {"DL1ABC", 12, 3, 1, "X", "DLX1ABC", 4, 0},
      {"DL1ABC", 12, 7, 0, "X", "DL1ABCX", 8, 0},
      {"DL1ABC", 6, 7, 0, "X", "DL1ABC", 7, 7},
      {"DL1ABC", 6, 1, 1, "X", "XDL1AB", 2, 0},
      {"DL1ABC", 6, 6, 1, "X", "DL1ABX", 6, 0},
      {"AB  ", 12, 1, 1, "X", "XAB", 2, 0},
      {"", 12, 0, 0, "DL", "DL", 3, 0},
  };
  for (const auto& c : cases) {
    w.tk.inputErrorCode = 0;
    FieldArgs f = Field("C", c.text, 3, c.maxLen, c.cursor);
    f.insertMode = c.insert;
    edit(f, Typed(c.typed));
    EXPECT_EQ(f.inputText, c.after) << c.text << " " << c.typed;
    EXPECT_EQ(f.inputCursorPos, c.cursorAfter) << c.text << " " << c.typed;
    EXPECT_EQ(w.tk.inputErrorCode, c.error) << c.text << " " << c.typed;
  }
  // The Insert key switches.
  FieldArgs f = Call("DL1ABC", 1);
  edit(f, {Insert(), Char('3')});
  EXPECT_EQ(f.insertMode, 1);
  EXPECT_EQ(f.inputText, "3DL1ABC");
}

TEST_F(FieldEditorTest, EditingKeys) {
  struct Case {
    const char* name;
    FieldArgs field;
    std::vector<KeyEvent> keys;
    const char* after;
    int cursorAfter;
  };
  const Case cases[] = {
      {"Backspace at the end", Call("DL1ABC"), {Backspace()}, "DL1AB", 6},
      {"Backspace inside", Call("DL1ABC", 3), {Backspace()}, "D1ABC", 2},
      {"Backspace at the start", Call("DL1ABC", 1), {Backspace()}, "DL1ABC", 1},
      {"Backspace on an empty field", Call(), {Backspace()}, "", 1},
      {"Delete on a character", Call("DL1ABC", 3), {Delete()}, "DLABC", 3},
      {"Delete after the text", Call("DL1ABC"), {Delete()}, "DL1ABC", 7},
      {"Home, End and Left", Call("DL1ABC"), {Home(), Char('X'), End(), Char('Y'), Left(), Left(), Char('Z')},
       "XL1ABZY", 7},
      {"[ and ] are Home and End", Call("DL1"), Typed("[Q]R"), "QL1R", 5},
      {"Left stops at the start", Call("DL", 1), {Left()}, "DL", 1},
      {"Space opens a blank in overtype", Call("DL1A", 2), {Char(' ')}, "D L1A", 2},
      {"Esc clears, a second Esc recalls", Call("DL1ABC", 3), {Esc(), Esc()}, "DL1ABC", 3},
      {"the backquote is never typed", Field("T", "", 0, 5), {Char('`'), Char('A')}, "A", 2},
      {"the keypad / is a /", Call("DL1ABC"), {KeyEvent{53, '/', 0, platform::kEnhanced}}, "DL1ABC/", 8},
  };
  for (const auto& c : cases) {
    st.escRecallArmed = 0;
    st.escSavedText = {};
    FieldArgs f = c.field;
    edit(f, c.keys);
    EXPECT_EQ(f.inputText, c.after) << c.name;
    EXPECT_EQ(f.inputCursorPos, c.cursorAfter) << c.name;
  }
}

TEST_F(FieldEditorTest, EscClearKeepsTheTextForOneRecall) {
  FieldArgs f = Call("DL1ABC", 3);
  edit(f, {Esc()});
  EXPECT_EQ(f.inputText, "");
  EXPECT_EQ(f.inputKeyCode, 299);
  EXPECT_EQ(st.escRecallArmed, 1);
  EXPECT_EQ(st.escSavedText.text, "DL1ABC");
  EXPECT_EQ(st.fieldEdited, 1);
  edit(f, {Esc()});
  EXPECT_EQ(f.inputText, "DL1ABC");
  EXPECT_EQ(st.escRecallArmed, 0);
  EXPECT_EQ(st.escSavedText.text, "");
}

TEST_F(FieldEditorTest, KeyMapReplacesTypedCharacters) {
  struct Case {
    std::vector<std::string> map;
    KeyEvent key;
    const char* mode;
    const char* text;
  };
  const Case cases[] = {
      {{"YZ"}, Char('Y'), "T", "Z"},
      {{"yZ"}, Char('y'), "T", "Z"},
      {{"AB", "YZ"}, Char('Y'), "T", "Z"},
      {{"Y", "YZ"}, Char('Y'), "T", "Z"},   // a one-character line maps nothing
      {{"", "YZ"}, Char('Y'), "T", "Y"},    // the search stops at an empty line
      {{"-X"}, KeypadMinus(), "T", "-"},    // the keypad minus is never mapped
      {{"-X"}, Char('-'), "T", "X"},
      {{"YZ"}, Char('Y'), "C", "Z"},
  };
  for (const auto& c : cases) {
    w.tk.keyMapTable = c.map;
    FieldArgs f = Field(c.mode, "", 0, 5);
    edit(f, {c.key});
    EXPECT_EQ(f.inputText, c.text) << c.map.back() << " in mode " << c.mode;
  }
}

TEST_F(FieldEditorTest, CallsignEnterChecks) {
  struct Case {
    const char* text;
    Next next;
    const char* after;
    int isNumber, error, mayLog;
  };
  const Case cases[] = {
      {"DL1 ABC", Next::Leave, "DL1ABC", 0, 0, 1},
      {"12345", Next::Leave, "12345", 1, 0, 0},
      {"2147483647", Next::Leave, "2147483647", 1, 0, 0},
      {"0", Next::LoopHead, "0", 1, 20, 0},
      {"2147483648", Next::LoopHead, "2147483648", 1, 20, 0},
      {"ABC", Next::LoopHead, "ABC", 0, 9, 0},
      {"123A", Next::Leave, "123A", 0, 0, 1},
      {"1?3", Next::Leave, "1?3", 0, 0, 1},
      {"DL", Next::LoopHead, "DL", 0, 11, 0},
      {"", Next::Leave, "", 0, 0, 0},
      {"QUIT", Next::Leave, "END", 0, 0, 0},
  };
  for (const auto& c : cases) {
    w.tk.inputErrorCode = 0;
    st.mayLog = 0;
    FieldArgs f = Call(c.text);
    EXPECT_STREQ(Name(edit(f, {Enter()})), Name(c.next)) << c.text;
    EXPECT_EQ(f.inputText, c.after) << c.text;
    EXPECT_EQ(f.inputIsNumber, c.isNumber) << c.text;
    EXPECT_EQ(w.tk.inputErrorCode, c.error) << c.text;
    EXPECT_EQ(st.mayLog, c.mayLog) << c.text;
  }
}

TEST_F(FieldEditorTest, CabrilloFieldOptionLetsUpLeave) {
  FieldArgs f = Field("U", "AB", 0, 5);
  EXPECT_EQ(Name(edit(f, {Up()}, {true, false})), Name(Next::Leave));
  EXPECT_EQ(f.inputExitCode, console::FIELD_EXIT_UP);
  f = Field("U", "AB", 0, 5);
  EXPECT_EQ(Name(edit(f, {Up()})), Name(Next::LoopHead));
  EXPECT_EQ(w.tk.inputErrorCode, 6);
}

TEST_F(FieldEditorTest, FylkesTestLetterOnlyWithItsOption) {
  FieldArgs f = Field("A", "", 0, 3);
  edit(f, {Char(155)}, {false, true});
  EXPECT_EQ(f.inputText, std::string(1, static_cast<char>(157)));
  f = Field("A", "", 0, 3);
  edit(f, {Char(155)});
  EXPECT_EQ(f.inputText, "");
  EXPECT_EQ(w.tk.inputErrorCode, 6);
}

}  // namespace

namespace {

// While a QSO is edited the keypad 1 with Num Lock off sends no message and is
// not End either: only the grey End moves the cursor after the text.
TEST_F(FieldEditorTest, OnlyTheGreyEndMovesAnEditedReportsCursor) {
  st.setDupeMode = 1;
  st.currentQsoIndex = 2;
  FieldArgs grey = Field("N", "599", 3, 3, 2);
  edit(grey, {End(), Backspace(), Backspace(), Char('7'), Char('9')});
  EXPECT_EQ(grey.inputText, "579");
  EXPECT_EQ(st.keyerAction, 0);
  FieldArgs keypad = Field("N", "599", 3, 3, 2);
  edit(keypad, {Keypad(1), Backspace(), Backspace(), Char('7'), Char('9')});
  EXPECT_EQ(keypad.inputText, "79");
  EXPECT_EQ(st.keyerAction, 0);
}

}  // namespace
