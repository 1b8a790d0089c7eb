// HELP: the text file HELP.TXT from the working directory in the narrow
// window on the right half of the screen, 22 lines a page, paged with Page Up
// and Page Down. WaitAnyKey, its closing step, is shared with the band-count
// lists.
#pragma once

#include <string>

namespace logger {

struct LoggerState;

inline constexpr const char* kHelpFileName = "HELP.TXT";
inline constexpr int kHelpPageLines = 22;
inline constexpr int kHelpLineWidth = 31;

enum HelpPagingKey : int { kPagingNone = 0, kPagingLeave = 1, kPagingPrevious = 2, kPagingNext = 3 };

struct HelpViewerState {
  int pageNumber = 1;
  int lastRow = 2;           // the row of the last line shown
  std::string keptLine;      // read but not yet shown: the next page's first line
  bool endOfFile = false;
  int pagingKeyCode = kPagingNone;  // the paging key last used; WaitAnyKey clears it
  bool fileMissing = false;
};

// Returns to the caller, which redraws the logging screen.
void ShowHelpFile(LoggerState& st);

// Unless a paging key was just used, asks for any key; then blanks the window
// last drawn and redraws the province and rate windows.
void WaitAnyKey(LoggerState& st);

}  // namespace logger
