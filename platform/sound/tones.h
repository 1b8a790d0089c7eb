// Tones: a tone of a frequency and length, and the system's message beep.
// The real backend can only ring the terminal bell; the test backend records.
#pragma once

#include <functional>
#include <vector>

#include "platform/clock.h"

namespace platform {

class Tones {
 public:
  virtual ~Tones() = default;
  // Blocks for `ms` like the PC speaker does.
  virtual void beep(int frequencyHz, int ms) = 0;
  virtual void messageBeep(unsigned type) = 0;
};

// Rings the bell for audible tones and waits the tone's length on the clock.
class BellTones : public Tones {
 public:
  BellTones(Clock& clock, std::function<void()> bell) : clock_(clock), bell_(std::move(bell)) {}
  void beep(int frequencyHz, int ms) override;
  void messageBeep(unsigned type) override;

 private:
  Clock& clock_;
  std::function<void()> bell_;
};

struct ToneCall {
  int frequencyHz;
  int ms;
  bool operator==(const ToneCall&) const = default;
};

class RecordingTones : public Tones {
 public:
  explicit RecordingTones(Clock& clock) : clock_(clock) {}
  void beep(int frequencyHz, int ms) override {
    calls.push_back({frequencyHz, ms});
    clock_.sleepMs(ms);
  }
  void messageBeep(unsigned type) override { messageBeeps.push_back(type); }

  std::vector<ToneCall> calls;
  std::vector<unsigned> messageBeeps;

 private:
  Clock& clock_;
};

}  // namespace platform
