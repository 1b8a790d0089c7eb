#include "console/code_page_command.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace {

struct CodePageCase {
  int setting;  // QM_CODEPAGE before
  const char* typed;
  int settingAfter, consoleAfter;
  const char* message;
  bool logRedrawn;
};

TEST(CodePageCommand, SetsWhatTheConsoleTakesAndKeepsTheSettingOtherwise) {
  const CodePageCase cases[] = {
      {437, "850", 850, 850, "Code Page 850 now enabled", true},
      {437, "", 437, 437, "Code Page 437 now enabled", true},  // Enter on the prefilled value
      {437, "9999", 437, 437, "Invalid - code page is unchanged - 437", false},
  };
  for (const auto& c : cases) {
    testing_support::TestWorld w;
    int redraws = 0;
    w.tk.drawLogWindow = [&] { ++redraws; };
    w.tk.settings.codePage = c.setting;
    if (*c.typed) w.screen.key(platform::CharKey(27));  // clear the prefilled value
    w.screen.type(c.typed);
    w.screen.enter();
    console::ChangeCodePage(w.tk);
    w.show();
    EXPECT_EQ(w.tk.settings.codePage, c.settingAfter) << c.typed;
    EXPECT_EQ(w.con.codePage(), c.consoleAfter) << c.typed;
    EXPECT_EQ(w.screen.rowText(25), c.message) << c.typed;
    EXPECT_EQ(redraws, c.logRedrawn ? 1 : 0) << c.typed;
    EXPECT_GE(w.clock.totalSleptMs(), 3000) << "the result stays on the message line for 3 s";
  }
}

TEST(CodePageCommand, PromptsOnTheMessageLineWithTheCurrentValue) {
  testing_support::TestWorld w;
  w.tk.settings.codePage = 850;
  EXPECT_THROW(console::ChangeCodePage(w.tk), platform::ScriptExhausted);
  EXPECT_EQ(w.screen.rowText(25), "Enter new Code Page  850.");
  // A digits-only field: a letter is refused.
  w.screen.type("A");
  EXPECT_THROW(console::ChangeCodePage(w.tk), platform::ScriptExhausted);
  EXPECT_EQ(w.tk.inputErrorCode, 6);
}

TEST(CodePageCommand, ASettingTheConsoleDoesNotShowIsReportedAndKept) {
  testing_support::TestWorld w;  // the console shows 437
  w.tk.settings.codePage = 850;
  w.screen.enter();
  console::ChangeCodePage(w.tk);
  w.show();
  EXPECT_EQ(w.tk.settings.codePage, 850);
  EXPECT_EQ(w.screen.rowText(25), "Invalid - code page is unchanged - 437");
}

}  // namespace
