#include "logger/startup/contest_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "console/basic_text.h"
#include "console/console_services.h"
#include "console/program_end.h"
#include "logger/beep.h"
#include "contest/contest_file.h"
#include "contest/contest_lock.h"
#include "logger/startup/form_field.h"
#include "logger/logger_state.h"
#include "logger/startup/startup_links.h"
#include "logger/startup/station_form.h"
#include "platform/files.h"
#include "logger/log/contest_file_access.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

// Names of the program's own files: a contest of one of these names would
// write its audit text into HELP.TXT, its memos beside QM.INI, and so on.
constexpr std::array<std::string_view, 7> kReservedNames = {"HELP", "QM", "QMCONFIG", "MASTER", "DXCC", "CQWW", "ZQA"};

// A name clashes when one of these files of that name exists.
constexpr std::array<std::string_view, 4> kClashExtensions = {"VHF", "MLT", "MLV", "CTY"};

struct EntrantClassLabel {
  int contestType;
  std::string_view label;
};
constexpr std::array<EntrantClassLabel, 2> kEntrantClassLabels = {{{ENTRANT_ON, "ON Entrants"}, {ENTRANT_DX, "DX Entrants"}}};

struct RefusedType {
  int fromType, toType;
  std::string_view program;
};
constexpr std::array<RefusedType, 3> kRefusedTypes = {{{16, 16, "QMR"}, {15, 15, "QMK"}, {-32768, 14, "QM"}}};

constexpr std::string_view kRuler = ".........1.........2.........3.........4.........5....";

void WindowColour(console::Toolkit& tk) { tk.color(7, tk.window.windowColour); }
void WindowWhiteColour(console::Toolkit& tk) { tk.color(14, tk.window.windowColour); }
void WindowBrightColour(console::Toolkit& tk) { tk.color(15, tk.window.windowColour); }

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool IsQuitWord(const std::string& text) { return text == "QUIT" || text == "END" || text == "FIN"; }

// A quit word at a start-up prompt: the shutdown, which writes nothing while
// the log is not loaded; without a shutdown the program simply ends.
[[noreturn]] void QuitAtStartup(LoggerState& st, const std::string& word) {
  console::CheckQuitWord(st.tk, word);
  console::EndProgram(st.tk, 0);
}

std::string PathOf(const LoggerState& st, const std::string& name) {
  return st.workDir + "/" + platform::ResolveFileName(st.workDir, name);
}

void DrawContestPrompt(console::Toolkit& tk) {
  const int wc = tk.window.windowColour;
  WindowBrightColour(tk);
  tk.printAt(6, 5, "Contest Name               ");
  tk.color(14, 1);
  tk.printAt(7, 32, "END ");
  tk.color(15, 1);
  tk.print("to quit ");
  tk.color(14, 1);
  tk.printAt(6, 32, "Esc ");
  tk.color(15, 1);
  tk.print("to clear ");
  WindowBrightColour(tk);
  tk.printAt(10, 13, "Choose a name for a new file - for example ");
  tk.color(14, wc);
  tk.print("ZQASSB09");
  WindowBrightColour(tk);
  tk.printAt(11, 13, "or enter the name of an QMT contest file to reload it.");
  console::DrawTerminalSizeHint(tk, 15, wc);
}

std::string ReadContestName(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  FormField f;
  f.text = UpperCase(ConfiguredDefaultContest(st));
  for (;;) {
    f.mode = "V";
    f.minLen = 1;
    f.maxLen = 8;
    f.row = 6;
    f.col = 20;
    f.cursor = 0;
    f.foreColour = 14;
    f.backColour = tk.window.windowColour;
    ReadFormField(st, f);
    std::erase(f.text, ' ');
    WindowWhiteColour(tk);
    tk.printAt(6, 20, f.text + " ");
    WindowColour(tk);
    for (int row = 8; row <= 18; ++row) tk.printAt(row, 4, std::string(72, ' '));
    if (!f.text.empty()) return UpperCase(f.text);
  }
}

