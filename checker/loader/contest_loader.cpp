#include "checker/loader/contest_loader.h"

#include <algorithm>
#include <string_view>

#include "checker/checker_country.h"
#include "checker/checker_screen.h"
#include "checker/checker_text.h"
#include "checker/loader/contest_reader.h"
#include "checker/loader/contest_rules.h"
#include "checker/loader/header_values.h"
#include "checker/restore/restore_from_audit.h"
#include "checker/qso_accounting.h"
#include "console/basic_text.h"
#include "refdata/country_lookup.h"
#include "console/console_services.h"
#include "console/program_end.h"
#include "platform/files.h"

namespace checker {

namespace {

constexpr std::string_view kRuler = ".........1.........2.........3.........4.........5.........6....";
constexpr int kProgressEvery = 20;
constexpr int kCountRow = 5;
constexpr int kCountCol = 64;
constexpr int kSprintSerialColumn = 27;
constexpr int kLongFrequencyHighColumn = 51;

[[noreturn]] void ReportLengthError(CheckerState& state, int lineNumber, const std::string& line) {
  console::Toolkit& tk = state.tk;
  int recordLength = state.log.recordLength;
  ClearScreen(state, 15, 1);
  tk.pause(1000);
  tk.printAt(2, 24, state.files.all);
  tk.printAt(6, 2,
             "Length of Record" + console::StandaloneNumber(lineNumber) + "is" +
                 console::StandaloneNumber(static_cast<long long>(line.size())) + "characters - it should be" +
                 console::StandaloneNumber(recordLength));
  tk.color(14, 1);
  tk.printAt(9, 7, "[" + line + "]");
  tk.color(7, 1);
  tk.printAt(11, 7, "[" + std::string(kRuler) + "]");
  tk.color(15, 1);
  tk.printAt(14, 2, "Cannot continue until this is fixed - with Notepad or another text editor.");
  tk.pause(5000);
  const std::string errorText = state.files.all + ": Length of Record " + std::to_string(lineNumber) + " is " +
                                std::to_string(line.size()) + " characters - it should be " +
                                std::to_string(recordLength);
  if (lineNumber > kHeaderRecords) {
    tk.printAt(18, 2, "As a last resort, you may rebuild your .ALL file from your .AUD file.");
    tk.printAt(19, 2, "Do you want to do this now ? ");
    console::WaitForKey(tk);
    bool rebuild = tk.waitKeyCode == "Y" || tk.waitKeyCode == "y";
    ClearScreen(state, 15, 1);
    bool rebuilt = false;
    if (rebuild) {
      RestoreResult result = RestoreFromAudit(state);
      rebuilt = result == RestoreResult::Restored || result == RestoreResult::RestoredToGap;
      ClearScreen(state, 15, 1);
    }
    if (rebuilt) console::EndProgram(tk, 0);
    console::EndProgramWithError(tk, errorText, console::kAlreadyHeld);
  }
  tk.printAt(22, 2, "Press any key to exit ");
  console::WaitForKey(tk);
  ClearScreen(state, 15, 1);
  console::EndProgramWithError(tk, errorText, console::kAlreadyHeld);
}

// A contest file this checker does not take: the reason on a cleared screen
// for as long as the file's kind needs to be read, then the end.
struct FileRefusal {
  int row;
  int col;
  const char* text;
  int pauseMs;
};

constexpr FileRefusal kIotaLog{10, 10, "This is an IOTA Contest Log.  Please use QMRCHECK.", 8000};
// A tenth of a second is too short to read: standard error keeps it.
constexpr FileRefusal kForeignFile{12, 1, "This is not an QM, QMK, or QMT contest file", 100};

[[noreturn]] void RefuseFile(CheckerState& state, const FileRefusal& refusal) {
  console::Toolkit& tk = state.tk;
  ClearScreen(state, 15, tk.window.windowColour);
  tk.printAt(refusal.row, refusal.col, refusal.text);
  tk.pause(refusal.pauseMs);
  ClearScreen(state, 7, 0);
  console::EndProgramWithError(tk, state.files.all + ": " + refusal.text, console::kAlreadyHeld);
}

// The file went away between the prompt (or the editor) and the load.
[[noreturn]] void ReportUnreadableFile(CheckerState& state) {
  ClearMessageLine(state);
  const std::string text = "The contest file " + state.files.all + " cannot be read.";
  state.tk.print(text);
  state.tk.pause(3000);
  ClearScreen(state, 7, 0);
  console::EndProgramWithError(state.tk, text, console::kAlreadyHeld);
}

[[noreturn]] void ReportInvalidBand(CheckerState& state, int qsoCount) {
  console::Toolkit& tk = state.tk;
  Beep(state);
  ClearMessageLine(state);
  const std::string text = "Invalid Band No. when loading QSOs at QSO serial" + console::JoinedNumber(qsoCount);
  tk.print(text);
  tk.pause(6000);
  ClearScreen(state, 7, 0);
  console::EndProgramWithError(tk, state.files.all + ": " + text, console::kAlreadyHeld);
}

void ShowQsoCount(CheckerState& state, int qsoCount) {
  state.tk.color(14, state.tk.window.windowColour);
  WindowPrintAt(state, kCountRow, kCountCol, console::StandaloneNumber(qsoCount));
}

void ReportCallToEdit(CheckerState& state, const std::string& record, int qsoCount) {
  ClearMessageLine(state);
  state.tk.print("Edit this call - " + GetField(state.log.layout, record, QsoField::Call) + "  QSO" +
                 console::JoinedNumber(qsoCount));
  Beep(state);
  state.tk.pause(5000);
}

void CountQtcs(CheckerState& state) {
  std::optional<std::string> path = platform::MakeFileName(state.files.contestName, "QTC");
  if (!path) return;
  std::optional<std::string> bytes =
      platform::ReadWholeFile(state.workDir + "/" + platform::ResolveFileName(state.workDir, *path));
  if (bytes) CountQtcLines(*bytes, state.log.totals);
}

}  // namespace

int FindShortLine(const std::vector<std::string>& lines, int recordLength) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() < static_cast<size_t>(recordLength)) return static_cast<int>(i) + 1;
  }
  return 0;
}

