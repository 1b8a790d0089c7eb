#include "logger/startup/station_form.h"

#include <array>
#include <cctype>

#include "console/console_services.h"
#include "console/program_end.h"
#include "logger/beep.h"
#include "logger/startup/contest_choice.h"
#include "contest/contest_file.h"
#include "logger/startup/form_field.h"
#include "logger/logger_state.h"
#include "logger/startup/startup_links.h"
#include "logger/windows/logging_hooks.h"
#include "platform/files.h"
#include "logger/log/contest_file_access.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

enum Slot { kCall, kName, kAddress1, kAddress2, kAddress3, kAddress4, kAddress5, kMode, kProvince, kSlotCount };

struct StationFormField {
  std::string_view label;
  int labelCol;
  int rowOffset;  // below the frame's top
  int colOffset;  // right of the frame's left column
  std::string_view mode;
  int minLen, maxLen;
};

constexpr std::array<StationFormField, kSlotCount> kStationFormFields = {{
    {"Callsign", 5, 7, 19, "C", 3, 12},
    {"Name", 5, 9, 19, "T", 0, 32},
    {"Address   1", 5, 11, 19, "M", 0, 25},
    {"          2", 5, 12, 19, "M", 0, 25},
    {"          3", 5, 13, 19, "M", 0, 25},
    {"          4", 5, 14, 19, "M", 0, 25},
    {"          5", 5, 15, 19, "M", 0, 25},
    {"SSB or CW ", 48, 7, 58, "A", 1, 3},
    {"Province", 48, 11, 58, "A", 2, 2},
}};

constexpr int kRequiredRowOffset = 5;
constexpr int kRequiredCol = 48;
constexpr int kContinueRowOffset = 18;
constexpr int kContinueColOffset = 60;
constexpr int kAnswerColOffset = 70;

int FieldRow(const StationFormField& f) { return kStartFrameTop + f.rowOffset; }
int FieldCol(const StationFormField& f) { return kStartFrameLeft + f.colOffset; }

// The contest-name prompt and the entrant-class question leave their texts
// in rows the form does not cover (a name from the command line skips the
// prompt's own clearing): the form starts on a clean frame below the name,
// with the message lines below the frame blank.
void ClearFormArea(console::Toolkit& tk) {
  constexpr int kNameEndCol = 30;
  constexpr int kFrameLastRow = kStartFrameTop + 21;
  constexpr int kFrameInnerWidth = 78;
  tk.color(7, tk.window.windowColour);
  tk.printAt(kStartFrameTop + 5, kStartFrameLeft + kNameEndCol - 1, std::string(kFrameInnerWidth - kNameEndCol + 2, ' '));
  for (int row = kStartFrameTop + 6; row <= kFrameLastRow; ++row)
    tk.printAt(row, kStartFrameLeft + 1, std::string(kFrameInnerWidth, ' '));
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(24, 1, std::string(79, ' '));
  tk.printAt(25, 1, std::string(79, ' '));
}

bool IsQuitWord(const std::string& text) { return text == "QUIT" || text == "END" || text == "FIN"; }

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void ShowFormValue(console::Toolkit& tk, const StationFormField& f, const std::string& value) {
  tk.color(14, tk.window.windowColour);
  std::string shown = value.empty() ? std::string(static_cast<size_t>(f.maxLen), '.') : value;
  tk.printAt(FieldRow(f), FieldCol(f), shown);
}

void RedisplayField(LoggerState& st, const StationFormField& f, const std::string& value) {
  console::FieldArgs& a = st.tk.fieldArgs;
  a.inputText = value;
  a.inputRow = FieldRow(f);
  a.inputCol = FieldCol(f);
  a.inputMaxLen = f.maxLen;
  a.inputForeColour = 14;
  a.inputBackColour = st.tk.window.windowColour;
  RedisplayInputField(st);
}

}  // namespace

