/*
 * Maps a menu answer to a choice by testing the words first and then a leading digit, with the
 * rest falling through to Refuse.
 */
#include "checker/menu_answer.h"

#include "checker/checker_text.h"

namespace checker {

namespace {
constexpr int kLastOption = 10;
constexpr int kCountryFileOption = 99;
}  // namespace

MenuChoice DecideMenuAnswer(std::string_view answer) {
  if (answer.substr(0, 2) == "SH") return {MenuAction::ToggleKeyTest, 0, false};
  if (answer == "CAB") return {MenuAction::Option, 1, true};
  if (answer == "END" || answer == "QUIT" || answer == "FIN") return {MenuAction::Quit, 0, false};
  std::string_view digits = TrimLeft(answer);
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return {};
  int n = NumericValue(answer);
  if (n == 0 || n == kLastOption) return {MenuAction::Quit, 0, false};
  // 10 has already left as Quit, so the range ends at 9; 42, for example, is refused.
  if (n == kCountryFileOption || (n >= 1 && n < kLastOption)) return {MenuAction::Option, n, false};
  return {};
}

}  // namespace checker
