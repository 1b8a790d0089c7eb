#include "logger/entry/offline_entry.h"

#include <array>

#include "console/console_services.h"
#include "console/field/field_input.h"
#include "logger/beep.h"
#include "logger/entry/logging_screen.h"
#include "logger/logger_state.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr int kEntryRow = 23;

// The words the time prompt hands on instead of a time.
constexpr std::array<std::string_view, 18> kTimePromptWords = {
    "BAND", "B",  "END", "E",   "QUIT", "Q",   "HELP", "H",   "ONLINE",
    "ON",   "ARRL", "A", "B15", "B10",  "B40", "B20",  "B160", "B80",
};

bool Digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

int Value(std::string_view twoDigits) { return (twoDigits[0] - '0') * 10 + (twoDigits[1] - '0'); }

bool InRange(std::string_view twoDigits, int low, int high) {
  if (!Digits(twoDigits)) return false;
  const int v = Value(twoDigits);
  return v >= low && v <= high;
}

bool IsSeparator(char c) { return c == '-' || c == '/'; }

const std::string kHourNeeded = " Hour Needed - HHMM ";

}  // namespace

bool IsLogDate(std::string_view t) {
  if (t.size() != 8 || !IsSeparator(t[2]) || !IsSeparator(t[5])) return false;
  return InRange(t.substr(0, 2), 1, 31) && InRange(t.substr(3, 2), 1, 12) && Digits(t.substr(6, 2));
}

OfflineTimeAnswer TakeOfflineTime(OfflineEntryState& s, const std::string& text) {
  OfflineTimeAnswer a;
  for (std::string_view w : kTimePromptWords)
    if (w == text) {
      a.kind = OfflineTimeKind::kWord;
      return a;
    }
  std::string hour, minute;
  switch (text.size()) {
    case 0:
      // Nothing typed: the time of the previous QSO again, once there is one.
      if (s.offlineHour.empty() || s.offlineMinute.empty()) return a;
      a.kind = OfflineTimeKind::kAccepted;
      return a;
    case 2:
      if (!InRange(text, 0, 59)) {
        a.beep = true;
        return a;
      }
      if (s.offlineHour.empty() || (!s.offlineMinute.empty() && s.offlineMinute > text)) {
        a.beep = true;
        a.message = kHourNeeded;
        return a;
      }
      hour = s.offlineHour;
      minute = text;
      break;
    case 4:
      hour = text.substr(0, 2);
      minute = text.substr(2, 2);
      if (!InRange(hour, 0, 23) || !InRange(minute, 0, 59)) {
        a.beep = true;
        return a;
      }
      break;
    default:
      a.beep = true;
      a.message = " Enter as MM or HHMM";
      return a;
  }
  if (!s.offlineHour.empty() && hour < s.offlineHour) {
    // The paper log went on past midnight.
    s.offlineHour = "00";
    a.kind = OfflineTimeKind::kNewDay;
    return a;
  }
  s.offlineHour = hour;
  s.offlineMinute = minute;
  a.kind = OfflineTimeKind::kAccepted;
  return a;
}

void PromptLogDate(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  OfflineEntryState& s = st.offlineEntry;
  for (;;) {
    st.logging.newDayPending = false;
    s.offlineHour.clear();
    s.offlineMinute.clear();
    tk.color(7, tk.window.windowColour);
    tk.printAt(12, 22, "Date must be 8 characters");
    tk.printAt(13, 22, "in the format shown");
    tk.color(15, tk.window.windowColour);
    tk.printAt(15, 22, "Date for Log (DD-MM-YY) ");
    console::FieldRequest r;
    r.mode = "V";
    r.minLen = 8;
    r.maxLen = 8;
    r.row = 15;
    r.col = 46;
    r.cursor = 1;
    r.foreColour = 15;
    r.backColour = tk.window.windowColour;
    const console::FieldResult got = console::RunField(tk, r);
    if (got.exitCode != console::FIELD_EXIT_ENTER) continue;
    if (IsLogDate(got.text)) {
      s.offlineLogDate = got.text;
      s.logDatePromptPending = false;
      return;
    }
    Beep(tk);
  }
}

bool PromptOfflineTime(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  OfflineEntryState& s = st.offlineEntry;
  console::FieldArgs& f = tk.fieldArgs;
  tk.esmOn = 0;
  tk.enteredCall.clear();
  for (;;) {
    EntryColours(st);
    tk.printAt(kEntryRow, 6, " ...." + std::string(40, ' '));
    console::FieldRequest r;
    r.mode = "N";
    r.minLen = 0;
    r.maxLen = 4;
    r.row = kEntryRow;
    r.col = 7;
    r.cursor = 1;
    r.foreColour = tk.qsoEntryColour;
    r.backColour = tk.deskColour;
    const console::FieldResult got = console::RunField(tk, r);
    if (got.exitCode == console::FIELD_EXIT_NONE) continue;
    const std::string typed = got.text;
    // The callsign field starts empty, or with the word.
    f.inputText.clear();
    const OfflineTimeAnswer a = TakeOfflineTime(s, typed);
    switch (a.kind) {
      case OfflineTimeKind::kWord:
        tk.enteredCall = typed;
        s.wordPending = true;
        return true;
      case OfflineTimeKind::kNewDay:
        st.logging.newDayPending = true;
        return false;
      case OfflineTimeKind::kAccepted:
        EntryColours(st);
        tk.printAt(kEntryRow, 6, s.offlineHour + ":" + s.offlineMinute);
        return true;
      case OfflineTimeKind::kAgain:
        if (a.beep) Beep(tk);
        if (!a.message.empty()) {
          console::ShowMessage(tk, a.message);
        }
        break;
    }
  }
}

}  // namespace logger