bool IsValidOwnCall(std::string_view call) {
  bool digit = false, letter = false;
  for (char c : call) {
    digit = digit || (c >= '0' && c <= '9');
    letter = letter || (c >= 'A' && c <= 'Z');
  }
  return call.size() >= 3 && digit && letter;
}

std::optional<std::string> StationModeFromText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  char first = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (first == 'S') return "SSB";
  if (first == 'C') return "CW";
  return std::nullopt;
}

void ReadStationRecords(LoggerState& st) {
  ContestFileState& cf = st.contest;
  for (int r = kFirstStationRecord; r <= kLastStationRecord; ++r) {
    std::string rec = UnmarkHeaderRecord(GetContestRecord(cf.contestFilePath, r).value_or(BlankRecord()));
    StationValue(cf.station, r) = Trim(get(rec, StationRecordField(r)));
  }
  st.modeText = cf.station.stationMode;
}

bool WriteStationRecords(LoggerState& st) {
  ContestFileState& cf = st.contest;
  const size_t count = static_cast<size_t>(kLastStationRecord - kFirstStationRecord + 1);
  std::string old = platform::ReadAt(cf.contestFilePath, RecordOffset(kFirstStationRecord), count * kRecordBytes)
                        .value_or("");
  // The eleven records go out in one write at their place in the file.
  std::string block;
  for (int r = kFirstStationRecord; r <= kLastStationRecord; ++r) {
    size_t at = static_cast<size_t>(r - kFirstStationRecord) * kRecordBytes;
    std::string rec = at < old.size() ? old.substr(at, kRecordTextLength) : BlankRecord();
    block += RewriteStationRecord(rec, r, StationValue(cf.station, r));
    block += kRecordLineEnd;
  }
  bool ok = platform::WriteAtDurable(cf.contestFilePath, RecordOffset(kFirstStationRecord), block, st.tk.files()) ==
            platform::FileResult::kOk;
  if (!ok) ReportContestFileWriteError(st);
  return ok;
}

