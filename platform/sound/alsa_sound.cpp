// The sound output on ALSA, with WAV files read by libsndfile. Built only
// where both libraries were found (QMT_HAVE_ALSA); platform/sound/sound.cpp gives
// the stand-in that says there is no sound device otherwise.
#ifdef QMT_HAVE_ALSA

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/sound/sound.h"
#include "platform/sound/tones.h"

namespace platform {

namespace {

class AlsaSound : public Sound {
 public:
  AlsaSound(std::string device, std::string config) : device_(std::move(device)), config_(std::move(config)) {}
  ~AlsaSound() override {
    stop();
    closeTones();
  }

  SoundResult playWav(const std::string& path, bool synchronous) override {
    stop();
    // A device without mixing takes one stream at a time.
    closeTones();
    if (!FileExists(path)) return SoundResult::kNoFile;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return SoundResult::kBadFile;
    snd_config_t* config = nullptr;
    snd_pcm_t* pcm = openDevice(config);
    if (!pcm) {
      sf_close(file);
      return SoundResult::kNoDevice;
    }
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                           static_cast<unsigned>(info.channels), static_cast<unsigned>(info.samplerate), 1,
                           200000) < 0) {
      Close(pcm, config, file);
      return SoundResult::kNoDevice;
    }
    stopRequested_ = false;
    if (synchronous) {
      Play(pcm, config, file, info.channels, stopRequested_);
    } else {
      player_ = std::thread([pcm, config, file, channels = info.channels, this] {
        Play(pcm, config, file, channels, stopRequested_);
      });
    }
    return SoundResult::kOk;
  }

  // The tone stream stays open from one tone to the next: opening a device
  // can take longer than a dot of the sidetone.
  SoundResult playTone(int frequencyHz, int ms) override {
    stop();
    if (!tonePcm_) {
      tonePcm_ = openDevice(toneConfig_);
      if (!tonePcm_) return SoundResult::kNoDevice;
      if (snd_pcm_set_params(tonePcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kToneRate, 1,
                             kToneLatencyUs) < 0) {
        closeTones();
        return SoundResult::kNoDevice;
      }
      snd_pcm_nonblock(tonePcm_, 1);
    }
    const std::vector<int16_t> samples = ToneSamples(frequencyHz, ms, kToneRate);
    if (snd_pcm_prepare(tonePcm_) < 0) {
      closeTones();
      return SoundResult::kNoDevice;
    }
    // The stream is driven without blocking and waited on with a bound: a
    // device that stalls ends the tone late, never holds the program.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms + kToneSlackMs);
    const int16_t* at = samples.data();
    auto left = static_cast<snd_pcm_sframes_t>(samples.size());
    while (left > 0) {
      snd_pcm_sframes_t n = snd_pcm_writei(tonePcm_, at, static_cast<snd_pcm_uframes_t>(left));
      if (n == -EAGAIN) {
        if (std::chrono::steady_clock::now() > giveUp) break;
        snd_pcm_wait(tonePcm_, 10);
        continue;
      }
      if (n < 0) n = snd_pcm_recover(tonePcm_, static_cast<int>(n), 1);
      if (n < 0) {
        closeTones();
        return SoundResult::kNoDevice;
      }
      at += n;
      left -= n;
    }
    // Returns when the tone has sounded, as the speaker's beep did.
    snd_pcm_drain(tonePcm_);
    while (snd_pcm_state(tonePcm_) == SND_PCM_STATE_DRAINING && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    snd_pcm_drop(tonePcm_);
    return SoundResult::kOk;
  }

  void stop() override {
    stopRequested_ = true;
    if (player_.joinable()) player_.join();
  }

 private:
  static constexpr unsigned kToneRate = 48000;
  static constexpr unsigned kToneLatencyUs = 30000;
  static constexpr int kToneSlackMs = 250;

  void closeTones() {
    if (tonePcm_) snd_pcm_close(tonePcm_);
    if (toneConfig_) snd_config_delete(toneConfig_);
    tonePcm_ = nullptr;
    toneConfig_ = nullptr;
  }

  // Opened without blocking, so that a device another program holds is "no
  // device" at once rather than a wait; played blocking.
  snd_pcm_t* openDevice(snd_config_t*& config) {
    snd_pcm_t* pcm = nullptr;
    if (config_.empty()) {
      if (snd_pcm_open(&pcm, device_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
      snd_pcm_nonblock(pcm, 0);
      return pcm;
    }
    // A configuration of our own (the tests route the output into a file).
    snd_input_t* in = nullptr;
    if (snd_config_top(&config) < 0) return nullptr;
    if (snd_input_buffer_open(&in, config_.data(), static_cast<ssize_t>(config_.size())) < 0 ||
        snd_config_load(config, in) < 0 ||
        snd_pcm_open_lconf(&pcm, device_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK, config) < 0) {
      if (in) snd_input_close(in);
      snd_config_delete(config);
      config = nullptr;
      return nullptr;
    }
    snd_input_close(in);
    snd_pcm_nonblock(pcm, 0);
    return pcm;
  }

  static void Close(snd_pcm_t* pcm, snd_config_t* config, SNDFILE* file) {
    snd_pcm_close(pcm);
    if (config) snd_config_delete(config);
    sf_close(file);
  }

  static void Play(snd_pcm_t* pcm, snd_config_t* config, SNDFILE* file, int channels, std::atomic<bool>& stop) {
    std::vector<short> buffer(static_cast<size_t>(1024 * channels));
    for (;;) {
      if (stop) {
        snd_pcm_drop(pcm);
        break;
      }
      const sf_count_t frames = sf_readf_short(file, buffer.data(), 1024);
      if (frames <= 0) {
        snd_pcm_drain(pcm);
        break;
      }
      const short* at = buffer.data();
      snd_pcm_sframes_t left = frames;
      while (left > 0) {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, at, static_cast<snd_pcm_uframes_t>(left));
        if (n < 0) n = snd_pcm_recover(pcm, static_cast<int>(n), 1);
        if (n < 0) {
          left = 0;
          stop = true;
          break;
        }
        at += n * channels;
        left -= n;
      }
    }
    Close(pcm, config, file);
  }

  std::string device_;
  std::string config_;
  std::atomic<bool> stopRequested_{false};
  std::thread player_;
  snd_pcm_t* tonePcm_ = nullptr;
  snd_config_t* toneConfig_ = nullptr;
};

// ALSA reports a missing card on stderr, which is the logger's screen: the
// result code says it all.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<Sound> MakeSystemSound(const std::string& device, const std::string& alsaConfig) {
  snd_lib_error_set_handler(SilentAlsaError);
  return std::make_unique<AlsaSound>(device, alsaConfig);
}

}  // namespace platform

#endif  // QMT_HAVE_ALSA
