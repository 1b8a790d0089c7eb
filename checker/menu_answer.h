// What an answer at the main menu's prompt asks for.
#pragma once

#include <string_view>

namespace checker {

enum class MenuAction {
  ToggleKeyTest,  // "SH...": the key diagnostics of field input on or off
  Option,         // run `option` (1..9, or 99 for the country-file builder)
  Quit,           // "END", "QUIT", "FIN", 0 or 10
  Refuse,         // beep and ask again
};

struct MenuChoice {
  MenuAction action = MenuAction::Refuse;
  int option = 0;
  bool cabAnswer = false;  // "CAB": option 1 stops before its first item
  bool operator==(const MenuChoice&) const = default;
};

// A typo that is neither a number nor a menu word is refused rather than read
// as 0 (which would quit).
MenuChoice DecideMenuAnswer(std::string_view answer);

}  // namespace checker
