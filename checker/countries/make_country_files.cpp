#include "checker/countries/make_country_files.h"

#include <iterator>
#include <optional>

#include "checker/checker_menu.h"
#include "checker/checker_screen.h"
#include "checker/station_data.h"
#include "console/basic_text.h"
#include "console/field/field_input.h"
#include "platform/files.h"

namespace checker {

namespace {

struct WarningLine {
  int row;
  bool bright;
  std::string_view text;
};

constexpr WarningLine kWarning[] = {
    {1, true, "You should NOT run this option if you have recently taken"},
    {2, true, "part in a contest, but have still to submit your entry."},
    {4, false, "If you use other contest loggers, you may have access"},
    {5, false, "to a country multiplier reference file named CTY.DAT"},
    {7, false, "This program uses the data in CTY.DAT to create new"},
    {8, false, "copies of DXCC.CTY and CQWW.CTY for use with QM."},
    {10, false, "CTY.DAT must already be in the current directory, and any"},
    {11, false, "existing copies of DXCC.CTY and CQWW.CTY will be over-written."},
    {14, false, "OK to continue - (Y or N)  "},
};
constexpr int kWarningCol = 8;
// The question is the last line; its answer is read right after it.
constexpr const WarningLine& kQuestion = kWarning[std::size(kWarning) - 1];

std::string PathOf(const CheckerState& state, const std::string& name) {
  return state.workDir + "/" + platform::ResolveFileName(state.workDir, name);
}

void Tell(CheckerState& state, const std::string& text, int ms) {
  ClearMessageLine(state);
  state.tk.print(text);
  state.tk.pause(ms);
}

bool AskToGoOn(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  const int wc = tk.window.windowColour;
  for (;;) {
    ClearScreen(state, 15, wc);
    for (const WarningLine& l : kWarning) {
      tk.color(l.bright ? 15 : 7, wc);
      tk.printAt(l.row, kWarningCol, l.text);
    }
    console::FieldRequest request;
    request.mode = "A";
    request.minLen = 1;
    request.maxLen = 1;
    request.row = kQuestion.row;
    request.col = kWarningCol + static_cast<int>(kQuestion.text.size());
    request.foreColour = 14;
    request.backColour = wc;
    console::FieldResult answer = console::RunField(tk, request);
    char letter = answer.text.size() == 1 ? answer.text[0] : ' ';
    if (letter == 'y' || letter == 'Y') return true;
    if (letter == 'n' || letter == 'N') return false;
    Beep(state);
  }
}

// The previous file stays as NAME.BAK, checked whole before it is replaced.
bool KeepBackup(CheckerState& state, const std::string& name, const std::string& backup) {
  std::string from = PathOf(state, name);
  if (!platform::FileExists(from)) return true;
  std::string to = PathOf(state, backup);
  if (platform::CopyFileOverwrite(from, to) != platform::FileResult::kOk) return false;
  return platform::FileSize(from) == platform::FileSize(to);
}

}  // namespace

std::string BuiltFileSummary(const std::string& name, const BuiltCountryFile& built) {
  return name + console::JoinedNumber(built.countries) + " countries" + console::JoinedNumber(built.prefixes) +
         " prefixes" + console::JoinedNumber(built.wholeCalls) + " calls";
}

void MakeCountryFiles(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  bool goOn = AskToGoOn(state);
  ClearScreen(state, 7, tk.window.windowColour);
  DrawCheckerTitle(state);
  DrawMainMenu(state);
  if (!goOn) return;
  Tell(state, "Creating DXCC.CTY and CQWW.CTY", 1000);
  tk.pause(5);
  std::optional<std::string> cty = platform::ReadWholeFile(PathOf(state, "CTY.DAT"));
  if (!cty) {
    Tell(state, "Sorry, can't find CTY.DAT", 3000);
    ClearMessageLine(state);
    return;
  }
  ClearMessageLine(state);
  CtyParse parsed = ParseCtyDat(*cty);
  int count = 0;
  for (const CtyEntry& e : parsed.entries) {
    ++count;
    tk.color(14, tk.window.windowColour);
    WindowPrintAt(state, 5, 60, console::StandaloneNumber(count));
    Tell(state, e.name, 100);
  }
  if (!parsed.ok) {
    Tell(state, "Problem with " + parsed.problem + " - nothing changed", 5000);
    ClearMessageLine(state);
    return;
  }
  std::set<std::string> scp;
  if (std::optional<std::string> master = platform::ReadWholeFile(PathOf(state, "MASTER.SCP"))) {
    scp = SuperCheckCalls(*master);
  }
  // DXCC.CTY is read by both programs, so it keeps to the logger's tables;
  // CQWW.CTY only by the checker.
  BuiltCountryFile dxcc = BuildCountryFile(parsed.entries, false, scp, kLoggerCountryLimits);
  BuiltCountryFile cqww = BuildCountryFile(parsed.entries, true, scp, kCheckerCountryLimits);
  if (!KeepBackup(state, "DXCC.CTY", "DXCC.BAK") || !KeepBackup(state, "CQWW.CTY", "CQWW.BAK")) {
    Tell(state, "Backup copy failed - nothing changed", 5000);
    ClearMessageLine(state);
    return;
  }
  if (platform::WriteFileAtomic(PathOf(state, "DXCC.CTY"), dxcc.text) != platform::FileResult::kOk ||
      platform::WriteFileAtomic(PathOf(state, "CQWW.CTY"), cqww.text) != platform::FileResult::kOk) {
    Tell(state, "Cannot write the country files - check the disk", 5000);
    ClearMessageLine(state);
    return;
  }
  tk.pause(5);
  Tell(state, BuiltFileSummary("DXCC.CTY", dxcc), 3000);
  Tell(state, BuiltFileSummary("CQWW.CTY", cqww), 3000);
  for (auto [name, built] : {std::pair{"DXCC.CTY", &dxcc}, std::pair{"CQWW.CTY", &cqww}}) {
    if (built->wholeCallsLeftOut > 0 || built->countriesLeftOut > 0) {
      Tell(state,
           std::string(name) + ":" + console::JoinedNumber(built->wholeCallsLeftOut) + " calls," +
               console::JoinedNumber(built->countriesLeftOut) + " countries did not fit",
           3000);
    }
  }
  ClearMessageLine(state);
  tk.color(14, tk.window.windowColour);
  WindowPrintAt(state, 5, 30, "Done");
  tk.pause(2000);
}

}  // namespace checker