// Two lines at the foot of the screen for a while, then the prompt again.
void ShowRefusal(console::Toolkit& tk, std::string_view first, std::string_view second, int64_t ms) {
  Beep(tk);
  tk.color(tk.logColour, tk.deskColour);
  tk.printAt(24, 2, first);
  tk.printAt(25, 2, second);
  tk.pause(ms);
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(24, 1, std::string(79, ' '));
  tk.printAt(25, 1, std::string(79, ' '));
}

bool NameClashes(const LoggerState& st, const std::string& name) {
  return std::any_of(kClashExtensions.begin(), kClashExtensions.end(), [&](std::string_view ext) {
    auto file = ContestFileSetName(name, ext);
    return file && platform::ReadWholeFile(PathOf(st, *file)).has_value();
  });
}

[[noreturn]] void ReportBadLine(LoggerState& st, const LineCheck& check) {
  console::Toolkit& tk = st.tk;
  tk.color(15, 1);
  tk.con.clear(tk.con.attribute());
  tk.pause(1000);
  tk.printAt(9, 2, "Record" + console::StandaloneNumber(check.lineNumber) + "in ");
  tk.color(14, 1);
  tk.print(st.contest.contestFileName);
  tk.color(15, 1);
  tk.print(" is" + console::StandaloneNumber(check.length) + "characters long - it should be" +
           console::StandaloneNumber(kRecordTextLength));
  // A long line is cut so that it stays on its screen row.
  tk.color(14, 1);
  tk.printAt(12, 7, "[" + check.line.substr(0, 72) + "]");
  tk.color(7, 1);
  tk.printAt(14, 7, "[" + std::string(kRuler) + "]");
  tk.color(15, 1);
  if (check.missingCrLf) tk.printAt(15, 7, "The line does not end in CR LF.");
  tk.printAt(17, 2, "Cannot continue until this is fixed - with Notepad or another text editor.");
  tk.pause(3000);
  tk.printAt(22, 2, "Press any key to exit ");
  console::WaitForKey(tk);
  tk.con.clear(tk.con.attribute());
  console::EndProgramWithError(tk,
                               "Record " + std::to_string(check.lineNumber) + " in " + st.contest.contestFileName +
                                   " is " + std::to_string(check.length) + " characters long - it should be " +
                                   std::to_string(kRecordTextLength),
                               console::kAlreadyHeld);
}

[[noreturn]] void ReportFileProblem(LoggerState& st, const std::string& first, const std::string& second) {
  console::Toolkit& tk = st.tk;
  tk.color(tk.logColour, tk.deskColour);
  tk.con.clear(tk.con.attribute());
  tk.printAt(12, 10, first);
  tk.printAt(13, 10, second);
  Beep(tk);
  tk.locate(24, 1);
  console::EndProgramWithError(tk, first + " - " + second, 5000);
}

// Another logger, or the checker, has the contest: two programs writing one
// file interleave their records.
void LockChosenContestFiles(LoggerState& st) {
  ContestFileState& cf = st.contest;
  auto refused = contest::LockContestFiles(cf.locks, st.workDir, cf.contestFileName, cf.auditFileName,
                                           platform::LockKind::kExclusive);
  if (!refused) return;
  console::Toolkit& tk = st.tk;
  const contest::FileInUseText text = contest::FileInUseLines(*refused);
  tk.color(tk.logColour, tk.deskColour);
  tk.con.clear(tk.con.attribute());
  tk.printAt(12, 10, text.first);
  tk.printAt(13, 10, text.second);
  tk.printAt(15, 10, "Press any key to exit ");
  Beep(tk);
  console::EndProgramWithError(tk, text.first + " " + text.second);
}

// The line check of an existing file; a faulty file never gets past it.
void CheckExistingContestFile(LoggerState& st) {
  auto bytes = platform::ReadWholeFile(st.contest.contestFilePath);
  if (!bytes) {
    ReportFileProblem(st, "Cannot open " + st.contest.contestFileName,
                      "The file exists but cannot be read - check its permissions.");
  }
  LineCheck check = CheckContestFileLines(*bytes);
  if (!check.ok) ReportBadLine(st, check);
  st.tk.pause(50);
}

