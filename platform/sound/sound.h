// Sound: WAV files played to the end (synchronous) or in the background
// (asynchronous), a playing sound stopped, and tones generated as samples.
// A missing device is a result, never a crash or a hang.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace platform {

enum class SoundResult { kOk, kNoFile, kNoDevice, kBadFile };

class Sound {
 public:
  virtual ~Sound() = default;
  virtual SoundResult playWav(const std::string& path, bool synchronous) = 0;
  // A tone of `ms`, returning when it has sounded; a WAV playing in the
  // background is stopped first.
  virtual SoundResult playTone(int frequencyHz, int ms) = 0;
  virtual void stop() = 0;
};

// The system's sound output: ALSA with the file read by libsndfile; the
// device and, for tests, an ALSA configuration text of its own.
std::unique_ptr<Sound> MakeSystemSound(const std::string& device = "default", const std::string& alsaConfig = "");

struct SoundPlay {
  int64_t startNs = 0;
  int64_t endNs = 0;
  std::string path;
  bool synchronous = false;
};

// Keeps every play; a synchronous play lasts its file's given length on the
// clock.
class RecordingSound : public Sound {
 public:
  explicit RecordingSound(Clock& clock) : clock_(clock) {}
  SoundResult playWav(const std::string& path, bool synchronous) override;
  SoundResult playTone(int frequencyHz, int ms) override;
  void stop() override { ++stops; }

  std::map<std::string, int64_t> lengthMs;  // per path; 1000 when not given
  std::set<std::string> badFiles;           // plays of these fail
  bool noDevice = false;                    // every play finds no device
  std::vector<SoundPlay> plays;
  struct Tone {
    int frequencyHz, ms;
    bool operator==(const Tone&) const = default;
  };
  std::vector<Tone> tones;
  int stops = 0;

 private:
  Clock& clock_;
};

}  // namespace platform
