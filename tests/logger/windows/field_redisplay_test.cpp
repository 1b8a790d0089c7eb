#include <gtest/gtest.h>

#include <string>

#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/terminal/test_console.h"
#include "platform/sound/tones.h"

namespace {

struct StatusRowWorld {
  StatusRowWorld() : con(screen, 25, 80), tones(clock), st(con, clock, tones) { st.tk.logColour = 11; }
  std::string text(int row, int col, int length) {
    con.present();
    return screen.text(row, col, length);
  }
  int fg(int row, int col) {
    con.present();
    return screen.attr(row, col) & 15;
  }

  platform::VirtualClock clock;
  platform::TestConsoleBackend screen;
  platform::Console con;
  platform::RecordingTones tones;
  logger::LoggerState st;
};

TEST(InsOvrIndicator, ShowsTheModeTheNextKeyWillEditIn) {
  struct Case {
    int insertMode, autoInsert, autoInsertActive, setDupeMode;
    const char* text;
    int colours[3];  // foreground of each letter
  };
  const Case cases[] = {
      {0, 0, 0, 0, "OVR", {7, 7, 7}},
      {1, 0, 0, 0, "INS", {7, 7, 7}},
      {0, 1, 0, 0, "OVR", {7, 11, 7}},  // automatic insert is armed: the V in the log colour
      {0, 1, 0, 1, "OVR", {7, 7, 7}},   // not while a QSO is edited
      {1, 1, 1, 0, "INS", {11, 11, 11}},  // an automatic insert is under way
  };
  for (const Case& c : cases) {
    StatusRowWorld w;
    w.st.tk.settings.insertMode = c.insertMode;
    w.st.tk.settings.autoInsert = c.autoInsert;
    w.st.tk.fieldInput.autoInsertActive = c.autoInsertActive;
    w.st.tk.fieldInput.setDupeMode = c.setDupeMode;
    w.con.setCursor(22, 20);
    logger::DrawInsOvrIndicator(w.st);
    EXPECT_EQ(w.text(24, 18, 3), c.text);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.fg(24, 18 + i), c.colours[i]) << c.text << " letter " << i;
    // The cursor stays where the field left it.
    EXPECT_EQ(w.con.cursorRow(), 22);
    EXPECT_EQ(w.con.cursorCol(), 20);
  }
}

TEST(RedisplayInputField, BlanksTheRestOfTheFieldAndCutsALongText) {
  StatusRowWorld w;
  console::FieldArgs& f = w.st.tk.fieldArgs;
  f.inputRow = 5;
  f.inputCol = 10;
  f.inputMaxLen = 6;
  w.con.setCursor(4, 9);
  w.con.write("..........");
  f.inputText = "ON4";
  logger::RedisplayInputField(w.st);
  EXPECT_EQ(w.text(5, 10, 8), "ON4   ..");
  f.inputText = "ON4ABCDEF";
  logger::RedisplayInputField(w.st);
  EXPECT_EQ(w.text(5, 10, 8), "ON4ABC..");
}

}  // namespace
