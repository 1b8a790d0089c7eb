// Corrections on a full log of 20000 QSOs: a call corrected and put back, a
// QSO moved to the next band and back, the copy of the in-memory log an edit
// keeps to put back after a failed rewrite, and the band-count list built
// from the whole log.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "logger/edit/qso_rescoring.h"
#include "logger/log/log_load.h"
#include "logger/log/log_tables.h"
#include "logger/windows/band_lists.h"
#include "refdata/country_band_flags.h"
#include "refdata/multiplier_file.h"
#include "tests/support/generated_log.h"
#include "logger/shared_names.h"

namespace {

using namespace logger;

constexpr int kCountries = 320;
constexpr int kEdited = MAX_QSOS / 2;

struct FullLog {
  FullLog() {
    countryFlags.entries.assign(kCountries + 1, "000000EU   DL");
    countryFlags.entries[0].clear();
    provinces = ParseMultiplierFile("AN=Antwerpen\nBR=Brussel\nLG=Liege\nNM=Namur\n").table;
    countries.count = kCountries;
    countries.entries.assign(kCountries + 1, "");
    const std::string bytes = testing_support::ContestFileOf(testing_support::GenerateLog(MAX_QSOS, kCountries, 4));
    LoadObserver quiet;
    LoadQsoLines(SkipLines(bytes, kHeaderRecordCount), LoadTargets{*log, countryFlags, provinces, kCountries}, quiet);
  }
  RescoreTables tables() { return RescoreTables{*log, countryFlags, provinces, countries, prefixes, 20}; }
  std::unique_ptr<LogTables> log = std::make_unique<LogTables>();
  CountryBandFlags countryFlags;
  ProvinceTable provinces;
  CountryTable countries;
  PrefixTable prefixes;
};

FullLog& Log() {
  static FullLog full;
  return full;
}

void BM_CallCorrectedAndPutBack(benchmark::State& state) {
  FullLog& f = Log();
  RescoreTables t = f.tables();
  QsoEditValues v;
  const std::string& rec = f.log->qsoTable[kEdited];
  v.qsoNumber = kEdited;
  const std::string original = Trim(get(rec, qso::kCallsign));
  v.rstSent = Trim(get(rec, qso::kRstSent));
  v.rstReceived = Trim(get(rec, qso::kRstReceived));
  v.serial = std::string(get(rec, qso::kSerialReceived));
  v.exchange = Trim(get(rec, qso::kExchangeReceived));
  for (auto _ : state) {
    v.call = "ZZ9ZZZ";
    benchmark::DoNotOptimize(RescoreQsoEdit(t, v));
    v.call = original;
    benchmark::DoNotOptimize(RescoreQsoEdit(t, v));
  }
}

void BM_BandMovedAndBack(benchmark::State& state) {
  FullLog& f = Log();
  RescoreTables t = f.tables();
  int remembered = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RescoreBandChange(t, kEdited, 3, remembered));
    benchmark::DoNotOptimize(RescoreBandChange(t, kEdited, 2, remembered));
  }
}

void BM_CopyOfTheLogForAFailedRewrite(benchmark::State& state) {
  FullLog& f = Log();
  for (auto _ : state) {
    LogTables copy = *f.log;
    benchmark::DoNotOptimize(copy.totalQsos);
  }
}

void BM_AnyBandListOfTheFullLog(benchmark::State& state) {
  FullLog& f = Log();
  for (auto _ : state) benchmark::DoNotOptimize(SelectBandList(CollectBandListCalls(*f.log), 0));
}

BENCHMARK(BM_CallCorrectedAndPutBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandMovedAndBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyOfTheLogForAFailedRewrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnyBandListOfTheFullLog)->Unit(benchmark::kMillisecond);

}  // namespace
