// Writing the Cabrillo log of a contest file of 20000 QSOs, the dialogue
// excluded: the header with its summary, every QSO line and the file put in
// place. The load happens once, outside the measured loop.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "checker/cabrillo/cabrillo_writer.h"
#include "checker/checker_files.h"
#include "checker/checker_state.h"
#include "checker/loader/contest_loader.h"
#include "bench/checker_bench_log.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

std::string ContestFile(int qsos) { return bench_support::BenchContestFile({"  19                                            V14.22", "QA4XYZ", "CW", "ON"}, qsos); }

struct LoadedContest {
  LoadedContest() : state(world.con, world.clock, world.tones) {
    dir.write("BIG.ALL", ContestFile(20000));
    state.workDir = dir.path();
    state.files = checker::BuildCheckerFileSet("BIG");
    checker::LoadContestFile(state);
    state.cabrillo.cabrilloContestName = "ZQA-CW";
    state.cabrillo.cabrilloCallsign = "QA4XYZ";
    state.cabrillo.fixedExchangeSent = "ON";
    state.cabrillo.logSerialSent = "Y";
    state.cabrillo.logSerialReceived = "Y";
  }
  testing_support::TempDir dir;
  testing_support::TestWorld world;
  checker::CheckerState state;
};

// The header, the summary and every line composed from the contest file as
// read from disk, without writing the log.
void BM_ComposeCabrilloLogOfTwentyThousandQsos(benchmark::State& bench) {
  LoadedContest contest;
  checker::CheckerState& state = contest.state;
  if (state.log.qsoCount != 20000) bench.SkipWithError("not every QSO was loaded");
  for (auto _ : bench) {
    std::optional<checker::ContestFileReader> reader = checker::OpenContestFile(state);
    std::string skipped;
    for (int i = 0; i < checker::kHeaderRecords; ++i) reader->ReadContestRecord(skipped);
    std::string text = checker::ComposeCabrilloLog(checker::ComposeCabrilloHeader(state), state.log, state.cabrillo,
                                                   *reader, std::nullopt);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ComposeCabrilloLogOfTwentyThousandQsos)->Unit(benchmark::kMillisecond);

// The whole option after the dialogue: composed and put in place durably.
void BM_WriteCabrilloLogOfTwentyThousandQsos(benchmark::State& bench) {
  LoadedContest contest;
  checker::CheckerState& state = contest.state;
  const testing_support::TempDir& dir = contest.dir;
  if (state.log.qsoCount != 20000) bench.SkipWithError("not every QSO was loaded");
  for (auto _ : bench) {
    if (checker::WriteCabrilloLog(state) != checker::CabrilloWriteResult::Written) {
      bench.SkipWithError("the log was not written");
    }
  }
  bench.counters["bytes"] = static_cast<double>(platform::FileSize(dir.file("BIG.LOG")).value_or(0));
}
BENCHMARK(BM_WriteCabrilloLogOfTwentyThousandQsos)->Unit(benchmark::kMillisecond);

}  // namespace
