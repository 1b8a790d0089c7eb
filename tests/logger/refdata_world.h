// A logger state over the test world, working in a fresh temporary directory
// that the reference files of a test are written into or copied to.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "logger/logger_state.h"
#include "platform/files.h"
#include "tests/support/test_world.h"

namespace testing_support {

struct RefDataWorld {
  RefDataWorld() : state(world.con, world.clock, world.tones) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qmt-refdata-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) throw std::runtime_error("cannot make a temporary directory");
    dir = made;
    state.workDir = dir;
  }
  ~RefDataWorld() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void write(const std::string& name, const std::string& bytes) const {
    ASSERT_EQ(platform::WriteFileAtomic(dir + "/" + name, bytes), platform::FileResult::kOk);
  }
  void copyFixture(const std::string& fixture, const std::string& name) const {
    std::filesystem::copy_file(std::string(QMT_TEST_DATA) + "/refdata/" + fixture, dir + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  }

  std::string row(int r) const { return world.screen.rowText(r); }

  TestWorld world;
  logger::LoggerState state;
  std::string dir;
};

}  // namespace testing_support
