// Skeds and reminders: the entry on the entry line (MEMO, M, SKED, F7), the
// memo file it appends to, and the skeds window (F8) in the summary window's
// place, starting from the next sked due.
#include <algorithm>
#include <string>

#include "console/box.h"
#include "console/console_services.h"
#include "console/field/field_input.h"
#include "contest/utc_time.h"
#include "logger/beep.h"
#include "logger/commands/sked_commands.h"
#include "logger/entry/exchange_checks.h"
#include "logger/entry/logging_screen.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "logger/windows/sked_list.h"
#include "platform/files.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr int kEntryRow = 23;
constexpr int kCancelAction = 13;  // the Minus key
constexpr int kWindowLines = 7;

std::string TwoDigits(int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); }

std::string PaddedWithDots(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), '.');
  return text;
}

void ClearEntryLines(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const int col = CurrentEntryColumns(st).call;
  tk.pause(10);
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(kEntryRow, col, std::string(34, ' '));
  tk.printAt(kEntryRow + 1, 1, std::string(80, ' '));
  tk.printAt(kEntryRow + 1, col, std::string(35, ' '));
  tk.fieldArgs.inputText.clear();
  // The callsign field was blanked with the rest: it is drawn again even
  // when its text was empty before and so has not changed.
  tk.fieldInput.forceFieldRedraw = 1;
  console::ResetMessageLine(tk);
}

console::FieldResult ReadSkedField(LoggerState& st, const std::string& text, const char* mode, int maxLen, int col,
                                   int cursor) {
  console::Toolkit& tk = st.tk;
  console::FieldRequest r;
  r.text = text;
  r.mode = mode;
  r.minLen = 0;
  r.maxLen = maxLen;
  r.row = kEntryRow;
  r.col = col;
  r.cursor = cursor;
  r.qsoNumber = st.nextQsoNumber;
  r.foreColour = tk.logColour;
  r.backColour = tk.window.windowColour;
  // Up and Down do not leave these fields.
  tk.fieldInput.noArrowExit = 1;
  return console::RunField(tk, r);
}

// Appends one line to the memo file; a failed write is reported.
bool AppendMemoLine(LoggerState& st, const std::string& line) {
  if (st.contest.memoFileName.empty()) return false;
  const bool ok = platform::AppendDurable(st.workDir + "/" + st.contest.memoFileName, line + "\r\n") ==
                  platform::FileResult::kOk;
  if (!ok) {
    Beep(st.tk);
    console::ShowMessage(st.tk, " Cannot write " + st.contest.memoFileName + " - check the disk ");
    st.tk.pause(2000);
  }
  return ok;
}

}  // namespace

void EnterSked(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const int col = CurrentEntryColumns(st).call;
  tk.pause(50);
  console::ShowMessage(st.tk, " Sked or Reminder.     Press Minus to cancel.");
  tk.color(tk.logColour, tk.deskColour);
  tk.printAt(kEntryRow + 1, col, "Time  Callsign + other information");

  std::string time;
  // The last call typed starts the note; a command word (MEMO, M) is none.
  std::string note = IsCallComplete(tk.lastCall) ? tk.lastCall + static_cast<char>(250) : "";
  if (note.size() > kSkedNoteWidth) note.resize(kSkedNoteWidth);
  tk.color(tk.logColour, tk.window.windowColour);
  tk.printAt(kEntryRow, col, PaddedWithDots(time, 4));
  tk.color(tk.qsoEntryColour, tk.deskColour);
  tk.print("  ");
  tk.color(tk.logColour, tk.window.windowColour);
  tk.print(PaddedWithDots(note, kSkedNoteWidth));

  bool inTime = true;
  int cursor = 0;
  for (;;) {
    if (inTime) {
      const console::FieldResult r = ReadSkedField(st, time, "I", 4, col, cursor);
      cursor = 0;
      if (r.keyerAction == kCancelAction) {
        st.skedEntry.cancelled = true;
        ClearEntryLines(st);
        return;
      }
      if (r.keyerAction != 0 || r.exitCode == console::FIELD_EXIT_NONE) continue;
      const SkedTimeCheck check = CompleteSkedTime(r.text);
      time = check.time;
      tk.color(tk.logColour, tk.window.windowColour);
      tk.printAt(kEntryRow, col, PaddedWithDots(time, 4));
      if (!check.message.empty()) {
        Beep(tk);
        console::ShowMessage(st.tk, check.message + std::string(30, ' '));
        cursor = check.cursor;
        continue;
      }
      inTime = false;
      continue;
    }
    const console::FieldResult r = ReadSkedField(st, note, "U", static_cast<int>(kSkedNoteWidth), col + 6, 0);
    if (r.keyerAction == kCancelAction) {
      st.skedEntry.cancelled = true;
      ClearEntryLines(st);
      return;
    }
    if (r.keyerAction != 0 || r.exitCode == console::FIELD_EXIT_NONE) continue;
    if (r.exitCode == console::FIELD_EXIT_TAB) {
      note = r.text;
      inTime = true;
      continue;
    }
    note = r.text.substr(0, kSkedNoteWidth);
    break;
  }
  if (note.empty()) {
    ClearEntryLines(st);
    return;
  }
  const platform::DateTime now = ReadUtcDateTime(tk.clock).utc;
  const std::string stamp = TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + " ";
  if (!AppendMemoLine(st, stamp + (time.empty() ? std::string(4, ' ') : time) + note)) {
    ClearEntryLines(st);
    return;
  }
  if (!time.empty() && AddSked(st.skedList, time + note)) {
    Beep(tk);
    console::ShowMessage(st.tk, " 100 skeds kept - the last one was replaced");
    tk.pause(2000);
  }
  ClearEntryLines(st);
}

void ShowSkedWindow(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  if (st.skedEntry.cancelled) {
    st.skedEntry.cancelled = false;
    return;
  }
  console::BeginScreenUpdate(tk);
  console::DrawWindowFrame(tk, {" Skeds and Reminders ", 1, 1, 10, 44, 7});
  const console::WindowDescriptor& w = tk.window;
  const platform::DateTime local = tk.clock.localNow();
  const std::vector<std::string> lines = SkedWindowLines(st.skedList, TwoDigits(local.hour) + TwoDigits(local.minute),
                                                         kWindowLines);
  for (size_t i = 0; i < lines.size(); ++i) {
    tk.color(i == 0 ? 15 : 7, w.windowColour);
    tk.printAt(3 + static_cast<int>(i), 5, lines[i]);
  }
  console::EndScreenUpdate(tk);
}

void EnterSkedFromCallField(LoggerState& st) {
  EnterSked(st);
  ShowSkedWindow(st);
  st.tk.enteredCall.clear();
}

}  // namespace logger
