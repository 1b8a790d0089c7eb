#include "checker/checker_locks.h"

#include "checker/checker_screen.h"
#include "contest/contest_lock.h"
#include "platform/files.h"

namespace checker {

std::optional<std::string> LockCheckerFiles(CheckerState& state, platform::LockKind kind) {
  return contest::LockContestFiles(state.locks, state.workDir,
                                   platform::ResolveFileName(state.workDir, state.files.all),
                                   platform::ResolveFileName(state.workDir, state.files.aud), kind);
}

void ShowFileInUse(CheckerState& state, const std::string& fileName) {
  ClearMessageLine(state);
  // The first line fits the message line.
  state.tk.print(contest::FileInUseLines(fileName).first);
  state.tk.pause(3000);
  ClearMessageLine(state);
}

bool TakeFilesForWriting(CheckerState& state) {
  std::optional<std::string> refused = LockCheckerFiles(state, platform::LockKind::kExclusive);
  if (!refused) return true;
  Beep(state);
  ShowFileInUse(state, *refused);
  return false;
}

void ReturnFilesToReading(CheckerState& state) {
  // Cannot be refused: nobody else holds a lock beside an exclusive one.
  static_cast<void>(LockCheckerFiles(state, platform::LockKind::kShared));
}

}  // namespace checker
