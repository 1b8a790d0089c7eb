// Loading and accounting a contest file of 20000 QSOs, as the checker does
// after the contest-name prompt. The pauses of the load run on virtual time.
#include <benchmark/benchmark.h>

#include <string>

#include "checker/checker_files.h"
#include "checker/checker_state.h"
#include "checker/contest_loader.h"
#include "checker/record_layout.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

std::string Line(std::string text) {
  text.resize(54, ' ');
  return text;
}

std::string ContestFile(int qsos) {
  std::string out = Line("  20") + "\r\n" + Line("QB1ZZ") + "\r\n";
  for (int i = 3; i <= 12; ++i) out += Line("") .substr(0, 53) + "^\r\n";
  checker::RecordLayout layout = checker::LayoutForFirstLine(std::string(54, ' '));
  const char* provinces[] = {"ON", "QC", "BC", "AB", "NS", "MB"};
  for (int i = 1; i <= qsos; ++i) {
    std::string r(54, ' ');
    using checker::QsoField;
    checker::PutField(layout, r, QsoField::ModeDigit, i % 3 ? "0" : "1");
    checker::PutField(layout, r, QsoField::BandDigit, std::to_string(1 + i % 6));
    checker::PutField(layout, r, QsoField::Call, "QA" + std::to_string(i % 10) + "X" + std::to_string(i));
    checker::PutField(layout, r, QsoField::Date, "150324");
    checker::PutField(layout, r, QsoField::Time, "120000");
    checker::PutField(layout, r, QsoField::ExchangeReceived, provinces[i % 6]);
    checker::PutField(layout, r, QsoField::CountryIndex, "001");
    if (i % 17 == 0) checker::PutField(layout, r, QsoField::DupeMark, "D");
    if (i % 50 == 0) checker::PutField(layout, r, QsoField::AreaMark, "M");
    if (i % 400 == 0) checker::PutField(layout, r, QsoField::CountryMark, "M");
    checker::PutField(layout, r, QsoField::Points, "03");
    out += r + "\r\n";
  }
  return out;
}

void BM_LoadTwentyThousandQsos(benchmark::State& bench) {
  testing_support::TempDir dir;
  platform::WriteFileAtomic(dir.file("BIG.ALL"), ContestFile(20000));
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
