// The checker's spine: its start-up, the contest-name prompt, the main menu
// and the way out.
#pragma once

#include "checker/checker_state.h"

namespace checker {

// The program: start-up, the contest name, then the menu until an option
// quits. Never returns (every end goes through console::EndProgram).
[[noreturn]] void RunChecker(CheckerState& state);

// Asks for the contest name until a contest file of that name opens, then
// loads it and rereads the station data.
void AskContestFile(CheckerState& state);

void DrawMainMenu(CheckerState& state);

// One pass of the menu: prompt, read, dispatch.
void RunMainMenu(CheckerState& state);

// The two closing screens, then the end of the program.
[[noreturn]] void QuitChecker(CheckerState& state);

// "The contest file NAME cannot be found." for 3 seconds, and the name field
// cleared for the next try.
void ReportContestFileMissing(CheckerState& state, const std::string& name);
// "NAME.ALL is open in another program." for 3 s; the name is asked again.
void ReportContestFileInUse(CheckerState& state, const std::string& fileName);

}  // namespace checker
