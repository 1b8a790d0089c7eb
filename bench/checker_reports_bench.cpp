// Each report of the checker over a contest file of 20000 QSOs, its pauses
// and questions excluded: the records read afresh from the file, the report
// composed, and the file put in place durably. The load happens once,
// outside the measured loop.
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

#include "bench/checker_bench_log.h"
#include "checker/checker_files.h"
#include "checker/checker_state.h"
#include "checker/loader/contest_loader.h"
#include "checker/reports/dupe_sheets.h"
#include "checker/reports/log_export.h"
#include "checker/reports/multiplier_summary.h"
#include "checker/reports/print_file.h"
#include "checker/reports/rate_analysis.h"
#include "checker/reports/report_io.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

struct LoadedContest {
  LoadedContest() : state(world.con, world.clock, world.tones) {
    dir.write("BIG.ALL",
              bench_support::BenchContestFile({"  20                                            V14.22", "QB1ZZ", "SSB", ""},
                                              20000));
    state.workDir = dir.path();
    state.files = checker::BuildCheckerFileSet("BIG");
    checker::LoadContestFile(state);
  }
  testing_support::TempDir dir;
  testing_support::TestWorld world;
  checker::CheckerState state;
};

LoadedContest& Contest() {
  static LoadedContest contest;
  return contest;
}

// One report: read, compose, write; the file's size as a counter.
void RunReport(benchmark::State& bench, const char* extension,
               const std::function<std::string(checker::CheckerState&, const std::vector<std::string>&)>& compose) {
  checker::CheckerState& state = Contest().state;
  if (state.log.qsoCount != 20000) bench.SkipWithError("not every QSO was loaded");
  size_t bytes = 0;
  for (auto _ : bench) {
    std::vector<std::string> records = checker::ReadQsoRecords(state).value();
    std::string text = compose(state, records);
    bytes = text.size();
    if (!checker::WriteReportFile(state, extension, text)) bench.SkipWithError("the report was not written");
  }
  bench.counters["bytes"] = static_cast<double>(bytes);
}

void BM_DupeSheetsPerBand(benchmark::State& bench) {
  RunReport(bench, "DUP", [](checker::CheckerState& s, const std::vector<std::string>& r) {
    return checker::ComposeDupeSheets(s.log, r, true);
  });
}
BENCHMARK(BM_DupeSheetsPerBand)->Unit(benchmark::kMillisecond);

void BM_DupeSheetsAllBands(benchmark::State& bench) {
  RunReport(bench, "DUP", [](checker::CheckerState& s, const std::vector<std::string>& r) {
    return checker::ComposeDupeSheets(s.log, r, false);
  });
}
BENCHMARK(BM_DupeSheetsAllBands)->Unit(benchmark::kMillisecond);

void BM_MultiplierSummary(benchmark::State& bench) {
  RunReport(bench, "MUL", [](checker::CheckerState& s, const std::vector<std::string>&) {
    return checker::ComposeMultiplierSummary(s.log, s.countries);
  });
}
BENCHMARK(BM_MultiplierSummary)->Unit(benchmark::kMillisecond);

void BM_PrintFileAllBands(benchmark::State& bench) {
  RunReport(bench, "PRT", [](checker::CheckerState& s, const std::vector<std::string>& r) {
    return checker::ComposePrintFile(s.log, s.countries, {}, r);
  });
}
BENCHMARK(BM_PrintFileAllBands)->Unit(benchmark::kMillisecond);

void BM_RateAnalysis(benchmark::State& bench) {
  RunReport(bench, "RTE", [](checker::CheckerState& s, const std::vector<std::string>&) {
    return checker::ComposeRateAnalysis(checker::GroupByHour(s.log));
  });
}
BENCHMARK(BM_RateAnalysis)->Unit(benchmark::kMillisecond);

std::string Export(checker::CheckerState& s, checker::ExportFormat format) {
  checker::ExportSettings settings;
  settings.format = format;
  checker::ContestFileReader reader = checker::OpenContestFile(s).value();
  std::string skipped;
  for (int i = 0; i < checker::kHeaderRecords; ++i) reader.ReadContestRecord(skipped);
  return checker::ComposeExport(s.log, s.cabrillo, settings, s.checkerVersion, reader);
}

void BM_AdifExport(benchmark::State& bench) {
  RunReport(bench, "ADI", [](checker::CheckerState& s, const std::vector<std::string>&) {
    return Export(s, checker::ExportFormat::Adif);
  });
}
BENCHMARK(BM_AdifExport)->Unit(benchmark::kMillisecond);

void BM_TextExport(benchmark::State& bench) {
  RunReport(bench, "CSV", [](checker::CheckerState& s, const std::vector<std::string>&) {
    return Export(s, checker::ExportFormat::Text);
  });
}
BENCHMARK(BM_TextExport)->Unit(benchmark::kMillisecond);

}  // namespace