void OpenChosenContestFile(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  ContestFileState& cf = st.contest;
  auto first = GetContestRecord(cf.contestFilePath, kStatusRecordNumber);
  cf.status = ParseLogStatusRecord(UnmarkHeaderRecord(first.value_or(BlankRecord())));
  cf.lastSaveStamp = cf.status.saveStamp;
  const int type = cf.status.contestType;
  if (type < 19 || type > 22) {
    tk.color(tk.logColour, tk.deskColour);
    tk.con.clear(tk.con.attribute());
    tk.printAt(12, 1, "Please try again with " + ProgramForContestType(type));
    console::EndProgramWithError(tk, cf.contestFileName + ": Please try again with " + ProgramForContestType(type),
                                 5000);
  }
  ShowEntrantClass(st);
  LoadMultiplierFileAtStart(st);
  ReadStationRecords(st);
  EnterStationDetails(st);
}

}  // namespace

std::string ContestNameFromCommandLine(std::string_view commandLine) {
  std::string_view s = commandLine;
  while (!s.empty() && (s.front() == '"' || s.front() == ' ')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == '"' || s.back() == ' ')) s.remove_suffix(1);
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  if (out.size() > 8) out.resize(8);
  return UpperCase(out);
}

ContestNameVerdict CheckContestName(std::string_view upperName) {
  if (!platform::IsSafeBaseName(upperName)) return ContestNameVerdict::kUnsafe;
  std::string upper = UpperCase(upperName);
  if (std::find(kReservedNames.begin(), kReservedNames.end(), upper) != kReservedNames.end()) {
    return ContestNameVerdict::kReserved;
  }
  return ContestNameVerdict::kAccepted;
}

std::optional<std::string> ContestFileSetName(std::string_view contestName, std::string_view extension) {
  return platform::MakeFileName(contestName, extension);
}

LineCheck CheckContestFileLines(std::string_view bytes) {
  LineCheck check;
  int lineNumber = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    ++lineNumber;
    size_t lf = bytes.find('\n', pos);
    bool hasLf = lf != std::string_view::npos;
    size_t end = hasLf ? lf : bytes.size();
    bool hasCr = hasLf && end > pos && bytes[end - 1] == '\r';
    std::string_view text = bytes.substr(pos, (hasCr ? end - 1 : end) - pos);
    if (!hasCr || text.size() != static_cast<size_t>(kRecordTextLength)) {
      return {false, lineNumber, static_cast<int>(text.size()), std::string(text), !hasCr};
    }
    pos = end + 1;
  }
  if (lineNumber < kHeaderRecordCount) return {false, lineNumber + 1, 0, "", false};
  return check;
}

std::string ProgramForContestType(int contestType) {
  for (const auto& r : kRefusedTypes)
    if (contestType >= r.fromType && contestType <= r.toType) return std::string(r.program);
  return "";
}

bool SetContestName(LoggerState& st, const std::string& upperName) {
  ContestFileState& cf = st.contest;
  auto all = ContestFileSetName(upperName, "ALL");
  if (!all) return false;
  cf.contestName = upperName;
  cf.contestFileName = *all;
  cf.contestFilePath = PathOf(st, *all);
  cf.vhfFileName = ContestFileSetName(upperName, "VHF").value_or("");
  cf.memoFileName = ContestFileSetName(upperName, "MMO").value_or("");
  cf.auditFileName = ContestFileSetName(upperName, "AUD").value_or("");
  cf.auditTextFileName = ContestFileSetName(upperName, "TXT").value_or("");
  return true;
}

void ShowEntrantClass(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  std::string_view label = kEntrantClassLabels[1].label;
  for (const auto& e : kEntrantClassLabels)
    if (e.contestType == st.contest.status.contestType) label = e.label;
  WindowBrightColour(tk);
  tk.printAt(kStartFrameTop + 2, kStartFrameLeft + 22, label);
}

