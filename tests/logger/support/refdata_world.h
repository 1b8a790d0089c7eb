// A logger state over the test world, working in a fresh temporary directory
// that the reference files of a test are written into or copied to. Its clock
// notes the message line at every pause, so a message that is shown for a
// while and then cleared can still be checked.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "logger/logger_state.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace testing_support {

struct PauseRecord {
  int64_t ms;
  std::string messageLine;
  bool operator==(const PauseRecord&) const = default;
};

class PauseRecordingClock : public platform::Clock {
 public:
  PauseRecordingClock(platform::VirtualClock& inner, const platform::TestConsoleBackend& screen)
      : inner_(inner), screen_(screen) {}
  platform::DateTime utcNow() override { return inner_.utcNow(); }
  platform::DateTime localNow() override { return inner_.localNow(); }
  int64_t monotonicMs() override { return inner_.monotonicMs(); }
  void sleepMs(int64_t ms) override {
    pauses.push_back({ms, screen_.rowText(25)});
    inner_.sleepMs(ms);
  }
  std::vector<PauseRecord> pauses;

 private:
  platform::VirtualClock& inner_;
  const platform::TestConsoleBackend& screen_;
};

struct RefDataWorld {
  RefDataWorld() : clock(world.clock, world.screen), state(world.con, clock, world.tones), dir(temp.path()) {
    state.workDir = dir;
  }

  void write(const std::string& name, const std::string& bytes) const {
    ASSERT_EQ(platform::WriteFileAtomic(dir + "/" + name, bytes), platform::FileResult::kOk);
  }
  void copyFixture(const std::string& fixture, const std::string& name) const {
    std::filesystem::copy_file(std::string(QMT_TEST_DATA) + "/refdata/" + fixture, dir + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  }

  std::string row(int r) const { return world.screen.rowText(r); }

  // Whether some pause of `ms` showed exactly `messageLine` on row 25.
  bool paused(int64_t ms, const std::string& messageLine) const {
    for (const PauseRecord& p : clock.pauses) {
      if (p.ms == ms && p.messageLine == messageLine) return true;
    }
    return false;
  }

  TempDir temp;
  TestWorld world;
  PauseRecordingClock clock;
  logger::LoggerState state;
  std::string dir;
};

}  // namespace testing_support
