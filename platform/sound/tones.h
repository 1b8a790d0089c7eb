// Tones: a tone of a frequency and length, and the system's message beep.
// The real backend generates the tone as samples on the sound output that
// plays the voice files, and rings the terminal bell only where no sound
// device opens; the test backend records.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/clock.h"
#include "platform/sound/sound.h"

namespace platform {

// Frequencies from here up are the silent gaps between beeps (32767 Hz is
// the system's "above hearing"): they wait and sound nothing.
constexpr int kSilentToneHz = 20000;

class Tones {
 public:
  virtual ~Tones() = default;
  // Blocks for `ms` like the PC speaker does.
  virtual void beep(int frequencyHz, int ms) = 0;
  virtual void messageBeep(unsigned type) = 0;
  // The sound output the tones play on, for the voice files to share; none
  // for the bell and the recording backends.
  virtual Sound* soundOutput() { return nullptr; }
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

// Plays audible tones on `sound`; once the device fails to open, the rest of
// the run rings the bell instead, so a missing device costs one attempt and
// never a hang. The message beep stays the bell: it is the desktop's own
// notification, not a tone of the program.
class SoundTones : public Tones {
 public:
  SoundTones(Clock& clock, Sound& sound, std::function<void()> bell)
      : clock_(clock), sound_(sound), bell_(clock, std::move(bell)) {}
  void beep(int frequencyHz, int ms) override;
  void messageBeep(unsigned type) override { bell_.messageBeep(type); }
  Sound* soundOutput() override { return &sound_; }

 private:
  Clock& clock_;
  Sound& sound_;
  BellTones bell_;
  bool deviceFailed_ = false;
};

// One tone as 16-bit mono samples: a sine at half scale whose first and last
// few milliseconds ramp, so that a keyed sidetone does not click.
std::vector<int16_t> ToneSamples(int frequencyHz, int ms, int sampleRate);

struct ToneCall {
  int frequencyHz;
  int ms;
  int64_t startNs = 0;  // on the clock, when the tone began
  bool operator==(const ToneCall&) const = default;
};

class RecordingTones : public Tones {
 public:
  explicit RecordingTones(Clock& clock) : clock_(clock) {}
  void beep(int frequencyHz, int ms) override {
    calls.push_back({frequencyHz, ms, clock_.monotonicNs()});
    clock_.sleepMs(ms);
  }
  void messageBeep(unsigned type) override { messageBeeps.push_back(type); }

  std::vector<ToneCall> calls;
  std::vector<unsigned> messageBeeps;

 private:
  Clock& clock_;
};

}  // namespace platform
