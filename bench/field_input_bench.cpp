// The cost of field input per key, and of one idle call of the callsign
// field (the caller makes several hundred of those a second).
#include <benchmark/benchmark.h>

#include <deque>

#include "console/field/field_input.h"
#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/terminal/test_console.h"
#include "platform/sound/tones.h"

namespace {

// Keys from a queue and a screen that goes nowhere, so that only the field's
// own work is measured.
class QueueBackend : public platform::ConsoleBackend {
 public:
  void present(const platform::Page&, const platform::CursorState&) override { ++presents; }
  std::optional<platform::KeyEvent> peekKey() override {
    if (keys.empty()) return std::nullopt;
    return keys.front();
  }
  std::optional<platform::KeyEvent> readKey() override {
    if (keys.empty()) return std::nullopt;
    auto e = keys.front();
    keys.pop_front();
    return e;
  }
  void flushInput() override { keys.clear(); }
  bool ctrlDown() override { return false; }
  bool capsLockOn() override { return false; }
  void resized(int, int) override {}
  void bell() override {}
  bool supportsCodePage(int) const override { return true; }
  void codePageChanged(int) override {}

  std::deque<platform::KeyEvent> keys;
  long presents = 0;
};

struct Bench {
  Bench() : con(backend), tones(clock), tk(con, clock, tones) {}
  QueueBackend backend;
  platform::VirtualClock clock;
  platform::Console con;
  platform::RecordingTones tones;
  console::Toolkit tk;
};

console::FieldRequest CallsignField() {
  console::FieldRequest r;
  r.mode = "C";
  r.minLen = 3;
  r.maxLen = 12;
  r.row = 23;
  r.col = 18;
  return r;
}

// Typing a callsign and Enter: the field is entered once per QSO, so the cost
// per key includes a share of the entry and the Enter checks.
void BM_TypeCallsignAndEnter(benchmark::State& state) {
  Bench b;
  const std::string call = "DL1ABC/P";
  const console::FieldRequest request = CallsignField();
  for (auto _ : state) {
    for (char ch : call) b.backend.keys.push_back(platform::CharKey(static_cast<uint8_t>(ch)));
    b.backend.keys.push_back(platform::CharKey(13));
    console::FieldResult r = console::RunField(b.tk, request);
    benchmark::DoNotOptimize(r.text.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(call.size() + 1));
  state.counters["presents/key"] =
      benchmark::Counter(static_cast<double>(b.backend.presents) / static_cast<double>(state.iterations() * (call.size() + 1)));
}
BENCHMARK(BM_TypeCallsignAndEnter);

// One key in a free-text prompt, in the middle of a long text.
void BM_KeyInFreeTextField(benchmark::State& state) {
  Bench b;
  console::FieldRequest f;
  f.mode = "T";
  f.maxLen = 60;
  f.row = 25;
  f.col = 2;
  f.text = "CQ TEST DE QQ9QQ";
  f.cursor = 4;
  const int keysPerCall = 50;
  for (auto _ : state) {
    for (int i = 0; i < keysPerCall; ++i) b.backend.keys.push_back(platform::CharKey(i % 2 ? 'X' : 8));
    b.backend.keys.push_back(platform::CharKey(9));
    console::FieldResult r = console::RunField(b.tk, f);
    benchmark::DoNotOptimize(r.text.data());
  }
  state.SetItemsProcessed(state.iterations() * (keysPerCall + 1));
}
BENCHMARK(BM_KeyInFreeTextField);

// The callsign field called with no key waiting: five idle turns and back.
void BM_IdleCallsignCall(benchmark::State& state) {
  Bench b;
  console::FieldRequest request = CallsignField();
  request.text = "DL1ABC";
  for (auto _ : state) {
    console::FieldResult r = console::RunField(b.tk, request);
    request.cursor = r.cursor;
    benchmark::DoNotOptimize(r.cursor);
  }
  state.counters["presents/call"] =
      benchmark::Counter(static_cast<double>(b.backend.presents) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleCallsignCall);

}  // namespace
