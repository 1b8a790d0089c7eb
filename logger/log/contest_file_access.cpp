#include "logger/log/contest_file_access.h"

#include "console/console_services.h"
#include "console/program_end.h"
#include "logger/beep.h"
#include "logger/logger_state.h"
#include "contest/utc_time.h"
#include "logger/shared_names.h"

namespace logger {


void ReportContestFileWriteError(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  console::ResetMessageLine(tk);
  tk.color(15, 4);
  tk.printAt(25, 2, " Cannot write " + st.contest.contestFileName + " - check the disk ");
  tk.color(tk.logColour, tk.deskColour);
  Beep(tk);
  // Nothing was counted and the file is as it was; the operator must see why
  // before the next redraw takes the message line.
  console::WaitForKey(tk);
}


void ReadLogStatusRecord(LoggerState& st) {
  if (auto rec = GetContestRecord(st.contest.contestFilePath, kStatusRecordNumber)) {
    st.contest.status = ParseLogStatusRecord(*rec);
  }
  st.tk.pause(5);
}


bool WriteLogStatusRecord(LoggerState& st) {
  ContestFileState& cf = st.contest;
  st.tk.pause(5);
  int32_t stamp = ReadUtcDateTime(st.tk.clock).seconds;
  cf.status.saveStamp = stamp;
  cf.lastSaveStamp = stamp;
  cf.status.reservedZero = 0;
  cf.status.savedQsoCount = st.nextQsoNumber - 1;
  bool ok = PutContestRecord(cf.contestFilePath, kStatusRecordNumber, FormatLogStatusRecord(cf.status),
                             st.tk.files()) == platform::FileResult::kOk;
  if (!ok) ReportContestFileWriteError(st);
  return ok;
}


bool UpdateLogStatusRecord(LoggerState& st) {
  bool ok = WriteLogStatusRecord(st);
  st.tk.pause(5);
  return ok;
}


void ReopenContestFileForRecords(LoggerState& st) {
  if (st.contest.recordPassOpen) return;
  st.tk.pause(50);
  st.contest.recordPassOpen = true;
}


void EndContestRecordPass(LoggerState& st) {
  if (!st.contest.recordPassOpen) return;
  st.contest.recordPassOpen = false;
  st.tk.pause(50);
}


bool WriteQsoRecord(LoggerState& st, int qsoNumber, std::string_view recordText) {
  console::Toolkit& tk = st.tk;
  if (qsoNumber < 1 || qsoNumber > st.nextQsoNumber - 1) {
    const std::string text = "File access error " + std::to_string(qsoNumber) + ": Please restart QM";
    tk.printAt(25, 2, text);
    tk.pause(10000);
    tk.color(tk.logColour, tk.deskColour);
    tk.con.clear(tk.con.attribute());
    tk.locate(24, 1);
    console::EndProgramWithError(tk, text, console::kAlreadyHeld);
  }
  ReopenContestFileForRecords(st);
  bool ok = PutContestRecord(st.contest.contestFilePath, QsoRecordNumber(qsoNumber), recordText, st.tk.files()) ==
            platform::FileResult::kOk;
  if (!ok) ReportContestFileWriteError(st);
  return ok;
}


bool AppendQsoRecordLine(LoggerState& st, std::string_view recordText) {
  bool ok = AppendContestRecord(st.contest.contestFilePath, recordText, st.tk.files()) == platform::FileResult::kOk;
  if (!ok) ReportContestFileWriteError(st);
  return ok;
}

}  // namespace logger