void CreateContestFile(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  ContestFileState& cf = st.contest;
  WindowBrightColour(tk);
  tk.printAt(kStartFrameTop + 7, kStartFrameLeft + 31, "1 = " + std::string(kEntrantClassLabels[0].label));
  tk.printAt(kStartFrameTop + 8, kStartFrameLeft + 31, "2 = " + std::string(kEntrantClassLabels[1].label));
  int type = 0;
  for (;;) {
    WindowBrightColour(tk);
    tk.printAt(9, 5, "Contest Type ");
    FormField f;
    f.mode = "N";
    f.minLen = 1;
    f.maxLen = 3;
    f.row = 9;
    f.col = 20;
    f.foreColour = 14;
    f.backColour = tk.window.windowColour;
    ReadFormField(st, f);
    if (IsQuitWord(f.text)) {
      tk.color(tk.logColour, tk.deskColour);
      tk.con.clear(tk.con.attribute());
      tk.locate(24, 1);
      QuitAtStartup(st, f.text);
    }
    if (f.text == "1" || f.text == "2") {
      type = f.text == "1" ? ENTRANT_ON : ENTRANT_DX;
      break;
    }
    Beep(tk);
    tk.color(tk.logColour, tk.deskColour);
    tk.printAt(25, 1, "    Enter 1 or 2 only, or ");
    tk.color(15, tk.deskColour);
    tk.print("END ");
    tk.color(tk.logColour, tk.deskColour);
    tk.print("to quit.   ");
    WindowColour(tk);
    tk.printAt(9, 20, "   ");
    tk.pause(3000);
  }
  cf.status = LogStatus{};
  cf.status.contestType = type;
  WindowColour(tk);
  for (int r = kStartFrameTop + 7; r <= kStartFrameTop + 18; ++r) tk.printAt(r, kStartFrameLeft + 4, std::string(74, ' '));
  ShowEntrantClass(st);
  tk.color(15, tk.window.windowColour);
  tk.printAt(6, 48, "Creating new file");
  tk.pause(1000);
  const platform::FileResult created = platform::CreateFileExclusive(cf.contestFilePath, NewContestFileBytes(type), tk.files());
  if (created != platform::FileResult::kOk) {
    // The name has passed the name check already: say what did go wrong.
    const char* why = !platform::DirectoryWritable(st.workDir)  ? "This directory cannot be written - check its permissions."
                      : created == platform::FileResult::kNoSpace ? "The disk is full."
                                                                  : "You've used an illegal character in its name.";
    tk.color(tk.logColour, tk.deskColour);
    tk.con.clear(tk.con.attribute());
    tk.printAt(12, 10, "Cannot create " + cf.contestFileName);
    tk.printAt(13, 10, why);
    Beep(tk);
    tk.locate(24, 1);
    console::EndProgramWithError(tk, "Cannot create " + cf.contestFileName + " - " + why, 5000);
  }
  cf.newFile = true;
  tk.pause(50);
}

void ChooseContestFile(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  bool commandLineUsable = true;
  for (;;) {
    DrawContestPrompt(tk);
    std::string name = commandLineUsable ? ContestNameFromCommandLine(st.commandLine) : "";
    // A name from the command line that is refused or clashes is not tried
    // again: the prompt is shown instead.
    commandLineUsable = false;
    if (!name.empty()) {
      WindowWhiteColour(tk);
      tk.printAt(6, 20, name);
    } else {
      name = ReadContestName(st);
    }
    switch (CheckContestName(name)) {
      case ContestNameVerdict::kUnsafe:
        ShowRefusal(tk, "A contest name has 1 to 8 letters, digits, _ or - only.", "Please choose a different name.",
                    3000);
        continue;
      case ContestNameVerdict::kReserved:
        ShowRefusal(tk, "This name clashes with another reference or log file.", "Please choose a different name.",
                    7000);
        continue;
      case ContestNameVerdict::kAccepted:
        break;
    }
    if (NameClashes(st, name)) {
      ShowRefusal(tk, "This name clashes with another reference or log file.", "Please choose a different name.",
                  7000);
      continue;
    }
    if (IsQuitWord(name)) QuitAtStartup(st, name);
    SetContestName(st, name);
    break;
  }
  if (platform::FileExists(st.contest.contestFilePath)) {
    // Locked before it is read: a file another logger is still writing is
    // not checked, let alone loaded.
    LockChosenContestFiles(st);
    CheckExistingContestFile(st);
  } else {
    CreateContestFile(st);
    LockChosenContestFiles(st);
  }
  OpenChosenContestFile(st);
}

}  // namespace logger