void AdjustLayoutToType(LoadedLog& log) {
  int type = log.header.contestType;
  FieldSpec& high = log.layout.fields[static_cast<int>(QsoField::FrequencyHigh)];
  if (type != kTypeZqaHome && type != kTypeZqaDx) high.col = kLongFrequencyHighColumn;
  if (type == kTypeSprint) log.layout.fields[static_cast<int>(QsoField::SerialReceived)].col = kSprintSerialColumn;
}

void FindOwnStation(LoadedLog& log, const CheckerCountryTables& countries) {
  log.ownCountry = 0;
  log.ownPrefix.clear();
  log.ukStation = false;
  if (countries.prefixCount() > 0 && !log.header.stationCall.empty()) {
    log.ownCountry =
        refdata::LookupCallCountry(countries.prefixTable, log.header.stationCall, log.header.contestType).country;
    ParseCheckerCountryEntry(log, countries, log.ownCountry);
    if (log.ownCountry > 0) log.ownPrefix = log.current.prefix;
  }
  log.ukStation = log.ownPrefix.starts_with("G");
  if (log.header.contestType == kTypeCq160) log.ownState = log.header.contestWord8.substr(0, 3);
}

ContestFileCheck CheckContestFile(std::string_view bytes, const StationData& station, LoadedLog& log) {
  ContestFileCheck check;
  std::vector<std::string> lines = SplitLines(bytes);
  log.layout = LayoutForFirstLine(lines.empty() ? std::string_view{} : std::string_view(lines.front()));
  log.recordLength = log.layout.recordLength;

  if (int shortLine = FindShortLine(lines, log.recordLength)) {
    check.verdict = FileVerdict::ShortLine;
    check.lineNumber = shortLine;
    check.line = lines[static_cast<size_t>(shortLine - 1)];
    return check;
  }
  // A file without its twelve header records was not written by a logger of
  // the family.
  if (lines.size() < static_cast<size_t>(kHeaderRecords)) {
    check.verdict = FileVerdict::NotOurs;
    return check;
  }

  log.qsoTable.reserve(std::min(lines.size() - kHeaderRecords, static_cast<size_t>(kMaxQsos)));
  check.reader.emplace(std::move(lines), log.recordLength);
  std::vector<std::string> header(kHeaderRecords);
  for (std::string& record : header) check.reader->ReadContestRecord(record);
  log.header = ReadHeaderValues(header, station);
  log.headerRecords = header;
  SetHeaderFlags(log.header, log.flags);
  AdjustLayoutToType(log);
  ChooseMultiplierSources(log);
  switch (JudgeContestType(log.header.contestType)) {
    case TypeVerdict::Accepted: break;
    case TypeVerdict::Iota: check.verdict = FileVerdict::Iota; break;
    case TypeVerdict::NotOurs: check.verdict = FileVerdict::NotOurs; break;
  }
  return check;
}

