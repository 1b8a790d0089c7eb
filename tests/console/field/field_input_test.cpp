/*
 * Drives the single-line input field XXINPUT, and its request/result wrapper RunField, with
 * scripted keys on a simulated screen and clock, then checks the returned values, the field state
 * and the drawn cells. A test prepares the field, queues its keys, runs the field and only then
 * reads the results. The argument block, field state and settings all live in one TestWorld, so
 * they carry over from run to run within a test, and several tests depend on that. Tables whose
 * cases must not influence each other build a new TestWorld for each case.
 */
#include "console/field/field_input.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "console/field/field_indicators.h"
#include "tests/console/field/field_keys.h"
#include "tests/support/test_world.h"

namespace {

using console::FieldArgs;
using platform::KeyEvent;
using platform::MakeAttribute;
using namespace testing_support::keys;

// Queuing keys and running the field are separate steps: keys() and type() only fill the script,
// and run() or runCallsign() consumes it. Results are read through f and st, which show the live
// objects and not copies.
class FieldInputTest : public ::testing::Test {
 protected:
  FieldInputTest() {
    // The configured values the rules look at, as QM.INI's defaults give them.
    settings.rstsLayout = "Y";
    settings.logOnEnter = "N";
    // This speed is visible in the expected indicator texts, such as "  28 RUN" in
    // EsmSwitchesFromTheKeyboard, so changing it here breaks those checks.
    settings.wpm = 28;
    callsign();
  }

  // The logger's callsign field: row 23, column 18, 3 to 12 characters.
  void callsign(const std::string& text = "") {
    // f refers to the world's own argument block, so this assignment resets the block itself,
    // including cursor, exit code, key code and insert flag. The field state in st and the
    // settings are not touched; a test that changed them has to put them back itself.
    f = FieldArgs{};
    f.inputText = text;
    f.inputMode = "C";
    f.inputMinLen = 3;
    f.inputMaxLen = 12;
    f.inputRow = 23;
    f.inputCol = 18;
  }
  // A prompt on the message line.
  void prompt(const std::string& mode, int minLen, int maxLen, const std::string& text = "") {
    // Same full reset as in callsign(). A test that needs another row or column must therefore set
    // it after calling prompt(), as the length message test does with inputCol.
    f = FieldArgs{};
    f.inputText = text;
    f.inputMode = mode;
    f.inputMinLen = minLen;
    f.inputMaxLen = maxLen;
    f.inputRow = 25;
    f.inputCol = 30;
  }
  void keys(std::initializer_list<KeyEvent> events) {
    for (const auto& e : events) w.screen.key(e);
  }
  void type(std::string_view text) { w.screen.type(text); }
  // One call of the field. False when a field without periodic returns was
  // still open when the scripted keys ran out.
  bool run() {
    // Callsign fields come back by themselves with exit code 0 once the keys run out, while a
    // prompt keeps waiting until the script throws. The screen is shown on both paths, so a
    // refused Enter can still be checked by the message it left.
    try {
      console::XXINPUT(w.tk, f);
    } catch (const platform::ScriptExhausted&) {
      w.show();
      return false;
    }
    w.show();
    return true;
  }
  // The callsign field as its caller runs it: called again after every
  // periodic return while keys are waiting.
  void runCallsign() {
    // The body runs before the condition is read, so one call is made even with an empty script or
    // with a keyerAction left from the previous run. Text and cursor returned in f are the input
    // of the next round. The loop stops at the first exit code, key code or keyer action, leaving
    // later keys in the script.
    do {
      run();
    } while (f.inputExitCode == 0 && f.inputKeyCode == 0 && st.keyerAction == 0 && w.screen.pendingKeys() > 0);
  }

