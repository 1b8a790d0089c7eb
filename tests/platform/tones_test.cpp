#include "platform/sound/tones.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// How often the samples cross zero upwards: the tone's cycles.
int RisingCrossings(const std::vector<int16_t>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0 ? 1 : 0;
  return n;
}

TEST(ToneSamples, LastTheirLengthAtTheirFrequencyAndStartAndEndQuiet) {
  struct Case {
    int hz, ms, rate;
  };
  const Case cases[] = {{690, 33, 48000}, {690, 48, 48000}, {1000, 145, 8000}, {440, 2, 48000}};
  for (const Case& c : cases) {
    const std::vector<int16_t> s = platform::ToneSamples(c.hz, c.ms, c.rate);
    ASSERT_EQ(s.size(), static_cast<size_t>(c.ms * c.rate / 1000)) << c.hz << " " << c.ms;
    const int cycles = c.hz * c.ms / 1000;
    EXPECT_NEAR(RisingCrossings(s), cycles, 1) << c.hz << " " << c.ms;
    // No click: the first and last samples are (near) silence.
    EXPECT_LT(std::abs(s.front()), 200);
    EXPECT_LT(std::abs(s.back()), 1000);
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LE(peak, 16384);
    if (c.ms >= 20) {
      EXPECT_GT(peak, 16000) << "the middle is at full level";
    }
  }
}

struct SoundTonesWorld {
  platform::VirtualClock clock;
  platform::RecordingSound sound{clock};
  int bells = 0;
  platform::SoundTones tones{clock, sound, [this] { ++bells; }};
};

TEST(SoundTones, AudibleTonesPlayOnTheSoundOutputAndGapsOnlyWait) {
  SoundTonesWorld w;
  const int64_t t0 = w.clock.monotonicMs();
  w.tones.beep(690, 48);
  w.tones.beep(32767, 48);
  w.tones.beep(690, 145);
  const std::vector<platform::RecordingSound::Tone> expected = {{690, 48}, {690, 145}};
  EXPECT_EQ(w.sound.tones, expected);
  EXPECT_EQ(w.clock.monotonicMs() - t0, 48 + 48 + 145);
  EXPECT_EQ(w.bells, 0);
  EXPECT_EQ(w.tones.soundOutput(), &w.sound);
}

TEST(SoundTones, WithoutADeviceTheBellRingsAndTheToneStillTakesItsTime) {
  SoundTonesWorld w;
  w.sound.noDevice = true;
  const int64_t t0 = w.clock.monotonicMs();
  w.tones.beep(690, 33);
  w.tones.beep(32767, 33);
  EXPECT_EQ(w.bells, 1) << "the gap rings nothing";
  EXPECT_EQ(w.clock.monotonicMs() - t0, 66);
  // A device that comes back is not asked again in this run: one failed
  // attempt, never one per element of the sidetone.
  w.sound.noDevice = false;
  w.tones.beep(690, 33);
  EXPECT_TRUE(w.sound.tones.empty());
  EXPECT_EQ(w.bells, 2);
}

}  // namespace
