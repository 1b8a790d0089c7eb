#include "platform/sound/sound.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/sound/tones.h"
#include "tests/support/temp_dir.h"

namespace {

// A WAV file of 16-bit mono samples at 8000 Hz.
std::string Wav(const std::string& samples) {
  auto le32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
  };
  auto le16 = [](uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
  return "RIFF" + le32(36 + static_cast<uint32_t>(samples.size())) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) +
         le32(8000) + le32(16000) + le16(2) + le16(16) + "data" + le32(static_cast<uint32_t>(samples.size())) + samples;
}

// The system's sound output on an ALSA configuration of the test's own that
// writes what is played, raw, into `out`.
std::unique_ptr<platform::Sound> SoundIntoFile(const std::string& out) {
  return platform::MakeSystemSound(
      "qmtest", "pcm.qmtest { type file slave.pcm { type null } file \"" + out + "\" format \"raw\" }\n");
}

TEST(AlsaSound, PlaysAWavThroughAlsaIntoAFile) {
  testing_support::TempDir dir;
  std::string samples;
  for (int i = 0; i < 1600; ++i) {
    const auto v = static_cast<uint16_t>((i * 37) & 0x7FFF);
    samples += static_cast<char>(v & 0xFF);
    samples += static_cast<char>(v >> 8);
  }
  dir.write("F3.WAV", Wav(samples));
  const std::string out = dir.file("out.raw");
  std::unique_ptr<platform::Sound> sound = SoundIntoFile(out);
#ifndef QMT_HAVE_ALSA
  GTEST_SKIP() << "built without ALSA";
#endif
  ASSERT_EQ(sound->playWav(dir.file("F3.WAV"), true), platform::SoundResult::kOk);
  EXPECT_EQ(platform::ReadWholeFile(out).value_or(""), samples);

  EXPECT_EQ(sound->playWav(dir.file("F4.WAV"), true), platform::SoundResult::kNoFile);
  dir.write("BAD.WAV", "not a sound");
  EXPECT_EQ(sound->playWav(dir.file("BAD.WAV"), true), platform::SoundResult::kBadFile);
  std::unique_ptr<platform::Sound> none = platform::MakeSystemSound("qmt_no_such_device", "pcm.other { type null }\n");
  EXPECT_EQ(none->playWav(dir.file("F3.WAV"), true), platform::SoundResult::kNoDevice);

  // Played in the background and stopped: the call returns at once.
  ASSERT_EQ(sound->playWav(dir.file("F3.WAV"), false), platform::SoundResult::kOk);
  sound->stop();
}

// Tones are generated at 48,000 samples a second, mono, 16 bits, and follow
// one another on the same stream.
TEST(AlsaSound, RendersTonesThroughAlsaIntoAFile) {
  testing_support::TempDir dir;
  const std::string out = dir.file("tones.raw");
  std::unique_ptr<platform::Sound> sound = SoundIntoFile(out);
#ifndef QMT_HAVE_ALSA
  GTEST_SKIP() << "built without ALSA";
#endif
  ASSERT_EQ(sound->playTone(690, 33), platform::SoundResult::kOk);
  ASSERT_EQ(sound->playTone(1000, 20), platform::SoundResult::kOk);
  sound.reset();  // the file plugin writes out what it holds on close
  std::string expected;
  for (const auto& [hz, ms] : {std::pair{690, 33}, std::pair{1000, 20}})
    for (int16_t v : platform::ToneSamples(hz, ms, 48000)) {
      expected += static_cast<char>(v & 0xFF);
      expected += static_cast<char>((v >> 8) & 0xFF);
    }
  const std::string written = platform::ReadWholeFile(out).value_or("");
  EXPECT_EQ(written.size(), (1584u + 960u) * 2);
  EXPECT_TRUE(written == expected) << "the samples as generated, nothing resampled or dropped";

  std::unique_ptr<platform::Sound> none = platform::MakeSystemSound("qmt_no_such_device", "pcm.other { type null }\n");
  EXPECT_EQ(none->playTone(690, 33), platform::SoundResult::kNoDevice);
}

}  // namespace
