#include "platform/sound/tones.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

void BellTones::beep(int frequencyHz, int ms) {
  if (frequencyHz < kSilentToneHz && bell_) bell_();
  clock_.sleepMs(ms);
}

void BellTones::messageBeep(unsigned) {
  if (bell_) bell_();
}

void SoundTones::beep(int frequencyHz, int ms) {
  if (frequencyHz >= kSilentToneHz) {
    clock_.sleepMs(ms);
    return;
  }
  if (!deviceFailed_ && sound_.playTone(frequencyHz, ms) == SoundResult::kOk) return;
  deviceFailed_ = true;
  bell_.beep(frequencyHz, ms);
}

std::vector<int16_t> ToneSamples(int frequencyHz, int ms, int sampleRate) {
  const auto frames = static_cast<size_t>(std::lround(static_cast<double>(ms) * sampleRate / 1000.0));
  std::vector<int16_t> samples(frames);
  // 4 ms of ramp at each end, less for a tone too short to hold two.
  const size_t ramp = std::min(static_cast<size_t>(sampleRate / 250), frames / 4);
  const double step = 2.0 * std::numbers::pi * frequencyHz / sampleRate;
  for (size_t i = 0; i < frames; ++i) {
    double gain = 1.0;
    const size_t fromEnd = frames - 1 - i;
    if (ramp > 0 && std::min(i, fromEnd) < ramp)
      gain = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(std::min(i, fromEnd)) / ramp);
    samples[i] = static_cast<int16_t>(std::lround(16384.0 * gain * std::sin(step * static_cast<double>(i))));
  }
  return samples;
}

}  // namespace platform
