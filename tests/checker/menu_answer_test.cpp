/*
 * Typed menu answers are put through DecideMenuAnswer, and the action, the option number and the
 * extra flag of the returned choice are compared as one value.
 */
#include "checker/menu_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace checker {
namespace {

TEST(MenuAnswer, Table) {
  struct Case {
    std::string answer;
    MenuChoice choice;
  };
  using A = MenuAction;
  // Numbers are read by value, so "01" is option 1, yet 10 quits and 99 is an option while 11 and
  // 98 are refused. CAB needs all three letters; SH matches with a further letter behind it.
  const std::vector<Case> cases = {
      {"1", {A::Option, 1, false}},     {"9", {A::Option, 9, false}},      {"01", {A::Option, 1, false}},
      {"CAB", {A::Option, 1, true}},    {"CA", {A::Refuse, 0, false}},     {"END", {A::Quit, 0, false}},
      {"QUIT", {A::Quit, 0, false}},    {"FIN", {A::Quit, 0, false}},      {"0", {A::Quit, 0, false}},
      {"10", {A::Quit, 0, false}},      {"99", {A::Option, 99, false}},    {"11", {A::Refuse, 0, false}},
      {"98", {A::Refuse, 0, false}},    {"SH", {A::ToggleKeyTest, 0, false}},
      {"SHX", {A::ToggleKeyTest, 0, false}},                               {"W", {A::Refuse, 0, false}},
      {"S", {A::Refuse, 0, false}},     {"E", {A::Refuse, 0, false}},      {"/", {A::Refuse, 0, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideMenuAnswer(c.answer), c.choice) << c.answer;
}

}  // namespace
}  // namespace checker
