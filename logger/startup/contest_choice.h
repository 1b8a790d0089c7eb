// Choosing the contest at start-up: the name from the command line or the
// prompt, the checks on it, the whole-file line check of an existing contest
// file or the creation of a new one, and the hand-over to the station form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace logger {

struct LoggerState;

// The start screen's frame, which the start-up screens place their texts in.
inline constexpr int kStartFrameTop = 1;
inline constexpr int kStartFrameLeft = 1;

// The command line as a contest name: outer double quotes and every blank
// removed, cut to 8 characters, upper-cased.
std::string ContestNameFromCommandLine(std::string_view commandLine);

enum class ContestNameVerdict {
  kAccepted,
  kUnsafe,    // not 1-8 letters, digits, "_" or "-": it could name a path
  kReserved,  // the base name of one of the program's own files
};
ContestNameVerdict CheckContestName(std::string_view upperName);

// `contestName` + `extension` for one file of the contest's set, or nothing
// when the name may not become a file name.
std::optional<std::string> ContestFileSetName(std::string_view contestName, std::string_view extension);

// The verdict on an existing contest file: every line 54 bytes and CR LF, and
// the status and station records all present.
struct LineCheck {
  bool ok = true;
  int lineNumber = 0;  // the first faulty line, 1-based
  int length = 0;      // its length without the line end
  std::string line;    // its text
  bool missingCrLf = false;
};
LineCheck CheckContestFileLines(std::string_view bytes);

// "QMR", "QMK", "QM" or nothing: the program a refused contest type belongs to.
std::string ProgramForContestType(int contestType);

// The contest name and the file names of its set, checked; false when the
// name may not become a file name.
bool SetContestName(LoggerState& st, const std::string& upperName);

void ShowEntrantClass(LoggerState& st);
void CreateContestFile(LoggerState& st);
// On return the contest file exists and has passed its checks, its status
// record is read, the multiplier file is loaded and the station form has been
// completed and written back.
void ChooseContestFile(LoggerState& st);

}  // namespace logger
