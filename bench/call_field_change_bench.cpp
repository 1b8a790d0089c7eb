// One change of the typed call with a full log of 20000 QSOs, as the callsign
// field runs it on every keystroke: the dupe check and the worked bands, the
// list lookup, the country lookup with its new-country test, heading and
// distance, the country window and the marks on rows 22 and 25.
#include <benchmark/benchmark.h>

#include "bench/bench_reference_data.h"

#include <string>
#include <vector>

#include "console/configuration.h"
#include "logger/entry/call_field_change.h"
#include "contest/contest_file.h"
#include "refdata/country_band_flags.h"
#include "refdata/country_file.h"
#include "logger/entry/entry_line_layout.h"
#include "refdata/list_file.h"
#include "logger/log/log_load.h"
#include "logger/log/logger_limits.h"
#include "logger/logger_state.h"
#include "refdata/multiplier_file.h"
#include "platform/files.h"
#include "platform/terminal/test_console.h"
#include "tests/support/generated_log.h"
#include "logger/shared_names.h"

namespace {

using namespace logger;

struct World {
  World() : con(screen, 25, 80), tones(clock), st(con, clock, tones) {
    console::SetConfigurationDefaults(st.tk);
    st.contest.status.contestType = ENTRANT_ON;
    st.contest.station.ownCall = "ON4ABC";
    bench_support::LoadShippedReferenceData(st);
    log = testing_support::GenerateLog(MAX_QSOS, st.countryTable.count, 11);
    std::string lines;
    for (const std::string& r : log) lines += r + "\r\n";
    struct Quiet : LoadObserver {} quiet;
    LoadQsoLines(lines, {st.logTables, st.countryBandFlags, st.provinceTable, st.countryTable.count}, quiet);
    for (int i = 0; i < 2000; ++i) {
      std::string call = Trim(get(log[static_cast<size_t>(i)], qso::kCallsign));
      if (auto entry = ListEntryOfLine(call + " member " + std::to_string(i))) AddListEntry(st.listTable, *entry);
    }
    st.listTable.loaded = true;
    st.modeText = "CW";
    st.tk.settings.bandIndex = 3;
    st.tk.settings.bandText = "20";
    st.session.bandDigit = "3";
    SetEntryLineLayout(st);
  }

  platform::VirtualClock clock;
  platform::TestConsoleBackend screen{1L << 40};
  platform::Console con;
  platform::RecordingTones tones;
  LoggerState st;
  std::vector<std::string> log;
};

void BM_CallFieldChange(benchmark::State& state) {
  static World w;
  // Calls of the log, so every change walks a worked-call chain and finds
  // the call on one band or more; each text differs from the one before.
  std::vector<std::string> texts;
  for (int i = 0; i < 64; ++i) texts.push_back(Trim(get(w.log[static_cast<size_t>(i * 311)], qso::kCallsign)));
  size_t next = 0;
  for (auto _ : state) {
    w.st.tk.fieldArgs.inputText = texts[next++ % texts.size()];
    OnCallFieldChanged(w.st);
    benchmark::DoNotOptimize(w.st.logging.qso.isDupe);
  }
}
BENCHMARK(BM_CallFieldChange)->Unit(benchmark::kMicrosecond);

}  // namespace

