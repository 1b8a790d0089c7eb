#include "platform/sound/sound.h"

#include "platform/files.h"

namespace platform {

SoundResult RecordingSound::playWav(const std::string& path, bool synchronous) {
  if (!FileExists(path)) return SoundResult::kNoFile;
  if (noDevice) return SoundResult::kNoDevice;
  if (badFiles.contains(path)) return SoundResult::kBadFile;
  SoundPlay play;
  play.startNs = clock_.monotonicNs();
  play.path = path;
  play.synchronous = synchronous;
  auto length = lengthMs.find(path);
  if (synchronous) clock_.sleepMs(length == lengthMs.end() ? 1000 : length->second);
  play.endNs = clock_.monotonicNs();
  plays.push_back(play);
  return SoundResult::kOk;
}

SoundResult RecordingSound::playTone(int frequencyHz, int ms) {
  if (noDevice) return SoundResult::kNoDevice;
  tones.push_back({frequencyHz, ms});
  clock_.sleepMs(ms);
  return SoundResult::kOk;
}

#ifndef QMT_HAVE_ALSA
namespace {
// Built without ALSA: every play says there is no sound device.
class NoSound : public Sound {
 public:
  SoundResult playWav(const std::string& path, bool) override {
    return FileExists(path) ? SoundResult::kNoDevice : SoundResult::kNoFile;
  }
  SoundResult playTone(int, int) override { return SoundResult::kNoDevice; }
  void stop() override {}
};
}  // namespace

std::unique_ptr<Sound> MakeSystemSound(const std::string&, const std::string&) { return std::make_unique<NoSound>(); }
#endif

}  // namespace platform
