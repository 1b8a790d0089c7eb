#include "checker/checker_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "checker/checker_files.h"
#include "checker/checker_locks.h"
#include "checker/checker_screen.h"
#include "checker/loader/contest_loader.h"
#include "checker/loader/contest_reader.h"
#include "checker/menu_answer.h"
#include "checker/menu_options.h"
#include "checker/station_data.h"
#include "console/closing_texts.h"
#include "console/configuration.h"
#include "console/console_services.h"
#include "console/field/field_input.h"
#include "console/key_map.h"
#include "console/program_end.h"
#include "platform/files.h"
#include "platform/process.h"
#include "refdata/text_trim.h"

namespace checker {

namespace {

constexpr int kNameRow = 5;
constexpr int kNameFieldCol = 19;
constexpr int kNameMaxLen = 8;
constexpr int kMenuFieldRow = 7;
constexpr int kMenuFieldCol = 24;

struct MenuLine {
  std::string_view number;
  std::string_view label;
  std::string_view extension;  // of the file the option writes; empty for none
};

constexpr std::array<MenuLine, 10> kMenuLines = {{
    {"1", "   Cabrillo Log", ".LOG"},
    {"2", "   Edit .ALL File", ".ALL"},
    {"3", "   Multiplier Summary", ".MUL"},
    {"4", "   Dupe Sheets", ".DUP"},
    {"5", "   Print File", ".PRT"},
    {"6", "   Export Log as ADIF", ".ADI"},
    {"7", "   Export Log as Text", ".CSV"},
    {"8", "   QSO Rate Analysis", ".RTE"},
    {"9", "   Restore .ALL file from .AUD Audit file", ""},
    {"10", "   Quit ", ""},
}};

using refdata::WithoutBlanks;

void PrintNamePrompt(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  int wc = tk.window.windowColour;
  tk.color(15, wc);
  WindowPrintAt(state, kNameRow, 4, "Contest Name ?        ");
  WindowPrintAt(state, 7, 19, "Enter the name of a contest file created by QM/QMK/QMT.");
  tk.color(14, wc);
  WindowPrintAt(state, 9, 19, "END ");
  tk.color(15, wc);
  tk.print("to quit ");
  console::DrawTerminalSizeHint(tk, 15, wc);
}

std::string ReadNameField(CheckerState& state, const std::string& text) {
  console::Toolkit& tk = state.tk;
  console::FieldRequest request;
  request.text = text;
  request.mode = "V";
  request.minLen = 1;
  request.maxLen = kNameMaxLen;
  request.row = kNameRow + tk.window.boxTop;
  request.col = kNameFieldCol + tk.window.boxLeft;
  request.foreColour = 14;
  request.backColour = tk.window.windowColour;
  return console::RunField(tk, request).text;
}

void RefuseContestName(CheckerState& state) {
  Beep(state);
  ClearMessageLine(state);
  state.tk.print("Use 1 to 8 letters, digits, _ or - only");
  state.tk.pause(3000);
  ClearMessageLine(state);
}

void DrawTitleAndMenu(CheckerState& state) {
  DrawCheckerTitle(state);
  DrawMainMenu(state);
}

}  // namespace

void ReportContestFileMissing(CheckerState& state, const std::string& name) {
  ClearMessageLine(state);
  state.tk.print("The contest file " + name + " cannot be found.");
  state.tk.pause(3000);
  ClearMessageLine(state);
  state.tk.color(15, state.tk.window.windowColour);
  WindowPrintAt(state, kNameRow, 17, std::string(10, ' '));
}

void ReportContestFileInUse(CheckerState& state, const std::string& fileName) {
  ShowFileInUse(state, fileName);
  state.tk.color(15, state.tk.window.windowColour);
  WindowPrintAt(state, kNameRow, 17, std::string(10, ' '));
}

void AskContestFile(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  PrintNamePrompt(state);
  const std::string& configured = tk.settings.qmContest;
  // The name typed last stays in the field when it is asked again.
  std::string name = configured;
  console::DrawTitleLine(tk);
  for (;;) {
    name = WithoutBlanks(ReadNameField(state, name));
    tk.color(15, tk.window.windowColour);
    // The hint line above them goes too: the menu is drawn over these rows.
    for (int row = 7; row <= 18; ++row) WindowPrintAt(state, row, 4, std::string(72, ' '));
    tk.color(14, tk.window.windowColour);
    // The echo covers the whole field, so no dot of it stays behind a short name.
    std::string echo = name + std::string(6, ' ');
    if (echo.size() < static_cast<size_t>(kNameMaxLen)) echo.resize(kNameMaxLen, ' ');
    WindowPrintAt(state, kNameRow, kNameFieldCol, echo);
    if (name.empty()) continue;
    if (name == "QUIT" || name == "END") {
      ClearScreen(state, tk.window.windowColour, tk.window.windowColour);
      console::EndProgram(tk, 0);
    }
    if (!platform::IsSafeBaseName(name)) {
      RefuseContestName(state);
      continue;
    }
    state.files = BuildCheckerFileSet(name);
    if (!platform::ReadWholeFile(ContestFilePath(state))) {
      ReportContestFileMissing(state, name);
      continue;
    }
    // A logger that still has the contest open is still writing it.
    if (auto refused = LockCheckerFiles(state, platform::LockKind::kShared)) {
      ReportContestFileInUse(state, *refused);
      continue;
    }
    tk.edition.contestName = name;
    state.log.loaded = false;
    LoadContestFile(state);
    ReadStationDetails(state);
    return;
  }
}

void DrawMainMenu(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  int wc = tk.window.windowColour;
  tk.window.boxTop = 1;
  tk.window.boxLeft = 1;
  tk.color(14, wc);
  WindowPrintAt(state, 9, 16, "END ");
  tk.color(15, wc);
  tk.print("to quit ");
  for (size_t i = 0; i < kMenuLines.size(); ++i) {
    const MenuLine& line = kMenuLines[i];
    int option = static_cast<int>(i) + 1;
    int row = option <= 9 ? 6 + option : 17;
    int col = option <= 9 ? 30 : 29;
    tk.color(14, wc);
    WindowPrintAt(state, row, col, line.number);
    tk.color(15, wc);
    tk.print(line.label);
    if (!line.extension.empty()) {
      tk.color(14, wc);
      WindowPrintAt(state, row, 55, state.files.contestName + std::string(line.extension));
    }
  }
}

void RunMainMenu(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  int wc = tk.window.windowColour;
  WindowPrintAt(state, kMenuFieldRow, 4, std::string(6, ' '));
  tk.color(15, wc);
  tk.printAt(8, 5, "Select Option 1-10 ");
  console::FieldRequest request;
  request.mode = "N";
  request.minLen = 1;
  request.maxLen = 3;
  request.row = kMenuFieldRow + tk.window.boxTop;
  request.col = kMenuFieldCol + tk.window.boxLeft;
  request.foreColour = 14;
  request.backColour = wc;

  MenuChoice choice = DecideMenuAnswer(console::RunField(tk, request).text);
  switch (choice.action) {
    case MenuAction::ToggleKeyTest:
      tk.fieldInput.keyTestMode = tk.fieldInput.keyTestMode ? 0 : 1;
      // The key panel was drawn over the title and the menu: nothing else
      // would ever draw them again.
      if (tk.fieldInput.keyTestMode == 0) DrawTitleAndMenu(state);
      return;
    case MenuAction::Refuse: Beep(state); return;
    case MenuAction::Quit: QuitChecker(state);
    case MenuAction::Option: break;
  }
  switch (choice.option) {
    case 1:
      state.menu.cabAnswerMark = choice.cabAnswer;
      MakeCabrilloLog(state);
      state.menu.cabAnswerMark = false;
      DrawTitleAndMenu(state);
      break;
    case 2:
      if (state.log.header.contestType == kTypeSprint) {
        Beep(state);
        ClearMessageLine(state);
        tk.print("Not implemented for Sprint");
        break;
      }
      if (EditAllFile(state)) {
        state.log.fileChanged = true;
        LoadContestFile(state);
      }
      break;
    case 3: WriteMultiplierSummary(state); break;
    case 4: WriteDupeSheets(state); break;
    case 5: WritePrintFile(state); break;
    case 6: ExportLog(state, false); break;
    case 7: ExportLog(state, true); break;
    case 8: WriteRateAnalysis(state); break;
    case 9:
      // A rebuilt file is loaded afresh, so the reports read what it holds.
      RestoreFromAudit(state);
      if (state.log.fileChanged) LoadContestFile(state);
      break;
    case 99: MakeCountryFiles(state); break;
    default: break;
  }
}

void QuitChecker(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  console::ShowSubmissionNotes(tk);
  console::ShowClosingPrompt(tk);
  tk.pause(5);
  tk.con.setCursorVisible(true);
  console::EndProgram(tk, 0);
}

void RunChecker(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  console::ReadKeyMapFile(tk, state.workDir);
  state.checkerVersion = kCheckerVersion;
  platform::SetProcessPriority(platform::Priority::kHigh);
  console::LoadConfiguration(tk, state.workDir);
  platform::SetProcessPriority(tk.settings.priority == 1 ? platform::Priority::kHigh : platform::Priority::kNormal);
  state.station.name = tk.settings.operatorName;
  state.station.address = tk.settings.addressLine;
  state.station.email = tk.settings.emailAddress;
  state.station.club = tk.settings.club;
  tk.screenRowOffset = tk.borderWidth;
  tk.screenColOffset = tk.borderWidth;
  tk.con.setSize(25 + 2 * tk.borderWidth, 80 + 2 * tk.borderWidth);
  DrawCheckerTitle(state);
  tk.window.boxTop = 1;
  tk.window.boxLeft = 1;
  AskContestFile(state);
  DrawMainMenu(state);
  for (;;) RunMainMenu(state);
}

}  // namespace checker
