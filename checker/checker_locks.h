// The checker's locks on the contest it has open: shared while it reads,
// exclusive while its editor or its restore writes, so that a logger never
// has the file at the same time and another checker never reads a record
// half written.
#pragma once

#include <optional>
#include <string>

#include "checker/checker_state.h"

namespace checker {

// Locks NAME.ALL and NAME.AUD, under the names they have on disk, as `kind`;
// the name of the file another program has open when refused.
std::optional<std::string> LockCheckerFiles(CheckerState& state, platform::LockKind kind);

// The first line of the refusal (the file and that another program has it
// open) on the message line for 3 seconds.
void ShowFileInUse(CheckerState& state, const std::string& fileName);

// Exclusive locks before a rewrite. Refused: the file is named on the message
// line and nothing may be written.
bool TakeFilesForWriting(CheckerState& state);

// Back to a reader's shared locks once the rewrite is done. From exclusive to
// shared flock changes in one step, so no logger gets in between.
void ReturnFilesToReading(CheckerState& state);

}  // namespace checker
