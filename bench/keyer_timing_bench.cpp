// The own keyer's real timing: "PARIS " ten times on the recording serial
// backend with the system clock, against the same message on virtual time,
// which gives every key edge's exact place. Reported: the mean error of the
// element lengths and how late the key edges come.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "console/toolkit.h"
#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/ports/serial.h"
#include "platform/terminal/test_console.h"
#include "platform/sound/tones.h"
#include "radio/cw_keyer.h"

namespace {

std::vector<int64_t> KeyEdges(platform::Clock& clock, int wpm) {
  platform::TestConsoleBackend screen(2'000'000'000L);
  platform::Console con(screen, 25, 80);
  platform::RecordingTones tones(clock);
  console::Toolkit tk(con, clock, tones);
  radio::Devices devices(clock);
  radio::WinKeyState winkey;
  radio::CwKeyer keyer(tk, devices, winkey);
  console::Settings& s = tk.settings;
  s.wpm = wpm;
  s.keyerWeight = 50;
  s.keyerCalibration = 2345;
  s.keyer1Port = 1;
  s.pttEnabled = 0;
  s.winkeySpeedControl = "P";
  tk.fieldInput.modeText = "CW";
  keyer.checkKeyerUsable();
  keyer.setKeyerTiming();
  keyer.openKeyerPort();
  const size_t first = devices.recordingSerial->events.size();
  std::string text;
  for (int i = 0; i < 10; ++i) text += "PARIS ";
  for (const radio::CwToken& t : radio::CharTokens(text)) keyer.sendCwCharacter(t);
  std::vector<int64_t> edges;
  for (size_t i = first; i < devices.recordingSerial->events.size(); ++i)
    if (devices.recordingSerial->events[i].kind == platform::SerialEvent::Kind::kDtr)
      edges.push_back(devices.recordingSerial->events[i].timeNs);
  return edges;
}

void BM_KeyerParisTenTimes(benchmark::State& state) {
  const int wpm = static_cast<int>(state.range(0));
  double meanError = 0, worstLateMs = 0, medianLateMs = 0;
  for (auto _ : state) {
    platform::VirtualClock virtualClock;
    const std::vector<int64_t> ideal = KeyEdges(virtualClock, wpm);
    platform::SystemClock systemClock;
    const std::vector<int64_t> real = KeyEdges(systemClock, wpm);
    if (real.size() != ideal.size() || real.empty()) {
      state.SkipWithError("edge counts differ");
      return;
    }
    double errorSum = 0;
    int elements = 0;
    std::vector<double> late;
    for (size_t k = 0; k < real.size(); ++k) {
      late.push_back(static_cast<double>((real[k] - real[0]) - (ideal[k] - ideal[0])) / 1e6);
      if (k % 2 == 1) {
        const double want = static_cast<double>(ideal[k] - ideal[k - 1]);
        errorSum += std::abs(static_cast<double>(real[k] - real[k - 1]) - want) / want;
        ++elements;
      }
    }
    meanError = 100.0 * errorSum / elements;
    worstLateMs = *std::max_element(late.begin(), late.end());
    std::sort(late.begin(), late.end());
    medianLateMs = late[late.size() / 2];
  }
  state.counters["mean_element_error_pct"] = meanError;
  state.counters["worst_edge_late_ms"] = worstLateMs;
  state.counters["median_edge_late_ms"] = medianLateMs;
}

BENCHMARK(BM_KeyerParisTenTimes)->Arg(25)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
