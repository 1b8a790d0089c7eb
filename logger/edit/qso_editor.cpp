// The QSO editor on the log window's row: every field of one logged QSO,
// Tab and Shift+Tab between them, Up and Down to the QSOs around it, PgUp and
// PgDn six QSOs at a time, F1, F2 and F3 to move it to another band, Enter to
// confirm. The fields are checked as at entry; a confirmed change goes
// through the re-scoring and the rewrite of qso_edit.h.
#include <algorithm>
#include <string>

#include "console/basic_text.h"
#include "console/console_services.h"
#include "console/field/field_indicators.h"
#include "console/field/field_input.h"
#include "contest/audit_trail.h"
#include "contest/contest_file.h"
#include "logger/beep.h"
#include "logger/edit/qso_edit.h"
#include "logger/entry/exchange_checks.h"
#include "logger/entry/logging_screen.h"
#include "logger/log/audit_writer.h"
#include "logger/log/contest_file_access.h"
#include "logger/log/qso_points.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "refdata/province_lookup.h"
#include "logger/shared_names.h"
#include "refdata/text_trim.h"

namespace logger {

namespace {

constexpr int kEntryRow = 23;
constexpr int kPageStep = 6;
using console::kKeyPgDn;
using console::kKeyPgUp;
constexpr int kScrollUp = 67;
constexpr int kScrollDown = 66;
constexpr int kScrollKeep = 55;

// How an edit of one QSO ended.
enum class EditEnd {
  kApplied,     // confirmed (changed or not)
  kLeft,        // no change to write: a keyer wipe, PgDn past the log, a failed write
  kBandChanged, // the band change wrote its own audit line
  kReopen,      // open again on currentQsoIndex (PgUp, PgDn, a band change)
};

struct FieldPlace {
  int col;
  int colBothReports;
};
constexpr FieldPlace kFieldPlaces[kEditFields] = {{18, 18}, {31, 31}, {31, 35}, {35, 39}, {40, 44}};

// The QSO being edited: the record as it stood and the edited values.
struct EditSession {
  int qso = 0;
  std::string record;
  bool ssb = false;
  QsoEditValues values;
  bool callValid = true, sentValid = true, receivedValid = true, serialValid = true, provinceValid = true;
  bool allValid() const { return callValid && sentValid && receivedValid && serialValid && provinceValid; }
};

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

int FieldColumn(const LoggerState& st, int field) {
  const FieldPlace& p = kFieldPlaces[field];
  return RstsAsked(st) ? p.colBothReports : p.col;
}

// A home station's country has a primary prefix from "ON" to "OT".
bool IsHomeCall(LoggerState& st, const std::string& call) {
  RescoreTables t = RescoreTablesOf(st);
  const int country = CountryOfEditedCall(t, call);
  if (country == 0) return false;
  return IsHomeStationPrefix(SplitCountryEntry(st.countryTable.entry(country)).prefix);
}

bool CallValid(std::string_view call) {
  if (call.size() < 3 || call.find(' ') != std::string_view::npos) return false;
  if (call.find_first_of("?*") != std::string_view::npos) return true;
  const bool digit = call.find_first_of("0123456789") != std::string_view::npos;
  const bool letter = std::any_of(call.begin(), call.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  return digit && letter;
}

std::string SerialStartText(std::string_view serial) {
  std::string t = Trim(serial);
  if (!t.empty() && IsAllDigits(t)) return std::to_string(std::stol(t));
  return t;
}

EditSession OpenSession(LoggerState& st, int n) {
  EditSession s;
  s.qso = n;
  s.record = st.logTables.qsoTable[static_cast<size_t>(n)];
  s.ssb = get(s.record, qso::kModeDigit) == "1";
  QsoEditValues& v = s.values;
  v.qsoNumber = n;
  v.call = Trim(get(s.record, qso::kCallsign));
  v.rstSent = Trim(get(s.record, qso::kRstSent));
  v.rstReceived = Trim(get(s.record, qso::kRstReceived));
  v.serial = std::string(get(s.record, qso::kSerialReceived));
  v.exchange = Trim(get(s.record, qso::kExchangeReceived));
  std::string_view code = get(s.record, qso::kProvinceCode);
  v.province = code.empty() || code[0] == ' ' ? 0 : static_cast<unsigned char>(code[0]) - 40;
  v.homeStation = IsHomeCall(st, v.call);
  return s;
}

console::FieldResult ReadField(LoggerState& st, int field, std::string text, const char* mode, int minLen, int maxLen,
                               int cursor) {
  console::Toolkit& tk = st.tk;
  console::FieldRequest r;
  r.text = std::move(text);
  r.mode = mode;
  r.minLen = minLen;
  r.maxLen = maxLen;
  r.row = st.logging.logEditRow;
  r.col = FieldColumn(st, field);
  r.cursor = cursor;
  r.qsoNumber = st.nextQsoNumber;
  r.foreColour = tk.logColour;
  r.backColour = tk.deskColour;
  return console::RunField(tk, r);
}

int NextField(const LoggerState& st, int field, int exitCode) {
  const int dir = exitCode == console::FIELD_EXIT_BACKTAB ? -1 : 1;
  int next = (field + dir + kEditFields) % kEditFields;
  if (next == kEditRstSent && !RstsAsked(st)) next = (next + dir + kEditFields) % kEditFields;
  return next;
}

// A home station without an exchange cannot be confirmed.
void CheckExchangeNeeded(EditSession& s) {
  if (s.values.homeStation && s.values.exchange.empty()) s.provinceValid = false;
}

// The call field's own checks; false asks the field again.
bool TakeCall(LoggerState& st, EditSession& s, const std::string& typed) {
  console::Toolkit& tk = st.tk;
  if (tk.inputErrorCode == console::kFieldErrorNoLetter) {
    console::ShowMessage(st.tk, "Editing - CALL needs a letter.    ");
    Beep(tk);
    return false;
  }
  const std::string call = WithoutBlanks(Trim(typed));
  tk.color(tk.logColour, tk.deskColour);
  tk.printAt(st.logging.logEditRow, FieldColumn(st, kEditCall), std::string(12, ' '));
  tk.printAt(st.logging.logEditRow, FieldColumn(st, kEditCall), call);
  if (call == "QUIT" || call == "END") return false;
  s.values.call = call;
  s.callValid = CallValid(call);
  if (s.callValid) s.values.homeStation = IsHomeCall(st, call);
  return true;
}

bool TakeReport(LoggerState& st, EditSession& s, int field, const std::string& typed) {
  std::string text = typed;
  if (text.size() == 2) text += ' ';
  const bool valid = CheckRst(text, s.ssb);
  if (field == kEditRstSent) {
    s.sentValid = valid;
    s.values.rstSent = Trim(text);
  } else {
    s.receivedValid = valid;
    s.values.rstReceived = Trim(text);
  }
  if (!valid) {
    Beep(st.tk);
    console::ShowMessage(st.tk, "RST invalid          ");
    return false;
  }
  return true;
}

bool TakeSerial(EditSession& s, const std::string& typed) {
  const std::string text = Trim(typed);
  if (text.empty()) {
    s.serialValid = false;
    return true;
  }
  // Passing through the field leaves the serial as the record holds it.
  const std::string original(get(s.record, qso::kSerialReceived));
  if (text == SerialStartText(original)) {
    s.values.serial = original;
    s.serialValid = true;
    return true;
  }
  std::string serial = text;
  if (IsAllDigits(text)) serial.insert(0, kSerialWidth > text.size() ? kSerialWidth - text.size() : 0, '0');
  else serial.resize(std::max(serial.size(), kSerialWidth), ' ');
  s.values.serial = serial.substr(0, kSerialWidth);
  s.serialValid = true;
  return true;
}

// The province of a home station is looked up; any other station's
// exchange is taken as typed.
bool TakeProvince(LoggerState& st, EditSession& s, const std::string& typed) {
  console::Toolkit& tk = st.tk;
  const std::string text = Upper(Trim(typed));
  s.values.exchange = text;
  s.provinceValid = false;
  if (!s.values.homeStation) {
    s.values.province = 0;
    s.provinceValid = true;
    return true;
  }
  if (text.empty()) return true;
  std::string name, code;
  int found = 0;
  LookupProvince(st.provinceTable, 1, text, name, code, found);
  const bool ok = found == kProvinceFound && !code.empty();
  tk.color(tk.logColour, tk.deskColour);
  tk.printAt(25, FieldColumn(st, kEditProvince), ok ? name + std::string(12, ' ') : "Province not valid            ");
  if (ok) s.values.province = static_cast<unsigned char>(code[0]) - 40;
  s.provinceValid = ok;
  return true;
}

void ShowEditMessage(LoggerState& st, int n) {
  console::Toolkit& tk = st.tk;
  console::ResetMessageLine(tk);
  tk.color(tk.logColour, tk.deskColour);
  tk.print("Editing QSO " + std::to_string(n) + "   ");
}

// One QSO in the editor until it is confirmed, left or reopened elsewhere.
EditEnd EditOneQso(LoggerState& st, int& step, int& auditAction) {
  console::Toolkit& tk = st.tk;
  console::FieldArgs& f = tk.fieldArgs;
  console::FieldInputState& fi = tk.fieldInput;
  QsoEditState& es = st.qsoEdit;
  int& n = fi.currentQsoIndex;

  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(kEntryRow, CurrentEntryColumns(st).call, std::string(12, ' '));
  fi.setDupeMode = 1;
  if (!es.provinceCorrection) {
    ShowEditMessage(st, n);
    f.inputKeyCode = es.lastMove < 0 ? kScrollUp : es.lastMove > 0 ? kScrollDown : 0;
    DrawLogWindow(st);
  } else {
    st.logging.logEditRow = kEntryRow;
  }
  EditSession s = OpenSession(st, n);
  tk.lastCall = s.values.call;

  int field = kEditCall;
  for (int i = 0; i < kEditFields; ++i)
    if (es.resume[static_cast<size_t>(i)]) {
      es.resume[static_cast<size_t>(i)] = false;
      field = i;
      break;
    }
  bool correction = es.provinceCorrection;
  if (correction) field = kEditProvince;

  for (;;) {
    std::string typed;
    int exitCode = console::FIELD_EXIT_ENTER;
    int keyCode = 0;
    if (correction && field == kEditProvince) {
      correction = false;
      typed = es.correctionText;
    } else {
      const int reportLen = s.ssb ? 2 : 3;
      console::FieldResult r;
      switch (field) {
        case kEditCall: r = ReadField(st, field, s.values.call, "C", 3, 12, tk.settings.insertMode != 0 ? 1 : 0); break;
        case kEditRstSent:
          r = ReadField(st, field, s.values.rstSent, "N", reportLen, reportLen, s.values.rstSent.empty() ? 1 : 2);
          break;
        case kEditRstReceived:
          r = ReadField(st, field, s.values.rstReceived, "N", reportLen, reportLen,
                        s.values.rstReceived.empty() ? 1 : 2);
          break;
        case kEditSerial: r = ReadField(st, field, SerialStartText(s.values.serial), "N", 0, 4, 1); break;
        default:
          r = ReadField(st, field, s.values.exchange, "A", 0, std::max(st.provinceTable.provinceCodeLength, 1), 1);
          break;
      }
      typed = r.text;
      exitCode = r.exitCode;
      keyCode = r.keyCode;

      if (r.keyerAction != 0) {
        f.inputKeyCode = r.keyCode;
        RunKeyerAction(st);
        if (f.inputKeyCode > 999) return EditEnd::kLeft;
        continue;
      }
      // F1, F2, F3: the band change request, then the same QSO again.
      if (fi.setDupeMode >= 2 && fi.setDupeMode <= 4) {
        const int request = fi.setDupeMode;
        fi.setDupeMode = 1;
        RescoreResult rescored;
        ChangeQsoBand(st, n, request, rescored);
        return rescored.changed ? EditEnd::kBandChanged : EditEnd::kReopen;
      }
      if (field == kEditCall && (keyCode == kKeyPgUp || keyCode == kKeyPgDn)) {
        if (keyCode == kKeyPgUp) {
          n = std::max(1, n - kPageStep);
          return EditEnd::kReopen;
        }
        n += kPageStep;
        return n > st.logTables.totalQsos ? EditEnd::kLeft : EditEnd::kReopen;
      }
      if (exitCode == console::FIELD_EXIT_NONE) {
        if (field == kEditCall) s.values.call = WithoutBlanks(typed);
        continue;
      }
    }

    bool taken = true;
    switch (field) {
      case kEditCall: taken = TakeCall(st, s, typed); break;
      case kEditRstSent:
      case kEditRstReceived: taken = TakeReport(st, s, field, typed); break;
      case kEditSerial: taken = TakeSerial(s, typed); break;
      default: taken = TakeProvince(st, s, typed); break;
    }
    if (!taken) continue;

    const bool moving = fi.editStep != 0;
    if (exitCode == console::FIELD_EXIT_ENTER) {
      if (field != kEditProvince) CheckExchangeNeeded(s);
      if (field == kEditSerial && !s.serialValid) {
        Beep(tk);
        continue;
      }
      if (field == kEditProvince && s.values.homeStation && !s.provinceValid) {
        console::DoubleBeep(tk);
        continue;
      }
      if (s.allValid()) {
        if (moving) {
          step = fi.editStep;
          if (field != kEditCall) es.resume[static_cast<size_t>(field)] = true;
        }
        RescoreResult r;
        if (!ApplyQsoEdit(st, s.values, r)) return EditEnd::kLeft;
        auditAction = r.auditAction;
        return r.changed ? EditEnd::kApplied : EditEnd::kLeft;
      }
      field = NextField(st, field, console::FIELD_EXIT_TAB);
      continue;
    }
    field = NextField(st, field, exitCode);
  }
}

}  // namespace

void EditQso(LoggerState& st, int qsoNumber, int& step) {
  console::Toolkit& tk = st.tk;
  console::FieldInputState& fi = tk.fieldInput;
  QsoEditState& es = st.qsoEdit;
  step = 0;
  if (st.session.editsLocked || qsoNumber < 1 || qsoNumber > st.logTables.totalQsos) return;
  fi.currentQsoIndex = qsoNumber;
  // The scoring steps the entry shares with the editor see a logged QSO open.
  struct EditingMark {
    bool& flag;
    ~EditingMark() { flag = false; }
  } editing{st.logging.editingQso = true};

  EditEnd end = EditEnd::kReopen;
  int auditAction = kAuditLogged;
  while (end == EditEnd::kReopen || end == EditEnd::kBandChanged) {
    step = 0;
    end = EditOneQso(st, step, auditAction);
    if (end == EditEnd::kBandChanged) {
      // Shown where it now stands before the editor opens on it again.
      tk.fieldArgs.inputKeyCode = kScrollKeep;
      DrawLogWindow(st);
      DrawProvinceWindow(st);
      DrawSummaryWindow(st);
    }
    es.provinceCorrection = false;
  }
  es.lastMove = step;

  if (st.contest.recordPassOpen) {
    EndContestRecordPass(st);
    tk.pause(30);
  }
  if (end == EditEnd::kApplied) {
    // A change of reports or serial only is audited as a logged QSO is.
    std::string note;
    WriteAuditRecord(st, auditAction, st.logTables.qsoTable[static_cast<size_t>(fi.currentQsoIndex)], note,
                     tk.settings.auditText);
  }
  if (step == 0) tk.fieldArgs.inputKeyCode = kScrollKeep;
}

}  // namespace logger
