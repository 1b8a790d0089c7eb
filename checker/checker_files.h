// The contest's file names, built once the contest name is accepted.
#pragma once

#include <string>

#include "checker/checker_state.h"

namespace checker {

// Every name of the set: `contestName` followed by each extension. The name
// must already have passed platform::IsSafeBaseName.
CheckerFileSet BuildCheckerFileSet(const std::string& contestName);

}  // namespace checker