  // Must stay declared before the three references below: members are initialised in declaration
  // order, and each reference is bound to an object inside this world.
  testing_support::TestWorld w;
  FieldArgs& f = w.tk.fieldArgs;
  console::FieldInputState& st = w.tk.fieldInput;
  console::Settings& settings = w.tk.settings;
};

// Each row breaks one rule. In the first position row, 12 characters from column 70 would reach
// column 81. Position errors also repeat the three numbers on row 24; the other refusals leave
// that row empty.
TEST_F(FieldInputTest, RefusesBadArgumentsWithTheirMessages) {
  struct Case {
    std::string mode;
    int minLen, maxLen, row, col, insert;
    const char* row25;
    const char* row24;
  };
  const Case cases[] = {
      {"Q", 0, 5, 25, 30, 0, "XXINPUT - Mode", ""},
      {"", 0, 5, 25, 30, 0, "XXINPUT - Mode", ""},
      {"C", 3, 2, 25, 30, 0, "XXINPUT - MINN or MAXX", ""},
      {"C", 3, 12, 23, 70, 0, "XXINPUT - ROW, COL, MAXX 23 70 12", "  23 70 12"},
      {"C", 3, 12, 26, 1, 0, "XXINPUT - ROW, COL, MAXX 26 1 12", "  26 1 12"},
      {"C", 3, 12, 0, 1, 0, "XXINPUT - ROW, COL, MAXX 0 1 12", "  0 1 12"},
      {"C", 3, 12, 23, 0, 0, "XXINPUT - ROW, COL, MAXX 23 0 12", "  23 0 12"},
      {"C", 3, 12, 23, 18, 5, "XXINPUT - INSRT", ""},
      {"C", 3, 12, 23, 18, -1, "XXINPUT - INSRT", ""},
  };
  for (const auto& c : cases) {
    // A new world per case keeps a message of one case from satisfying or spoiling the row checks
    // of the next.
    testing_support::TestWorld world;
    FieldArgs a;
    a.inputMode = c.mode;
    a.inputMinLen = c.minLen;
    a.inputMaxLen = c.maxLen;
    a.inputRow = c.row;
    a.inputCol = c.col;
    a.insertMode = c.insert;
    // Start values other than zero make a reset distinguishable from a value left alone: the
    // cursor has to go from 4 to 0, while exit code 2 and key code 59 have to survive the refusal.
    a.inputCursorPos = 4;
    a.inputExitCode = 2;
    a.inputKeyCode = 59;
    console::XXINPUT(world.tk, a);
    world.show();
    EXPECT_EQ(world.screen.rowText(25), c.row25) << c.mode << " " << c.row << "," << c.col;
    EXPECT_EQ(world.screen.rowText(24), c.row24) << c.mode << " " << c.row << "," << c.col;
    EXPECT_EQ(a.inputCursorPos, 0);
    EXPECT_EQ(a.inputExitCode, 2) << "the exit code keeps the value it came with";
    EXPECT_EQ(a.inputKeyCode, 59);
    EXPECT_EQ(world.screen.pendingKeys(), 0u);
  }
}

TEST_F(FieldInputTest, ModeLetterAndInsertFlagAreWrittenBackNormalised) {
  prompt("i", 0, 5);
  // 11 is accepted and comes back as 1, although 5 and -1 are refused in the table above. Callers
  // can therefore rely on reading 0 or 1 after the call only if the request was not refused.
  f.insertMode = 11;
  type("12");
  keys({Tab()});
  ASSERT_TRUE(run());
  EXPECT_EQ(f.inputMode, "I");
  EXPECT_EQ(f.insertMode, 1);
  EXPECT_EQ(f.inputText, "12");
}

TEST_F(FieldInputTest, FieldIsDrawnAtItsPositionWithTheScreenOrigin) {
  testing_support::TestWorld bordered(29, 84);
  // The offsets are added to the field's position: row 25 + 2 = 27 and column 30 + 2 = 32, which
  // is where the checks below look.
  bordered.tk.screenRowOffset = bordered.tk.screenColOffset = 2;
  FieldArgs a;
  a.inputMode = "T";
  a.inputMaxLen = 6;
  a.inputRow = 25;
  a.inputCol = 30;
  a.inputText = "ABCDEFGH";  // longer than the field: cut before it is shown
  a.inputForeColour = 14;
  a.inputBackColour = 1;
  bordered.screen.key(Tab());
  console::XXINPUT(bordered.tk, a);
  bordered.show();
  EXPECT_EQ(a.inputText, "ABCDEF");
  // Seven cells are read for a field of six, so the last blank proves that the cut text does not
  // spill over the right edge. The dots in the second half of the test mark the unused positions
  // up to inputMaxLen.
  EXPECT_EQ(bordered.text(27, 32, 7), "ABCDEF ");
  EXPECT_EQ(bordered.attr(27, 32), MakeAttribute(14, 1));

  prompt("T", 0, 6, "AB");
  keys({Tab()});
  ASSERT_TRUE(run());
  EXPECT_EQ(w.text(25, 30, 7), "AB.... ");
}

// The second key is typed without resetting the field, which is still empty because "=" was taken
// as a command and not as text. With "DL1" in the field the comma gives key code 165 instead, and
// the keyerAction of 89 from the run before has to be cleared by the call.
TEST_F(FieldInputTest, TwoRadioKeysActOnlyOnAnEmptyCallsignField) {
  settings.twoRadios = 1;
  type("=");
  runCallsign();
  EXPECT_EQ(st.keyerAction, 88);
  type(",");
  runCallsign();
  EXPECT_EQ(st.keyerAction, 89);
  callsign("DL1");
  type(",");
  runCallsign();
  EXPECT_EQ(st.keyerAction, 0);
  EXPECT_EQ(f.inputKeyCode, 165);
}

TEST_F(FieldInputTest, TypedWordsComeBackAsCommandWords) {
  struct Case {
    const char* typed;
    const char* text;
    int keyerAction;
  };
  // Matching ignores case, and ordinary entries such as "on4xy" are merely upper-cased. "t", "h"
  // and "op" leave the field although inputMinLen is 3, so command words are not held to the
  // minimum that refuses "DL" in CallsignEnterChecks. Only "t" also asks for a keyer action.
  const Case cases[] = {{"quit", "END", 0},   {"Fin", "END", 0},     {"14m", "B20", 0},
                        {"t", "TUNE", 15},   {"op", "OPR", 0},       {"realtime", "ONLINE", 0},
                        {"h", "HELP", 0},    {"b20", "B20", 0},      {"on4xy", "ON4XY", 0}};
  for (const auto& c : cases) {
    callsign();
    type(c.typed);
    keys({Enter()});
    runCallsign();
    EXPECT_EQ(f.inputExitCode, 1) << c.typed;
    EXPECT_EQ(f.inputText, c.text) << c.typed;
    EXPECT_EQ(st.keyerAction, c.keyerAction) << c.typed;
  }
  // Nothing is recognised without Enter.
  callsign();
  type("h");
  keys({Tab()});
  runCallsign();
  EXPECT_EQ(f.inputExitCode, 2);
  EXPECT_EQ(f.inputText, "H");
}

TEST_F(FieldInputTest, CallsignEnterChecks) {
  struct Case {
    const char* preset;
    const char* typed;
    bool leaves;
    const char* text;
    int isNumber, error, mayLog;
    const char* message;  // row 25
  };
  // Text made of digits alone counts as a number and must lie between 1 and 2147483647, the
  // largest signed 32-bit value; leading zeros do not matter, so 000000000001 is 1. Out-of-range
  // numbers give error 20 with isNumber still 1. The "?" in "1?3" makes it a call that may be
  // logged. An empty field leaves despite the minimum of 3, but without mayLog.
  const Case cases[] = {
      {"DL1 ABC", "", true, "DL1ABC", 0, 0, 1, ""},
      {"", "dl1abc", true, "DL1ABC", 0, 0, 1, ""},
      {"", "12345", true, "12345", 1, 0, 0, ""},
      {"", "2147483647", true, "2147483647", 1, 0, 0, ""},
      {"", "0", false, "0", 1, 20, 0, ""},
      {"", "2147483648", false, "2147483648", 1, 20, 0, ""},
      {"", "000000000001", true, "000000000001", 1, 0, 0, ""},
      {"", "ABC", false, "ABC", 0, 9, 0, " CALL needs a number."},
      {"", "1?3", true, "1?3", 0, 0, 1, ""},
      {"", "DL", false, "DL", 0, 11, 0, ""},
      {"", "", true, "", 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    testing_support::TestWorld world;
    FieldArgs& a = world.tk.fieldArgs;
    a.inputMode = "C";
    a.inputMinLen = 3;
    a.inputMaxLen = 12;
    a.inputRow = 23;
    a.inputCol = 18;
    a.inputText = c.preset;
    world.screen.type(c.typed);
    world.screen.key(Enter());
    // One call is enough for a whole entry, because the periodic return comes only after idle
    // turns and not between waiting keys. After a refused Enter that return is what ends the call,
    // hence exit code 0.
    console::XXINPUT(world.tk, a);
    world.show();
    EXPECT_EQ(a.inputExitCode, c.leaves ? 1 : 0) << c.typed;
    EXPECT_EQ(a.inputText, c.text) << c.typed;
    EXPECT_EQ(a.inputIsNumber, c.isNumber) << c.typed;
    EXPECT_EQ(world.tk.inputErrorCode, c.error) << c.typed;
    EXPECT_EQ(world.tk.fieldInput.mayLog, c.mayLog) << c.typed;
    EXPECT_EQ(world.screen.rowText(25), c.message) << c.typed;
  }
}

// The refused 0 sets inputIsNumber to 1, as the table above shows. The second Enter has to clear
// it again, or the call DL1ABC would be handed back as a number.
TEST_F(FieldInputTest, RefusedNumberDoesNotMarkTheNextCallAsANumber) {
  type("0");
  keys({Enter(), Backspace()});
  type("DL1ABC");
  keys({Enter()});
  runCallsign();
  EXPECT_EQ(f.inputExitCode, 1);
  EXPECT_EQ(f.inputText, "DL1ABC");
  EXPECT_EQ(f.inputIsNumber, 0);
}

TEST_F(FieldInputTest, BlanksAreRemovedOnlyInModesCIN) {
  prompt("I", 0, 5, "12 3");
  keys({Enter()});
  ASSERT_TRUE(run());
  EXPECT_EQ(f.inputText, "123");
  // The shortened text must also be redrawn: the cell that held the 3 becomes a fill dot,
  // otherwise the old last character would stay visible. Mode T below keeps its blank; the
  // callsign mode is covered by "DL1 ABC" in CallsignEnterChecks.
  EXPECT_EQ(w.text(25, 30, 6), "123.. ");
  prompt("T", 0, 5, "12 3");
  keys({Enter()});
  ASSERT_TRUE(run());
  EXPECT_EQ(f.inputText, "12 3");
}

TEST_F(FieldInputTest, TooShortTextsShowTheLengthMessage) {
  struct Case {
    const char* mode;
    int minLen, maxLen;
    const char* typed;
    const char* row25;
  };
  // The wording depends on the limits: different limits give "2 to 4 characters", equal limits
  // give one number, and a limit of 1 takes the singular.
  const Case cases[] = {
      {"N", 2, 4, "A", " Enter 2 to 4 characters, or TAB"},
      {"N", 1, 1, "", " Enter 1 character, or TAB"},
      {"I", 3, 3, "12", " Enter 3 characters, or TAB"},
      {"T", 2, 30, "A", " Enter 2 to 30 characters, or TAB"},
  };
  for (const auto& c : cases) {
    prompt(c.mode, c.minLen, c.maxLen);
    // The message shares row 25 with the field. The longest one here takes 33 columns and would
    // overlap a field at the prompt's usual column 30.
    f.inputCol = 45;
    type(c.typed);
    keys({Enter()});
    // A refused prompt stays open and has no periodic return, so running out of keys, reported as
    // false, is the expected outcome.
    EXPECT_FALSE(run()) << c.row25;
    EXPECT_EQ(w.tk.inputErrorCode, 11);
    // Only the start of the row is compared, because the field itself follows at column 45. The
    // colour is read at column 2 since column 1 is the message's leading blank.
    EXPECT_EQ(w.screen.rowText(25).substr(0, std::string(c.row25).size()), c.row25);
    EXPECT_EQ(w.attr(25, 2), MakeAttribute(15, 0));
  }
  // Tab leaves a short field without the checks.
  prompt("N", 2, 4);
  type("A");
  keys({Tab()});
  ASSERT_TRUE(run());
  EXPECT_EQ(f.inputExitCode, 2);
}

TEST_F(FieldInputTest, InsertKeySwitchesAndShowsTheIndicator) {
  // The Insert key switches and writes the flag back.
  callsign("DL1ABC");
  // Position 1 is the first character. In overtype mode the 3 would replace the D and give
  // "3L1ABC"; the expected text shows that the switch already applies to the next key.
  f.inputCursorPos = 1;
  keys({Insert()});
  type("3");
  runCallsign();
  EXPECT_EQ(f.insertMode, 1);
  EXPECT_EQ(f.inputText, "3DL1ABC");
  EXPECT_EQ(w.text(24, 18, 3), "INS");
}

TEST_F(FieldInputTest, StartCursorIsKeptWithinTheText) {
  struct Case {
    const char* text;
    int cursor, expected;
  };
  // Valid positions run from 1 to text length + 1. A start of 0 or one beyond the end goes behind
  // the last character: "DL1" with 20 gives 4. A full field of 12 characters still allows 13, the
  // cell after the field.
  const Case cases[] = {{"DL1", 20, 4}, {"DL1", 0, 4}, {"DL1", 2, 2}, {"DL1ABC/QRP12", 13, 13}, {"", 5, 1}};
  for (const auto& c : cases) {
    callsign(c.text);
    f.inputCursorPos = c.cursor;
    run();
    EXPECT_EQ(f.inputCursorPos, c.expected) << c.text << " " << c.cursor;
    // The screen reports a zero-based column while field columns and cursor positions count from
    // 1, hence the - 2: position 4 in a field at column 18 is column 21, reported as 20.
    EXPECT_EQ(w.screen.shownCursor().col, 18 + c.expected - 2);
  }
}

// A blank typed in overtype mode pushes the rest to the right instead of replacing the character
// under the cursor, and the cursor stays on the new gap. That leaves room to type a missing
// character there.
TEST_F(FieldInputTest, SpaceInTheCallsignField) {
  // Overtype, inside the text: a blank opens at the cursor.
  callsign("DL1A");
  f.inputCursorPos = 2;
  type(" ");
  runCallsign();
  EXPECT_EQ(f.inputText, "D L1A");
  EXPECT_EQ(f.inputCursorPos, 2);
  // Insert mode: Space is Enter.
  callsign("DL1A");
  f.insertMode = 1;
  f.inputCursorPos = 2;
  type(" ");
  runCallsign();
  EXPECT_EQ(f.inputExitCode, 1);
  EXPECT_EQ(f.inputKeyCode, 0);
  EXPECT_EQ(f.inputText, "DL1A");
}

// callsign() leaves the cursor at 0, so the first case starts behind the text at 7 and ends at 6.
// From position 3, Backspace removes the L before the cursor and moves to 2, while Delete removes
// the 1 under it and stays at 3. The twelve-cell checks catch a last character left over after the
// text moves left.
TEST_F(FieldInputTest, BackspaceAndDelete) {
  callsign("DL1ABC");
  keys({Backspace()});
  runCallsign();
  EXPECT_EQ(f.inputText, "DL1AB");
  EXPECT_EQ(f.inputCursorPos, 6);
  EXPECT_EQ(w.text(23, 18, 12), "DL1AB.......");
  EXPECT_EQ(st.fieldEdited, 1);

  callsign("DL1ABC");
  f.inputCursorPos = 3;
  keys({Backspace()});
  runCallsign();
  EXPECT_EQ(f.inputText, "D1ABC");
  EXPECT_EQ(f.inputCursorPos, 2);
  EXPECT_EQ(w.text(23, 18, 12), "D1ABC.......");

  callsign("DL1ABC");
  f.inputCursorPos = 3;
  keys({Delete()});
  runCallsign();
  EXPECT_EQ(f.inputText, "DLABC");
  EXPECT_EQ(f.inputCursorPos, 3);
  EXPECT_EQ(w.text(23, 18, 12), "DLABC.......");
}

TEST_F(FieldInputTest, EscClearsAndASecondEscRecalls) {
  callsign("DL1ABC");
  f.inputCursorPos = 3;
  keys({Esc()});
  runCallsign();
  EXPECT_EQ(f.inputText, "");
  EXPECT_EQ(f.inputKeyCode, 299);
  EXPECT_EQ(st.escRecallArmed, 1);
  EXPECT_EQ(w.text(23, 18, 12), "............");

  // callsign() is deliberately not called here, so the field is still the one the first Esc
  // emptied. The second Esc restores the cursor position along with the text and disarms the
  // recall.
  keys({Esc()});
  run();
  EXPECT_EQ(f.inputText, "DL1ABC");
  EXPECT_EQ(f.inputCursorPos, 3);
  EXPECT_EQ(st.escRecallArmed, 0);
  EXPECT_EQ(w.text(23, 18, 12), "DL1ABC......");

  // Enter in between forgets the text.
  keys({Esc(), Enter()});
  runCallsign();
  EXPECT_EQ(f.inputExitCode, 1);
  EXPECT_EQ(f.inputText, "");
  // Resetting the block leaves st as it was, so an earlier text could only return from the saved
  // field state. The empty result shows that Enter dropped it.
  callsign();
  keys({Esc()});
  runCallsign();
  EXPECT_EQ(f.inputText, "");
}

TEST_F(FieldInputTest, EscStopsAWinKeyMessageOnlyWithAUsableWinKey) {
  int clears = 0;
  // Counts how often the field asks for the WinKey buffer to be cleared, so that both an unwanted
  // and a repeated request would be noticed.
  w.tk.winkeyClearBuffer = [&] { ++clears; };
  // Empty field, no WinKey: nothing is written.
  keys({Esc()});
  runCallsign();
  EXPECT_EQ(clears, 0);
  // A WinKey sending: the buffer is cleared and the call sent by ESM comes back.
  settings.winkeyEnabled = settings.keyerUsable = 1;
  st.winkeyBusy = 4;
  st.esmCall = "DL1ABC";
  callsign();
  keys({Esc()});
  runCallsign();
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(st.winkeyBusy, 0);
  EXPECT_EQ(f.inputText, "DL1ABC");
  EXPECT_EQ(w.tk.enteredCall, "DL1ABC");
}

TEST_F(FieldInputTest, NumberRowGivesDigitsWithForceNumeric) {
  settings.forceNumeric = 1;
  prompt("I", 0, 5);
  // A French keyboard: the number row types & é " ' ( unshifted.
  keys({KeyEvent{2, '&', 0, 0}, KeyEvent{3, 0xe9, 0, 0}, KeyEvent{4, '"', 0, 0}, KeyEvent{11, 0xe0, 0, 0}, Tab()});
  ASSERT_TRUE(run());
  EXPECT_EQ(f.inputText, "1230");
}

TEST_F(FieldInputTest, PeriodicReturnFiveIdleTurnsAfterTheLastKey) {
  callsign();
  type("DL");
  run();
  EXPECT_EQ(f.inputExitCode, 0);
  EXPECT_EQ(f.inputText, "DL");
  EXPECT_EQ(f.inputCursorPos, 3);
  // Two keys take one 1 ms turn each and five idle turns follow: 2 + 5 = 7.
  EXPECT_EQ(w.clock.totalSleptMs(), 7);  // one turn per key, then five idle turns
  EXPECT_EQ(w.tk.prevCallText, "DL");
  EXPECT_EQ(w.tk.enteredCall, "DL");
  EXPECT_EQ(w.tk.lastCall, "DL");

  // Called again with the same text: nothing changed, so nothing is presented.
  int presents = w.screen.presents();
  // Called directly because run() also shows the screen, which would blur the count of presents
  // made by the field itself.
  console::XXINPUT(w.tk, f);
  EXPECT_EQ(w.screen.presents(), presents);
  // Nor is the unchanged text drawn again.
  w.tk.printAt(23, 18, "##");
  run();
  EXPECT_EQ(w.text(23, 18, 2), "##");
}

TEST_F(FieldInputTest, CtrlAloneIsKeyboardModeOutsideTheForms) {
  struct Case {
    const char* mode;
    int startupPhase;
    bool fresh;
    int keyerAction;
  };
  const Case cases[] = {{"C", 0, false, 1}, {"I", 0, false, 1}, {"I", 1, false, 0}, {"I", 0, true, 0}};
  for (const auto& c : cases) {
    testing_support::TestWorld world;
    FieldArgs& a = world.tk.fieldArgs;
    a.inputMode = c.mode;
    a.inputMaxLen = 5;
    a.inputRow = 25;
    a.inputCol = 30;
    world.tk.startupPhase = c.startupPhase;
    // The flag named fresh selects the checker program for this case.
    if (c.fresh) world.tk.program = console::Program::kChecker;
    world.tk.ctrlReference = 0;
    world.screen.setCtrlDown(true);
    // No key is queued, so a prompt that ignores Ctrl runs the script dry and throws. That is
    // expected here; only keyerAction matters.
    try {
      console::XXINPUT(world.tk, a);
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_EQ(world.tk.fieldInput.keyerAction, c.keyerAction) << c.mode << c.startupPhase;
  }
}

TEST_F(FieldInputTest, AutomaticInsertTypesAMissingPrefix) {
  settings.autoInsert = 1;
  w.tk.logColour = 10;
  callsign("DL1ABC");
  keys({Home()});
  run();
  EXPECT_EQ(st.autoInsertActive, 1);
  EXPECT_EQ(f.insertMode, 1);
  EXPECT_EQ(w.text(24, 18, 3), "INS");
  EXPECT_EQ(w.attr(24, 18), MakeAttribute(10, 0));
  // Continues in the same field, with the cursor where Home put it. The 3 is inserted before the
  // D, and leaving the field ends the automatic insert and returns the flag to overtype.
  type("3");
  keys({Tab()});
  runCallsign();
  EXPECT_EQ(f.inputText, "3DL1ABC");
  EXPECT_EQ(f.inputExitCode, 2);
  EXPECT_EQ(f.insertMode, 0);
  EXPECT_EQ(st.autoInsertActive, 0);
  EXPECT_EQ(w.text(24, 18, 3), "OVR");
  EXPECT_EQ(w.attr(24, 19), MakeAttribute(10, 0)) << "the V of OVR in the log colour with QM_AUTOINS on";
}

TEST_F(FieldInputTest, DoubleQuoteBringsBackTheLastLoggedCall) {
  st.loggedCall = "DL1ABC";
  type("\"");
  runCallsign();
  EXPECT_EQ(f.inputText, "DL1ABC");
  EXPECT_EQ(f.inputCursorPos, 7);
  EXPECT_EQ(w.tk.lastCall, "DL1ABC");
  EXPECT_EQ(w.text(23, 18, 6), "DL1ABC");
}

// With setDupeMode at 1 the arrow keys step through QSOs. At index 0 there is nothing before the
// current one, so Up is turned down with a two-second pause: 1 ms for Up, 2000 ms of pause and 1
// ms for Tab. The field stays open, which is why Tab still supplies the exit code.
TEST_F(FieldInputTest, QsoEditorKeys) {
  st.setDupeMode = 1;
  st.currentQsoIndex = 0;
  callsign("DL1ABC");
  keys({Up(), Tab()});
  run();
  EXPECT_EQ(w.clock.totalSleptMs(), 1 + 2000 + 1);
  EXPECT_EQ(f.inputKeyCode, 0);
  EXPECT_EQ(f.inputExitCode, 2);
  EXPECT_EQ(w.screen.rowText(25), "");

  struct Case {
    KeyEvent key;
    int exitCode, keyCode, editStep, setDupeMode;
  };
  const Case cases[] = {
      {Up(), 1, 98, -1, 1},
      {Down(), 1, 99, 1, 1},
      {F(2), 0, 0, 0, 3},
      {Alt('x'), 1, 0, 0, 1},
  };
  for (const auto& c : cases) {
    // callsign() does not reset st, and the F2 row changes setDupeMode to 3, so these values are
    // set again for every case. editStep is left out on purpose: Down leaves it at 1 and the F2
    // row expects 0, so the call itself has to clear it.
    st.setDupeMode = 1;
    st.currentQsoIndex = 5;
    st.fieldEdited = 0;
    callsign("DL1ABC");
    keys({c.key});
    ASSERT_TRUE(run());
    EXPECT_EQ(f.inputExitCode, c.exitCode);
    EXPECT_EQ(f.inputKeyCode, c.keyCode);
    EXPECT_EQ(st.editStep, c.editStep);
    EXPECT_EQ(st.setDupeMode, c.setDupeMode);
  }
}

// The hint depends on whether the call field is empty and on run or search and pounce. It is
// padded to 14 cells so that a shorter hint wipes out a longer one. inCallField is set once for
// three runs, so a periodic return must not clear it.
TEST_F(FieldInputTest, EsmHintFollowsTheCallsignField) {
  w.tk.esmOn = 1;
  st.modeText = "CW";
  st.inCallField = 1;
  run();
  EXPECT_EQ(w.text(22, 31, 14), "CQ            ");
  EXPECT_EQ(w.attr(22, 31), MakeAttribute(11, 0));
  type("DL1");
  run();
  EXPECT_EQ(w.text(22, 31, 14), "Call+Exch     ");
  st.searchPounceMode = 1;
  run();
  EXPECT_EQ(w.text(22, 31, 14), "MyCall        ");
  // A serial field with text but no province yet: the hint goes blank.
  st.searchPounceMode = 0;
  st.inCallField = 0;
  st.inSerialField = 1;
  prompt("I", 0, 4, "5");
  f.inputRow = 23;
  keys({Tab()});
  ASSERT_TRUE(run());
  EXPECT_EQ(w.text(22, 31, 14), std::string(14, ' '));
  EXPECT_EQ(st.inSerialField, 0);
}

// An empty call in this state returns exit code 9 instead of the 1 that an empty field gives in
// CallsignEnterChecks, so a caller can tell the two apart.
TEST_F(FieldInputTest, EnterInSearchAndPounceWithAShortCallIsTheEsmExit) {
  w.tk.esmOn = 1;
  st.modeText = "CW";
  st.searchPounceMode = 1;
  st.inCallField = 1;
  keys({Enter()});
  runCallsign();
  EXPECT_EQ(f.inputExitCode, 9);
  EXPECT_EQ(st.inCallField, 0);
}

// Both switches park a setting and restore it when switched back. ESM saves logOnEnter "Y" and
// forces "N"; search and pounce saves the CW start position 4 and sets 0. Back in run mode the
// indicator reads "RU4", with the restored position in place of the N.
TEST_F(FieldInputTest, EsmSwitchesFromTheKeyboard) {
  st.modeText = "CW";
  settings.keyer1Port = 1;
  settings.logOnEnter = "Y";
  type("'");
  run();
  EXPECT_EQ(w.tk.esmOn, 1);
  EXPECT_EQ(settings.logOnEnter, "N");
  EXPECT_EQ(st.savedLogOnEnter, "Y");
  EXPECT_EQ(w.text(24, 22, 8), "  28 RUN");
  // The key left of 1 switches to search and pounce and back.
  settings.cwStartPosition = 4;
  type("`");
  run();
  EXPECT_EQ(st.searchPounceMode, 1);
  EXPECT_EQ(settings.cwStartPosition, 0);
  EXPECT_EQ(w.text(24, 22, 8), "  28 S+P");
  type("`");
  run();
  EXPECT_EQ(st.searchPounceMode, 0);
  EXPECT_EQ(settings.cwStartPosition, 4);
  EXPECT_EQ(st.runFrequencyReset, 1);
  EXPECT_EQ(w.text(24, 22, 8), "  28 RU4");
  type("'");
  run();
  EXPECT_EQ(w.tk.esmOn, 0);
  EXPECT_EQ(settings.logOnEnter, "Y");
  EXPECT_EQ(f.inputText, "");
  // Without a keyer port the apostrophe is an ordinary character.
  settings.keyer1Port = 0;
  prompt("T", 0, 5);
  keys({Char('\''), Tab()});
  ASSERT_TRUE(run());
  EXPECT_EQ(f.inputText, "'");
}

TEST_F(FieldInputTest, VoiceEsmSwitchInSsb) {
  st.modeText = "SSB";
  settings.logOnEnter = "Y";
  type("'");
  run();
  EXPECT_EQ(st.voiceEsmOn, 1);
  EXPECT_EQ(settings.pttEnabled, 1);
  EXPECT_EQ(settings.logOnEnter, "N");
  EXPECT_EQ(w.text(24, 27, 3), "SSB");
  EXPECT_EQ(w.attr(24, 27), MakeAttribute(15, 0));
}

// With a start position of 3, the characters D, L and 1 stay in the field. The next key, A,
// triggers keyer action 2 and is left in key.keyText instead of being added to the text, so
// whoever handles the action must still process it.
TEST_F(FieldInputTest, AutomaticCwStartLeavesTheKeyForTheKeyer) {
  w.tk.esmOn = 1;
  st.modeText = "CW";
  settings.cwStartPosition = 3;
  type("DL1A");
  runCallsign();
  EXPECT_EQ(st.keyerAction, 2);
  EXPECT_EQ(f.inputKeyCode, 0);
  EXPECT_EQ(f.inputText, "DL1");
  EXPECT_EQ(w.tk.key.keyText, "A");
}

TEST_F(FieldInputTest, F12EndsTheCallsignFieldWithoutTheChecks) {
  // "AB" is too short and has no digit, so Enter would refuse it. F12 leaves anyway, but mayLog
  // stays 0.
  callsign("AB");
  keys({F(12)});
  run();
  EXPECT_EQ(f.inputExitCode, 1);
  EXPECT_EQ(st.f12Pressed, 1);
  EXPECT_EQ(f.inputText, "AB");
  EXPECT_EQ(st.mayLog, 0);
}

// The mark sits in column 17, directly left of the field. The second run has no new key or text,
// yet the mark must still follow the released Caps Lock.
TEST_F(FieldInputTest, CapsLockMarkShowsBesideTheCallsignField) {
  w.screen.setCapsLock(true);
  run();
  EXPECT_EQ(w.text(23, 17, 1), "^");
  w.screen.setCapsLock(false);
  run();
  EXPECT_EQ(w.text(23, 17, 1), " ");
}

TEST_F(FieldInputTest, KeyDiagnosticsShowEveryKey) {
  st.keyTestMode = 1;
  keys({F(1)});
  run();
  // A function key arrives as two characters and has no printable form, so the line that shows the
  // seen character stays blank while the scan code is still reported.
  EXPECT_EQ(w.text(3, 32, 8), "Length 2");
  EXPECT_EQ(w.text(3, 3, 7), "       ");
  EXPECT_EQ(w.text(5, 3, 16), "Scan Code     59");
  EXPECT_EQ(w.text(5, 26, 14), "Code Page  437");
  EXPECT_EQ(w.text(7, 3, 10), "Shift  OFF");

  callsign();
  keys({Char('a', platform::kCapsLock)});
  run();
  EXPECT_EQ(w.text(3, 3, 17), "QM Sees       \"a\"");
  EXPECT_EQ(w.text(4, 3, 16), "ASCII Value   97");
  EXPECT_EQ(w.text(7, 19, 12), "Caps Lock ON");
  // "Caps Lock ON" starts at column 19, so column 29 is the O of ON.
  EXPECT_EQ(w.attr(7, 29), MakeAttribute(14, 1));
}

TEST_F(FieldInputTest, CheckerFieldsKeepNoLoggerValues) {
  w.tk.program = console::Program::kChecker;
  prompt("T", 0, 5, "AB");
  keys({Esc(), Tab()});
  ASSERT_TRUE(run());
  EXPECT_EQ(st.escRecallArmed, 0);
  // The Esc recall lasts within one call only.
  prompt("T", 0, 5, "AB");
  keys({Esc(), Esc(), Tab()});
  ASSERT_TRUE(run());
  EXPECT_EQ(f.inputText, "AB");
  // QM_FORCENUM and QM_AUTOINS, loaded by the checker too, do not act in its fields.
  settings.forceNumeric = 1;
  settings.autoInsert = 1;
  prompt("T", 0, 5, "AB");
  keys({Home(), KeyEvent{2, '&', 0, 0}, Tab()});
  ASSERT_TRUE(run());
  // The & overwrites the A at the start: it was neither turned into a digit by its scan code nor
  // inserted by the automatic insert that Home starts in the logger.
  EXPECT_EQ(f.inputText, "&B");
}

// The request gives no insert mode of its own, so the 3 is inserted according to the program's
// setting. The Insert key that follows then turns that setting off.
TEST_F(FieldInputTest, RunFieldUsesTheProgramWideInsertModeAndTheRequestedBackground) {
  settings.insertMode = 1;
  console::FieldRequest r;
  r.text = "DL1ABC";
  r.cursor = 1;
  r.mode = "C";
  r.minLen = 3;
  r.row = 23;
  r.col = 18;
  r.backColour = 1;
  keys({Char('3'), Insert()});
  console::FieldResult result = console::RunField(w.tk, r);
  w.show();
  EXPECT_EQ(result.text, "3DL1ABC");
  EXPECT_EQ(settings.insertMode, 0) << "the Insert key's change is written back to QM_MODE";
  EXPECT_EQ(w.attr(23, 18), MakeAttribute(15, 1));
}

TEST_F(FieldInputTest, EntryFieldValuesStayInTheProgramFieldVariables) {
  console::FieldRequest r;
  r.mode = "n";
  r.minLen = 1;
  r.maxLen = 4;
  r.row = 23;
  r.col = 40;
  r.qsoNumber = 7;
  r.foreColour = 11;
  r.backColour = 2;
  console::FieldResult result;
  result.text = "123";
  result.exitCode = 2;
  result.keyCode = 777;
  result.isNumber = 1;
  result.insertMode = 1;
  FieldArgs values;
  console::KeepEntryFieldValues(values, r, result);
  EXPECT_EQ(values.inputText, "123");
  EXPECT_EQ(values.inputMode, "N");
  EXPECT_EQ(values.inputMaxLen, 4);
  EXPECT_EQ(values.inputCol, 40);
  EXPECT_EQ(values.inputExitCode, 2);
  EXPECT_EQ(values.inputKeyCode, 777);
  EXPECT_EQ(values.insertMode, 1);
  EXPECT_EQ(values.nextQsoNumber, 7);
  EXPECT_EQ(values.inputBackColour, 2);
  // A refused request read nothing: the codes stay.
  result = {};
  result.refused = true;
  console::KeepEntryFieldValues(values, r, result);
  EXPECT_EQ(values.inputExitCode, 2);
  EXPECT_EQ(values.inputKeyCode, 777);
  EXPECT_EQ(values.inputText, "");
}

TEST_F(FieldInputTest, ShiftEnterSwitchesToSearchAndPounceAndActsAsEnter) {
  w.tk.esmOn = 1;
  st.modeText = "CW";
  // DL1ABC has six characters, so position 8 is not reached and no key goes to the keyer before
  // Shift+Enter. The call is complete, so the exit code is the ordinary 1 and not the 9 of a short
  // call.
  settings.cwStartPosition = 8;  // CW would start at the eighth character
  type("DL1ABC");
  keys({ShiftEnter()});
  runCallsign();
  EXPECT_EQ(st.searchPounceMode, 1);
  EXPECT_EQ(st.savedCwStart, 8);
  EXPECT_EQ(settings.cwStartPosition, 0);
  EXPECT_EQ(f.inputExitCode, 1);
  EXPECT_EQ(f.inputText, "DL1ABC");
}

TEST_F(FieldInputTest, SmallerKeyRules) {
  // "." on a call: back to its start, with automatic insert for a prefix.
  settings.autoInsert = 1;
  callsign("DL1ABC");
  type(".");
  runCallsign();
  EXPECT_EQ(f.inputKeyCode, 166);
  EXPECT_EQ(f.inputCursorPos, 1);
  EXPECT_EQ(st.autoInsertActive, 1);
  // Both outlive callsign(), so they are switched off by hand; otherwise the next case would start
  // with the automatic insert still active.
  settings.autoInsert = 0;
  st.autoInsertActive = 0;

  // The keypad "/" is an ordinary "/".
  callsign("DL1ABC");
  keys({KeyEvent{53, '/', 0, platform::kEnhanced}});
  runCallsign();
  EXPECT_EQ(f.inputText, "DL1ABC/");

  // Esc in the F-key message editor's field.
  st.editingFKeyMessage = 1;
  prompt("U", 0, 30, "CQ TEST");
  keys({Esc()});
  ASSERT_TRUE(run());
  EXPECT_EQ(f.inputKeyCode, 222);
  EXPECT_EQ(f.inputText, "CQ TEST");
  st.editingFKeyMessage = 0;

  // The backquote is never typed.
  prompt("T", 0, 5);
  keys({Char('`'), Char('A'), Tab()});
  ASSERT_TRUE(run());
  EXPECT_EQ(f.inputText, "A");
}

// During startup the Insert key still changes the returned flag; only the drawing of the insert
// and Caps Lock marks is suppressed.
TEST_F(FieldInputTest, StartupFormsShowNoIndicators) {
  w.tk.startupPhase = 1;
  w.screen.setCapsLock(true);
  prompt("N", 0, 5, "AB");
  keys({Insert(), Tab()});
  ASSERT_TRUE(run());
  EXPECT_EQ(f.insertMode, 1);
  EXPECT_EQ(w.text(24, 18, 3), "   ");
  EXPECT_EQ(w.text(23, 17, 1), " ");
}

// A request in, a result out: nothing of the shared argument block is read.
TEST_F(FieldInputTest, RunFieldTakesARequestAndHandsBackAResult) {
  struct Case {
    const char* name;
    console::FieldRequest request;
    std::vector<KeyEvent> keys;
    console::FieldResult expected;
  };
  auto request = [](const char* mode, const char* text, int minLen, int maxLen, int cursor = 0) {
    console::FieldRequest r;
    r.mode = mode;
    r.text = text;
    r.minLen = minLen;
    r.maxLen = maxLen;
    r.row = 23;
    r.col = 18;
    r.cursor = cursor;
    return r;
  };
  auto result = [](const char* text, int exitCode, int keyCode, int keyerAction, int cursor, int isNumber) {
    console::FieldResult r;
    r.text = text;
    r.exitCode = exitCode;
    r.keyCode = keyCode;
    r.keyerAction = keyerAction;
    r.cursor = cursor;
    r.isNumber = isNumber;
    return r;
  };
  // In these cases the cursor comes back as a real position only with exit code 0: 2 after the
  // periodic return and 1 after the message key. Enter and Tab return 0, so a caller should not
  // reuse that as a place in the text.
  const Case cases[] = {
      {"a prompt left with Enter", request("i", "12 3", 0, 5), {Enter()}, result("123", 1, 0, 0, 0, 0)},
      {"a callsign", request("C", "", 3, 12), {Char('d'), Char('l'), Char('1'), Char('a'), Enter()},
       result("DL1A", 1, 0, 0, 0, 0)},
      {"a number", request("C", "1234", 3, 12), {Enter()}, result("1234", 1, 0, 0, 0, 1)},
      {"the periodic return keeps the cursor", request("C", "DL1", 3, 12, 2), {}, result("DL1", 0, 0, 0, 2, 0)},
      {"a message key", request("C", "", 3, 12), {AltF(2)}, result("", 0, 105, 2, 1, 0)},
      {"Tab", request("N", "AB", 3, 5), {Tab()}, result("AB", 2, 0, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    testing_support::TestWorld world;
    for (const KeyEvent& k : c.keys) world.screen.key(k);
    console::FieldResult r = console::RunField(world.tk, c.request);
    EXPECT_EQ(r.text, c.expected.text) << c.name;
    EXPECT_EQ(r.exitCode, c.expected.exitCode) << c.name;
    EXPECT_EQ(r.keyCode, c.expected.keyCode) << c.name;
    EXPECT_EQ(r.keyerAction, c.expected.keyerAction) << c.name;
    EXPECT_EQ(r.cursor, c.expected.cursor) << c.name;
    EXPECT_EQ(r.isNumber, c.expected.isNumber) << c.name;
    EXPECT_FALSE(r.refused) << c.name;
    EXPECT_EQ(world.tk.fieldArgs.inputText, "") << c.name << ": the shared block is left alone";
  }
}

TEST_F(FieldInputTest, RunFieldRefusesABadRequest) {
  console::FieldRequest r;
  r.mode = "Q";
  console::FieldResult result = console::RunField(w.tk, r);
  w.show();
  EXPECT_TRUE(result.refused);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(w.screen.rowText(25), "XXINPUT - Mode");
}

TEST_F(FieldInputTest, RunFieldInsertSwitchIsProgramWideUnlessGiven) {
  console::FieldRequest r;
  r.mode = "T";
  r.maxLen = 5;
  r.col = 30;
  settings.insertMode = 0;
  keys({Insert(), Tab()});
  console::FieldResult result = console::RunField(w.tk, r);
  EXPECT_EQ(result.insertMode, 1);
  EXPECT_EQ(settings.insertMode, 1) << "the Insert key's change is the program's switch";

  // The program's switch is 1 at this point and the request says 0. Insert gives 1 from the
  // request's value, whereas toggling the program's switch would give 0; the next call checks the
  // opposite direction.
  r.insertMode = 0;
  keys({Insert(), Tab()});
  result = console::RunField(w.tk, r);
  EXPECT_EQ(result.insertMode, 1);
  EXPECT_EQ(settings.insertMode, 1) << "a field with its own switch leaves the program's alone";
  r.insertMode = 1;
  keys({Insert(), Tab()});
  result = console::RunField(w.tk, r);
  EXPECT_EQ(result.insertMode, 0);
  EXPECT_EQ(settings.insertMode, 1);
}

// Each option is tried switched on and then off in the same world, so an option that stuck in the
// shared state would show up in the second call. The minus is text with cabrilloField and keyer
// action 13 without it; character 155 becomes 157 with fylkesTest and is not accepted without it.
TEST_F(FieldInputTest, RunFieldOptionsLastOneCall) {
  console::FieldRequest r;
  r.mode = "U";
  r.maxLen = 5;
  r.col = 30;
  r.cabrilloField = true;
  keys({Char('-'), Up()});
  console::FieldResult result = console::RunField(w.tk, r);
  EXPECT_EQ(result.exitCode, console::FIELD_EXIT_UP);
  EXPECT_EQ(result.text, "-");

  r.cabrilloField = false;
  keys({Char('-')});
  result = console::RunField(w.tk, r);
  EXPECT_EQ(result.keyerAction, 13) << "without the Cabrillo option a minus is a keyer key again";

  r.mode = "A";
  r.fylkesTest = true;
  keys({Char(155), Tab()});
  EXPECT_EQ(console::RunField(w.tk, r).text, std::string(1, static_cast<char>(157)));
  r.fylkesTest = false;
  keys({Char(155), Tab()});
  EXPECT_EQ(console::RunField(w.tk, r).text, "");
}

}  // namespace

namespace {

// Between keys the callsign field looks at the keyboard every millisecond
// until it has returned once after the last key; from then on it sleeps until
// a key or the logger's next due poll, and comes back at that time.
TEST_F(FieldInputTest, SleepsUntilTheNextDuePollOnceTheLastKeyIsProcessed) {
  w.tk.idleWaitMs = 400;
  type("D");
  const int64_t start = w.clock.monotonicMs();
  run();  // the key, then five 1 ms idle turns
  EXPECT_EQ(f.inputExitCode, 0);
  EXPECT_EQ(f.inputText, "D");
  EXPECT_EQ(w.clock.monotonicMs() - start, 6);
  run();  // nothing typed since: one wait of the whole period
  EXPECT_EQ(w.clock.monotonicMs() - start, 406);
  type("L");
  run();  // the test console cannot wake early: the key is seen as the wait ends (a terminal wakes at the key)
  EXPECT_EQ(f.inputText, "DL");
  // The elapsed time adds up as 6 + 400 + 400 + 5 = 811 ms. The second full wait takes the place
  // of the key's own 1 ms turn, and the five short idle turns are back because a key has been
  // processed since the last return.
  EXPECT_EQ(w.clock.monotonicMs() - start, 806 + 5);
}

}  // namespace