void EnterStationDetails(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  ContestFileState& cf = st.contest;
  const bool homeEntrant = cf.status.contestType == ENTRANT_ON;
  const int lastSlot = homeEntrant ? kProvince : kMode;

  std::array<std::string, kSlotCount> values;
  values[kCall] = cf.station.ownCall.empty() ? ConfiguredCall(st) : cf.station.ownCall;
  values[kName] = ConfiguredName(st);
  for (int line = 1; line <= 5; ++line) values[static_cast<size_t>(kAddress1 + line - 1)] = ConfiguredAddress(st, line);
  values[kMode] = cf.station.stationMode;
  values[kProvince] = cf.station.ownProvince;

  ClearFormArea(tk);
  for (int i = 0; i <= lastSlot; ++i) {
    const StationFormField& f = kStationFormFields[static_cast<size_t>(i)];
    tk.color(15, tk.window.windowColour);
    tk.printAt(FieldRow(f), f.labelCol, f.label);
    ShowFormValue(tk, f, values[static_cast<size_t>(i)]);
  }

  bool autoAdvance = true;
  bool leftWithCtrlEnter = false;
  int slot = kCall;
  for (;;) {
    if (slot > lastSlot) {
      if (homeEntrant && (values[kMode].empty() || values[kProvince].empty())) {
        Beep(tk);
        tk.color(15, tk.window.windowColour);
        tk.printAt(kStartFrameTop + kRequiredRowOffset, kRequiredCol, "Information below is required");
        // The operator is taken to the mode field itself, not past it.
        autoAdvance = false;
        leftWithCtrlEnter = false;
        slot = kMode;
        continue;
      }
      std::string answer;
      for (;;) {
        if (leftWithCtrlEnter) {
          tk.pause(700);
          answer = "Y";
        } else {
          tk.color(15, tk.window.windowColour);
          tk.printAt(kStartFrameTop + kContinueRowOffset, kStartFrameLeft + kContinueColOffset, "Continue?");
          FormField q;
          q.text = "Y";
          q.mode = "A";
          q.minLen = 1;
          q.maxLen = 1;
          q.row = kStartFrameTop + kContinueRowOffset;
          q.col = kStartFrameLeft + kAnswerColOffset;
          q.foreColour = 14;
          q.backColour = tk.window.windowColour;
          ReadFormField(st, q);
          answer = UpperCase(q.text);
        }
        autoAdvance = false;
        leftWithCtrlEnter = false;
        if (answer == "Y" || answer == "N") break;
        console::DoubleBeep(tk);
      }
      tk.color(7, tk.window.windowColour);
      tk.printAt(kStartFrameTop + kContinueRowOffset, kStartFrameLeft + kContinueColOffset, std::string(19, ' '));
      if (answer == "N") {
        slot = kCall;
        continue;
      }
      break;
    }

    const StationFormField& f = kStationFormFields[static_cast<size_t>(slot)];
    std::string& value = values[static_cast<size_t>(slot)];
    FormField field;
    field.text = value;
    field.exitCode = 1;
    if (!(autoAdvance && !value.empty())) {
      field.mode = std::string(f.mode);
      field.minLen = f.minLen;
      field.maxLen = f.maxLen;
      field.row = FieldRow(f);
      field.col = FieldCol(f);
      field.foreColour = 14;
      field.backColour = tk.window.windowColour;
      tk.con.setCursorVisible(true, 100);
      // The call field comes back after every change of its text.
      do {
        ReadFormField(st, field);
      } while (slot == kCall && field.exitCode == 0);
      tk.con.setCursorVisible(true);
      if (IsQuitWord(field.text)) {
        console::CheckQuitWord(tk, field.text);
        console::EndProgram(tk, 0);
      }
    }
    std::string text = field.text;

    if (slot == kCall) {
      if (!IsValidOwnCall(text)) {
        Beep(tk);
        console::ResetMessageLine(tk);
        console::LocateMessageLine(tk);
        tk.print(" You must enter a valid Callsign");
        tk.pause(2000);
        console::ResetMessageLine(tk);
        autoAdvance = false;
        value = text;
        continue;
      }
      ConfiguredCall(st) = text;
    } else if (slot == kMode) {
      auto mode = StationModeFromText(text);
      if (!mode) {
        console::DoubleBeep(tk);
        autoAdvance = false;
        value = text;
        continue;
      }
      text = *mode;
      tk.color(7, tk.window.windowColour);
      tk.printAt(kStartFrameTop + kRequiredRowOffset, kRequiredCol, std::string(30, ' '));
    } else if (slot == kProvince) {
      text = UpperCase(text);
    }
    value = text;
    RedisplayField(st, f, value);

    const int exitCode = field.exitCode;
    if (exitCode == 3 || exitCode == 4) {
      // Moving back asks for that field: it is not to be taken as it stands.
      autoAdvance = false;
      slot = slot == kCall ? kCall : slot == kProvince ? kMode : slot - 1;
    } else if (exitCode == 10 && !cf.newFile) {
      leftWithCtrlEnter = true;
      slot = lastSlot + 1;
    } else {
      ++slot;
    }
  }

  ConfiguredCall(st) = values[kCall];
  ConfiguredName(st) = values[kName];
  for (int line = 1; line <= 5; ++line) ConfiguredAddress(st, line) = values[static_cast<size_t>(kAddress1 + line - 1)];
  cf.station.ownCall = values[kCall];
  cf.station.operatorName = values[kName];
  for (size_t line = 0; line < 5; ++line) cf.station.addressLines[line] = values[kAddress1 + line];
  cf.station.stationMode = values[kMode];
  if (homeEntrant) cf.station.ownProvince = values[kProvince];
  st.modeText = values[kMode];
  WriteStationRecords(st);
  tk.pause(50);
}

}  // namespace logger
