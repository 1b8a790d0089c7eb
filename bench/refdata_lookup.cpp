// The call-field lookups, which run on every keystroke: country by longest
// prefix over a full-size country file (340 countries, 4000 prefixes), the
// callsign hashes and the prefix derivation.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "refdata/call_normalise.h"
#include "refdata/callsign_hash.h"
#include "refdata/country_file.h"
#include "refdata/country_lookup.h"
#include "refdata/prefix.h"
#include "logger/shared_names.h"

namespace {

constexpr int kCountries = 340;
constexpr int kPrefixes = 4000;
const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string Base(int i) { return std::string(1, kChars[i / 13 % 26]) + kChars[(i * 7) % 36]; }

// Every country has a two-character base prefix and its ten call areas; the
// rest of the 4000 entries are whole callsigns, as a published list has them.
std::string FullSizeCountryFile() {
  std::string text;
  int prefixes = 0;
  for (int i = 0; i < kCountries; ++i) {
    std::string base = Base(i);
    std::string list = base;
    ++prefixes;
    for (int d = 0; d < 10; ++d) {
      list += "=" + base + std::to_string(d);
      ++prefixes;
    }
    for (int k = 0; prefixes < kPrefixes && k < 2 && i % 4 != 3; ++k) {
      list += "=" + base + std::to_string(k + 1) + "XY" + kChars[i % 26];
      ++prefixes;
    }
    text += "Country " + std::to_string(i + 1) + ":  14:  27:  EU:  50.70:  -4.50:  -1.0:  " + base + ":\n    " +
            list + ";\n";
  }
  return text;
}

const refdata::PrefixTable& Table() {
  static const refdata::PrefixTable table = [] {
    refdata::CountryFileContents c = refdata::ParseCountryFile(FullSizeCountryFile());
    return c.prefixes;
  }();
  return table;
}

std::vector<std::string> Calls() {
  std::vector<std::string> calls;
  for (int i = 0; i < 64; ++i) {
    std::string base = Base(i * 5 % kCountries);
    calls.push_back(base + std::to_string(i % 10) + "ABC");
    if (i % 4 == 0) calls.back() += "/P";
    if (i % 8 == 1) calls.back() = Base(i * 3 % kCountries) + "/" + calls.back();
  }
  calls.push_back("XQ9ZZZ");  // a call of no country: every length is tried
  return calls;
}

void BM_TableSize(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Table().prefixCount());
  state.counters["prefixes"] = Table().prefixCount();
}
BENCHMARK(BM_TableSize)->Iterations(1);

void BM_LookupCountryLongestPrefix(benchmark::State& state) {
  const refdata::PrefixTable& table = Table();
  std::vector<std::string> calls = Calls();
  size_t i = 0;
  for (auto _ : state) {
    int country = 0, exact = 0;
    refdata::LookupCountry(table, calls[i++ % calls.size()], country, exact, table.prefixCount());
    benchmark::DoNotOptimize(country);
  }
}
BENCHMARK(BM_LookupCountryLongestPrefix);

void BM_LookupCountryWholeText(benchmark::State& state) {
  const refdata::PrefixTable& table = Table();
  std::vector<std::string> calls = Calls();
  size_t i = 0;
  for (auto _ : state) {
    int country = 0, exact = refdata::kWholeTextOnly;
    refdata::LookupCountry(table, calls[i++ % calls.size()], country, exact, table.prefixCount());
    benchmark::DoNotOptimize(country);
  }
}
BENCHMARK(BM_LookupCountryWholeText);

// What one keystroke of the call field costs: the whole-call lookup, the
// prefix derivation and the second lookup.
void BM_LookupCallCountry(benchmark::State& state) {
  const refdata::PrefixTable& table = Table();
  std::vector<std::string> calls = Calls();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(refdata::LookupCallCountry(table, calls[i++ % calls.size()], 19));
}
BENCHMARK(BM_LookupCallCountry);

void BM_HashWorkedCall(benchmark::State& state) {
  std::vector<std::string> calls = Calls();
  size_t i = 0;
  for (auto _ : state) {
    int bucket = 0;
    refdata::HashWorkedCall(calls[i++ % calls.size()], bucket);
    benchmark::DoNotOptimize(bucket);
  }
}
BENCHMARK(BM_HashWorkedCall);

void BM_HashCallStart(benchmark::State& state) {
  std::vector<std::string> calls = Calls();
  size_t i = 0;
  for (auto _ : state) {
    std::string text = calls[i++ % calls.size()].substr(0, 3);
    int bucket = 0;
    refdata::HashCallStart(text, bucket);
    benchmark::DoNotOptimize(bucket);
  }
}
BENCHMARK(BM_HashCallStart);

void BM_HashCallEnd(benchmark::State& state) {
  std::vector<std::string> calls = Calls();
  size_t i = 0;
  for (auto _ : state) {
    std::string text = calls[i++ % calls.size()];
    int bucket = 0;
    refdata::HashCallEnd(text, bucket);
    benchmark::DoNotOptimize(bucket);
  }
}
BENCHMARK(BM_HashCallEnd);

void BM_DerivePrefix(benchmark::State& state) {
  std::vector<std::string> calls = Calls();
  size_t i = 0;
  for (auto _ : state) {
    std::string prefix, key;
    refdata::DerivePrefix(calls[i++ % calls.size()], prefix, key, 19);
    benchmark::DoNotOptimize(key);
  }
}
BENCHMARK(BM_DerivePrefix);

void BM_NormalisedCall(benchmark::State& state) {
  std::vector<std::string> calls = Calls();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(refdata::NormalisedCall(calls[i++ % calls.size()]));
}
BENCHMARK(BM_NormalisedCall);

void BM_ParseFullSizeCountryFile(benchmark::State& state) {
  std::string text = FullSizeCountryFile();
  for (auto _ : state) benchmark::DoNotOptimize(refdata::ParseCountryFile(text));
}
BENCHMARK(BM_ParseFullSizeCountryFile)->Unit(benchmark::kMillisecond);

}  // namespace
