#include "logger/log/backup.h"

#include "console/console_services.h"
#include "logger/startup/contest_choice.h"
#include "logger/startup/form_field.h"
#include "logger/logger_state.h"
#include "platform/environment.h"

namespace logger {

namespace {

struct BackupCopy {
  const char* fromExtension;
  const char* toExtension;
};
constexpr BackupCopy kBackupCopies[] = {{"ALL", "ALB"}, {"AUD", "AUB"}};

}  // namespace

platform::FileResult CopyContestFilesTo(const LoggerState& st, const std::string& directory) {
  for (const BackupCopy& c : kBackupCopies) {
    auto from = ContestFileSetName(st.contest.contestName, c.fromExtension);
    auto to = ContestFileSetName(st.contest.contestName, c.toExtension);
    if (!from || !to) return platform::FileResult::kIoError;
    platform::FileResult r = platform::CopyFileOwnerOnly(st.workDir + "/" + *from, directory + "/" + *to, st.tk.files());
    if (r != platform::FileResult::kOk) return r;
  }
  return platform::FileResult::kOk;
}

void BackupToDrive(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  tk.enteredCall.clear();
  console::ShowMessage(tk, "Enter backup device ID letter");
  FormField f{.text = st.session.backupLetter, .mode = "A", .minLen = 1, .maxLen = 1, .row = 25, .col = 32,
              .foreColour = 15, .backColour = tk.deskColour};
  ReadFormField(st, f);
  st.session.backupLetter = f.text;

  tk.pause(20);
  auto directory = f.text.size() == 1 ? platform::DriveLetterDirectory(f.text[0]) : std::nullopt;
  const bool ok = directory && CopyContestFilesTo(st, *directory) == platform::FileResult::kOk;
  console::ResetMessageLine(tk);
  if (ok) {
    std::string done = " Backup Completed to ";
    done.append(f.text).append(":");
    tk.print(done);
    tk.pause(1000);
  } else {
    tk.print(" Error - backup not done  ");
    tk.pause(3000);
  }
}

}  // namespace logger
