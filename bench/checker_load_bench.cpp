// Loading and accounting a contest file of 20000 QSOs, as the checker does
// after the contest-name prompt. The pauses of the load run on virtual time.
#include <benchmark/benchmark.h>

#include <string>

#include "checker/checker_files.h"
#include "checker/checker_state.h"
#include "checker/loader/contest_loader.h"
#include "bench/checker_bench_log.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

std::string ContestFile(int qsos) { return bench_support::BenchContestFile({"  20", "QB1ZZ", "", ""}, qsos); }

void BM_LoadTwentyThousandQsos(benchmark::State& bench) {
  testing_support::TempDir dir;
  dir.write("BIG.ALL", ContestFile(20000));
  for (auto _ : bench) {
    testing_support::TestWorld world;
    checker::CheckerState state(world.con, world.clock, world.tones);
    state.workDir = dir.path();
    state.files = checker::BuildCheckerFileSet("BIG");
    checker::LoadContestFile(state);
    benchmark::DoNotOptimize(state.log.totals.totalPoints.all);
    if (state.log.qsoCount != 20000) bench.SkipWithError("not every QSO was loaded");
  }
}
BENCHMARK(BM_LoadTwentyThousandQsos)->Unit(benchmark::kMillisecond);

}  // namespace
