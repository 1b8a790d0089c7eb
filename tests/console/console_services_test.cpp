#include "console/console_services.h"

#include <gtest/gtest.h>

#include "console/box.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TestWorld;

void FillRow(TestWorld& w, int consoleRow, char ch) {
  w.con.fill(consoleRow - 1, 0, w.con.cols(), static_cast<uint8_t>(ch), 0x07);
}

TEST(ConsoleServices, ResetMessageLineWithBorderTwo) {
  TestWorld w;
  console::ApplyScreenBorder(w.tk, 2);
  ASSERT_EQ(w.con.rows(), 29);
  ASSERT_EQ(w.con.cols(), 84);
  w.tk.deskColour = 3;
  w.tk.logColour = 14;
  FillRow(w, 27, 'X');
  console::ResetMessageLine(w.tk);
  w.show();
  EXPECT_EQ(w.text(27, 2, 1), "X");
  EXPECT_EQ(w.text(27, 3, 71), std::string(71, ' '));
  EXPECT_EQ(w.text(27, 74, 1), "X");
  EXPECT_EQ(w.attr(27, 3), platform::MakeAttribute(3, 3));
  EXPECT_EQ(w.screen.shownCursor().row + 1, 27);
  EXPECT_EQ(w.screen.shownCursor().col + 1, 3);
  EXPECT_EQ(w.con.attribute(), platform::MakeAttribute(14, 3));
}

TEST(ConsoleServices, InfoAndPromptLinesStayDuringStartUpForms) {
  TestWorld w;
  FillRow(w, 22, 'I');
  FillRow(w, 24, 'P');
  w.tk.startupPhase = 1;
  console::ClearInfoLine(w.tk);
  console::ClearPromptLine(w.tk);
  w.show();
  EXPECT_EQ(w.screen.rowText(22), std::string(80, 'I'));
  EXPECT_EQ(w.screen.rowText(24), std::string(80, 'P'));

  w.tk.startupPhase = 0;
  console::ClearInfoLine(w.tk);
  console::ClearPromptLine(w.tk);
  w.show();
  EXPECT_EQ(w.text(22, 1, 31), std::string(30, ' ') + "I");
  EXPECT_EQ(w.text(24, 1, 72), std::string(71, ' ') + "P");
}

TEST(ConsoleServices, ScreenUpdateShowsNothingUntilItEndsThenRestoresTheCursor) {
  TestWorld w;
  w.tk.printAt(3, 1, "before");
  w.con.setCursor(4, 6);
  w.show();
  console::BeginScreenUpdate(w.tk);
  w.tk.window.boxTitle = " Win ";
  w.tk.window.boxTop = 1;
  w.tk.window.boxLeft = 46;
  w.tk.window.boxRows = 10;
  w.tk.window.boxCols = 35;
  console::DrawWindowFrame(w.tk);
  w.tk.printAt(3, 1, "after ");
  w.tk.pause(100);  // any wait shows the visible page, which is unchanged
  EXPECT_EQ(w.text(1, 46, 35), std::string(35, ' '));
  EXPECT_EQ(w.text(3, 1, 6), "before");
  EXPECT_FALSE(w.screen.shownCursor().visible);

  console::EndScreenUpdate(w.tk);
  EXPECT_EQ(w.text(1, 46, 1), "\xC9");
  EXPECT_EQ(w.text(3, 1, 6), "after ");
  EXPECT_EQ(w.screen.shownCursor().row, 4);
  EXPECT_EQ(w.screen.shownCursor().col, 6);
  EXPECT_TRUE(w.screen.shownCursor().visible);
  EXPECT_EQ(w.con.activePage(), 1);
}

