#include "checker/cabrillo/cabrillo_writer.h"

#include "checker/cabrillo/cabrillo_header.h"
#include "checker/cabrillo/cabrillo_qso_line.h"
#include "checker/cabrillo/cabrillo_summary.h"
#include "checker/checker_screen.h"
#include "checker/checker_text.h"
#include "console/basic_text.h"
#include "platform/files.h"

namespace checker {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kProgressEvery = 20;
constexpr int kProgressRow = 19;
constexpr int kProgressCol = 64;

void AppendLine(std::string& out, std::string_view line) {
  out += line;
  out += kLineEnd;
}

}  // namespace

CabrilloRunState StartCabrilloRun(const CabrilloAnswers& answers) {
  CabrilloRunState run;
  for (char c : answers.postcode) {
    if (c != ' ') run.postcodeInPlay += c;
  }
  run.countyInPlay = answers.ownSection;
  return run;
}

std::vector<std::string> ComposeCabrilloHeader(const CheckerState& state) {
  const LoadedLog& log = state.log;
  SummaryLines summary = log.flags.has(ContestKind::FOC_MARATHON) ? BuildFocSummaryBlock(log, state.countries)
                                                                  : BuildSummaryBlock(log);
  return BuildCabrilloHeader(log, state.cabrillo, summary, state.checkerVersion, state.tk.con.codePage());
}

std::string ComposeCabrilloLog(const std::vector<std::string>& header, const LoadedLog& log,
                               const CabrilloAnswers& answers, ContestFileReader& reader,
                               std::optional<std::string_view> qtcText, const std::function<void(int)>& progress) {
  std::string out;
  out.reserve(static_cast<size_t>(log.qsoCount + 1) * (kCabrilloQsoWidth + kLineEnd.size()) + header.size() * 40);
  for (const std::string& line : header) AppendLine(out, line);
  CabrilloRunState run = StartCabrilloRun(answers);
  std::string record;
  while (reader.ReadContestRecord(record)) {
    ++run.recordCount;
    if (progress && run.recordCount % kProgressEvery == 0) progress(run.recordCount);
    AppendCabrilloQsoLine(log, answers, run, record, out);
    out += kLineEnd;
  }
  if (qtcText) {
    for (const std::string& line : SplitLines(*qtcText)) AppendLine(out, line);
  }
  AppendLine(out, "END-OF-LOG: ");
  return out;
}

std::optional<std::string> CabrilloLogPath(const CheckerState& state) {
  std::optional<std::string> name = platform::MakeFileName(state.files.contestName, "LOG");
  if (!name) return std::nullopt;
  return state.workDir + "/" + *name;
}

CabrilloWriteResult WriteCabrilloLog(CheckerState& state) {
  std::optional<std::string> path = CabrilloLogPath(state);
  if (!path) return CabrilloWriteResult::BadName;
  std::optional<ContestFileReader> reader = OpenContestFile(state);
  if (!reader) return CabrilloWriteResult::NoContestFile;
  std::string skipped;
  for (int i = 0; i < kHeaderRecords; ++i) reader->ReadContestRecord(skipped);

  std::optional<std::string> qtcText;
  if (state.log.totals.hasQtcLines) {
    if (std::optional<std::string> qtcName = platform::MakeFileName(state.files.contestName, "QTC")) {
      qtcText = platform::ReadWholeFile(state.workDir + "/" + platform::ResolveFileName(state.workDir, *qtcName));
    }
  }
  console::Toolkit& tk = state.tk;
  auto progress = [&](int count) {
    tk.color(14, tk.window.windowColour);
    tk.printAt(kProgressRow, kProgressCol, console::StandaloneNumber(count));
  };
  std::string text = ComposeCabrilloLog(ComposeCabrilloHeader(state), state.log, state.cabrillo, *reader,
                                        qtcText ? std::optional<std::string_view>(*qtcText) : std::nullopt, progress);
  if (platform::WriteFileAtomic(*path, text) != platform::FileResult::kOk) return CabrilloWriteResult::WriteFailed;
  return CabrilloWriteResult::Written;
}

}  // namespace checker