std::vector<QsoPassEvent> AccountQsoRecords(LoadedLog& log, const CheckerCountryTables& countries,
                                            ContestFileReader& reader) {
  std::vector<QsoPassEvent> events;
  std::string record;
  log.qsoSourceLines.clear();
  while (reader.ReadContestRecord(record)) {
    int before = log.qsoCount;
    RecordOutcome outcome = AccountRecord(log, countries, record);
    if (log.qsoCount != before) log.qsoSourceLines.push_back(reader.lineNumber());
    if (outcome.taken && log.qsoCount != before && log.qsoCount % kProgressEvery == 0) {
      events.push_back({QsoPassEvent::Kind::Progress, {}, log.qsoCount});
    }
    if (outcome.editCall) events.push_back({QsoPassEvent::Kind::EditCall, record, log.qsoCount});
    if (outcome.invalidBand) {
      events.push_back({QsoPassEvent::Kind::InvalidBand, record, log.qsoCount});
      break;
    }
  }
  return events;
}

void LoadContestFile(CheckerState& state) {
  LoadedLog& log = state.log;
  if (log.loaded && !log.fileChanged) return;
  log.fileChanged = false;
  ResetAccounting(log);

  std::optional<std::string> bytes = platform::ReadWholeFile(ContestFilePath(state));
  if (!bytes) ReportUnreadableFile(state);
  ContestFileCheck check = CheckContestFile(*bytes, state.station, log);
  // A file of another program is refused before its country file is looked
  // for: the operator is told what is wrong, not what is missing.
  switch (check.verdict) {
    case FileVerdict::Accepted: break;
    case FileVerdict::ShortLine: ReportLengthError(state, check.lineNumber, check.line);
    case FileVerdict::Iota: RefuseFile(state, kIotaLog);
    case FileVerdict::NotOurs: RefuseFile(state, kForeignFile);
  }
  LoadCheckerCountryFile(state);
  FindOwnStation(log, state.countries);

  ClearMessageLine(state);
  state.tk.print("Please wait - Calculating totals");
  state.tk.pause(1000);
  for (const QsoPassEvent& event : AccountQsoRecords(log, state.countries, *check.reader)) {
    switch (event.kind) {
      case QsoPassEvent::Kind::Progress:
        ShowQsoCount(state, event.qsoCount);
        state.tk.pause(100);
        break;
      case QsoPassEvent::Kind::EditCall: ReportCallToEdit(state, event.record, event.qsoCount); break;
      case QsoPassEvent::Kind::InvalidBand: ReportInvalidBand(state, event.qsoCount);
    }
  }
  CountQtcs(state);
  ShowQsoCount(state, log.qsoCount);
  state.tk.pause(1000);
  FinishTotals(log);
  log.loaded = true;
}

}  // namespace checker