TEST(ConsoleServices, TonesOutOfRangeAreSilentAndTheBeepIsThirtyThreeMilliseconds) {
  TestWorld w;
  console::PlayTone(w.tk, 31, 1);
  console::PlayTone(w.tk, 440, 0.05);
  console::PlayTone(w.tk, 32768, 1);
  console::PlayTone(w.tk, 440, 65536);
  EXPECT_TRUE(w.tones.calls.empty());
  const int64_t t0 = w.clock.monotonicNs();
  console::PlayTone(w.tk, 690, 0.6);
  ASSERT_EQ(w.tones.calls.size(), 1u);
  EXPECT_EQ(w.tones.calls[0], (platform::ToneCall{690, 33, t0}));

  // Each tone and gap follows the one before on the clock.
  w.tones.calls.clear();
  const int64_t t1 = w.clock.monotonicNs();
  console::DoubleBeep(w.tk);
  const int64_t ms = 1'000'000;
  const std::vector<platform::ToneCall> expected = {
      {690, 33, t1}, {32767, 33, t1 + 33 * ms}, {690, 33, t1 + 66 * ms}, {32767, 33, t1 + 99 * ms}};
  EXPECT_EQ(w.tones.calls, expected);
}

TEST(ConsoleServices, WaitForKeyGivesExtendedCodesAndUpperCase) {
  TestWorld w;
  w.screen.extended(72, platform::kEnhanced);
  w.screen.type("hx");
  console::WaitForKey(w.tk);
  EXPECT_EQ(w.tk.waitKeyCode, std::string("0") + static_cast<char>(72));
  EXPECT_EQ(w.tk.key.keyText, std::string("\0H", 2));
  EXPECT_EQ(w.tk.key.keyCharCode, 72);
  EXPECT_TRUE(w.tk.key.enhancedKey);

  console::WaitForKey(w.tk);
  EXPECT_EQ(w.tk.waitKeyCode, "H");
  EXPECT_EQ(w.tk.key.keyScanCode, 35);
  EXPECT_FALSE(w.tk.key.shiftKeyDown);
  // A terminal sends no key-up records: the next typed key is kept.
  EXPECT_EQ(w.screen.pendingKeys(), 1u);
}

TEST(ConsoleServices, DecodesEveryControlKeyBit) {
  console::KeyEventValues k;
  console::DecodeControlKeyState(k, platform::kRightAlt | platform::kRightCtrl | platform::kShift |
                                        platform::kNumLock | platform::kCapsLock | platform::kEnhanced);
  EXPECT_TRUE(k.altKeyDown && k.ctrlKeyDown && k.shiftKeyDown && k.numLockOn && k.capsLockOn && k.enhancedKey);
  console::DecodeControlKeyState(k, platform::kLeftAlt);
  EXPECT_TRUE(k.altKeyDown);
  EXPECT_FALSE(k.ctrlKeyDown || k.shiftKeyDown || k.numLockOn || k.capsLockOn || k.enhancedKey);
}

TEST(ConsoleServices, WindowsNamesAndWindowPlacement) {
  struct Case {
    int platformId, major, minor;
    const char* name;
  };
  const Case cases[] = {
      {2, 5, 1, "WinXP "},          {2, 5, 0, "Win2000"}, {2, 5, 2, "Win Server 2003"},
      {2, 4, 0, "Windows NT 4.0"}, {1, 4, 10, "Win95"},  {0, 3, 1, "Win3.1"},
      {2, 6, 0, "previous"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(console::WindowsName(c.platformId, c.major, c.minor, "previous"), c.name);

  auto placed = console::CentredWindowPlacement(1024, 738, 668, 400);
  EXPECT_EQ(placed.left, 178);
  EXPECT_EQ(placed.top, 169);

  TestWorld w;
  std::string name;
  int major = 0, minor = 0;
  console::CentreConsoleWindow(w.tk, name, major, minor);
  EXPECT_EQ(name, "WinXP ");
  EXPECT_EQ(major, 5);
  EXPECT_EQ(minor, 1);
}

TEST(ConsoleServices, OnlyTheWholeQuitWordsShutDown) {
  TestWorld w;
  int shutdowns = 0;
  w.tk.shutDown = [&] { ++shutdowns; };
  for (const char* word : {"QUIT", "END", "FIN"}) console::CheckQuitWord(w.tk, word);
  EXPECT_EQ(shutdowns, 3);
  for (const char* word : {"FINISH", "QUITE", "ENDS", "", "G4ABC"}) console::CheckQuitWord(w.tk, word);
  EXPECT_EQ(shutdowns, 3);
}

}  // namespace
