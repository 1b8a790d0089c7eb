// The checker's program state: one object, owned by main and handed by
// reference to every routine that needs it. Each concern keeps its own part as
// a member here.
#pragma once

#include <array>
#include <string>

#include "checker/cabrillo/cabrillo_answers.h"
#include "checker/loader/loaded_log.h"
#include "console/toolkit.h"
#include "contest/contest_lock.h"

namespace checker {

inline constexpr const char* kCheckerVersion = " V14.22";

// The contest's file names: the contest name followed by each extension.
struct CheckerFileSet {
  std::string contestName;
  std::string all, vhf, dmp, mmo, adi, aud, csv, qtc, opr, log, dup, old, sum, rte, mul, cov, prt;
};

// The station data offered as Cabrillo defaults (QM.INI), empty until set.
struct StationData {
  std::string name;
  std::array<std::string, 5> address;
  std::string email;
  std::string club;
};

// The menu's own marks.
struct MenuState {
  bool cabAnswerMark = false;  // "CAB": the Cabrillo option stops before its first item
};

struct CheckerState {
  CheckerState(platform::Console& console, platform::Clock& clock, platform::Tones& tones) : tk(console, clock, tones) {
    tk.program = console::Program::kChecker;
  }

  console::Toolkit tk;
  std::string workDir = ".";  // every file of the program lives here

  std::string checkerVersion = kCheckerVersion;
  CheckerFileSet files;
  StationData station;
  LoadedLog log;
  CheckerCountryTables countries;  // loaded once per run, kept across reloads
  MenuState menu;
  CabrilloAnswers cabrillo;  // the Cabrillo dialogue's answers, kept for the whole run
  bool restoreDone = false;  // the restore from the audit trail runs once per run
  // Shared while the checker reads the contest; the editor and the restore
  // change them to exclusive while they rewrite it (LockContestFiles).
  contest::ContestFileLocks locks;
};

}  // namespace checker
