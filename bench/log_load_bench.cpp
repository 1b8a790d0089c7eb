// Loading a full log of 20000 QSOs into the in-memory log, without the
// progress display: from the bytes in memory, and from the file on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "refdata/country_band_flags.h"
#include "logger/log/log_load.h"
#include "logger/log/log_tables.h"
#include "logger/log/logger_limits.h"
#include "refdata/multiplier_file.h"
#include "platform/files.h"
#include "tests/support/generated_log.h"
#include "logger/shared_names.h"

namespace {

using namespace logger;

constexpr int kCountries = 320;

const char kProvinces[] =
    "AN=Antwerpen\nBR=Brussel\nBW=Brabant Wallon\nHT=Hainaut\nLB=Limburg\nLG=Liege\nLX=Luxembourg\n"
    "NM=Namur\nOV=Oost-Vlaanderen\nVB=Vlaams-Brabant\nWV=West-Vlaanderen\n";

struct ReferenceTables {
  ReferenceTables() {
    countryFlags.entries.assign(kCountries + 1, "000000EU   DL");
    countryFlags.entries[0].clear();
    provinces = ParseMultiplierFile(kProvinces).table;
  }
  CountryBandFlags countryFlags;
  ProvinceTable provinces;
};

const std::string& FullLogBytes() {
  static const std::string bytes = testing_support::ContestFileOf(testing_support::GenerateLog(MAX_QSOS, kCountries, 11));
  return bytes;
}

void Load(benchmark::State& state, bool fromDisk) {
  const ReferenceTables reference;
  const std::string path = (std::filesystem::temp_directory_path() / "qmt-bench-load.ALL").string();
  if (fromDisk && platform::WriteFileAtomic(path, FullLogBytes()) != platform::FileResult::kOk) {
    state.SkipWithError("cannot write the contest file");
    return;
  }
  LoadObserver quiet;
  for (auto _ : state) {
    state.PauseTiming();
    auto log = std::make_unique<LogTables>();
    ReferenceTables tables = reference;
    state.ResumeTiming();
    std::string bytes = fromDisk ? platform::ReadWholeFile(path).value_or("") : std::string();
    std::string_view lines = SkipLines(fromDisk ? std::string_view(bytes) : std::string_view(FullLogBytes()), kHeaderRecordCount);
    LoadOutcome out = LoadQsoLines(lines, LoadTargets{*log, tables.countryFlags, tables.provinces, kCountries}, quiet);
    if (out.stop != LoadStop::kEndOfFile || log->totalQsos != MAX_QSOS) state.SkipWithError("load stopped early");
    benchmark::DoNotOptimize(log->totalPoints);
    state.PauseTiming();
    log.reset();
    state.ResumeTiming();
  }
  if (fromDisk) static_cast<void>(platform::RemoveFile(path));  // a leftover in the temporary directory harms nothing
  state.SetItemsProcessed(state.iterations() * MAX_QSOS);
}

void BM_Load20000QsosFromMemory(benchmark::State& state) { Load(state, false); }
void BM_Load20000QsosFromFile(benchmark::State& state) { Load(state, true); }

BENCHMARK(BM_Load20000QsosFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load20000QsosFromFile)->Unit(benchmark::kMillisecond);

}  // namespace
