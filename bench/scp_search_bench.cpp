// Super check partial as the callsign field runs it on every keystroke: the
// window over a 20000-QSO log and a MASTER.DTA written from the public
// MASTER.SCP call list (about 85000 calls), with SUPER on. Each iteration is
// one keystroke of a real call being typed; the median and the 99th
// percentile of one search are reported as counters.
#include <benchmark/benchmark.h>

#include "bench/bench_reference_data.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/configuration.h"
#include "contest/contest_file.h"
#include "logger/log/log_load.h"
#include "logger/log/logger_limits.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "platform/files.h"
#include "platform/terminal/test_console.h"
#include "refdata/country_band_flags.h"
#include "refdata/country_file.h"
#include "refdata/master_data.h"
#include "refdata/multiplier_file.h"
#include "tests/support/generated_log.h"
#include "logger/shared_names.h"

namespace {

using namespace logger;

constexpr char kRealCallList[] = "/usr/share/hamradio-files/MASTER.SCP";

struct World {
  World() : con(screen, 25, 80), tones(clock), st(con, clock, tones) {
    console::SetConfigurationDefaults(st.tk);
    st.contest.status.contestType = ENTRANT_DX;
    st.contest.station.ownCall = "DL9XYZ";
    bench_support::LoadShippedReferenceData(st);
    const std::vector<std::string> log = testing_support::GenerateLog(MAX_QSOS, st.countryTable.count, 11);
    std::string lines;
    for (const std::string& r : log) lines += r + "\r\n";
    struct Quiet : LoadObserver {} quiet;
    LoadQsoLines(lines, {st.logTables, st.countryBandFlags, st.provinceTable, st.countryTable.count}, quiet);

    dir = std::filesystem::temp_directory_path() / ("qmt_scp_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    st.workDir = dir.string();
    const std::string list = platform::ReadWholeFile(kRealCallList).value_or("");
    calls = ParseScpCallList(list);
    if (platform::WriteFileAtomic(st.workDir + "/MASTER.DTA", BuildMasterData(calls)) != platform::FileResult::kOk)
      throw std::runtime_error("cannot write MASTER.DTA for the benchmark");
    st.tk.settings.scpEnabled = 1;
    st.modeText = "CW";
    st.tk.settings.bandIndex = 3;
    st.tk.settings.bandText = "20";
    st.session.bandDigit = "3";
    // The texts of every keystroke while typing calls of the list and of the log.
    for (size_t i = 0; i < calls.size() && keystrokes.size() < 4000; i += 401)
      for (size_t n = 1; n <= calls[i].size(); ++n) keystrokes.push_back(calls[i].substr(0, n));
    for (size_t i = 0; i < log.size() && keystrokes.size() < 6000; i += 97) {
      const std::string call = Trim(get(log[i], qso::kCallsign));
      for (size_t n = 1; n <= call.size(); ++n) keystrokes.push_back(call.substr(0, n));
    }
  }
  ~World() { std::filesystem::remove_all(dir); }

  platform::VirtualClock clock;
  platform::TestConsoleBackend screen{1L << 40};
  platform::Console con;
  platform::RecordingTones tones;
  LoggerState st;
  std::filesystem::path dir;
  std::vector<std::string> calls;
  std::vector<std::string> keystrokes;
};

void BM_ScpSearchPerKeystroke(benchmark::State& state) {
  if (!std::filesystem::exists(kRealCallList)) {
    state.SkipWithError("no MASTER.SCP: install hamradio-files");
    return;
  }
  static World w;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  size_t next = 0;
  size_t listed = 0;
  for (auto _ : state) {
    w.st.tk.fieldArgs.inputText = w.keystrokes[next++ % w.keystrokes.size()];
    const auto t0 = std::chrono::steady_clock::now();
    ShowScpWindow(w.st, 0);
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    listed += w.st.scp.pickList.size();
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
  }
  state.counters["calls_in_file"] = static_cast<double>(w.calls.size());
  state.counters["listed_per_search"] = static_cast<double>(listed) / static_cast<double>(std::max<size_t>(micros.size(), 1));
}
BENCHMARK(BM_ScpSearchPerKeystroke)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
