// A checker over the test world: its program state in a fresh working
// directory, with helpers to write the files a test needs there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checker/checker_state.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace testing_support {

struct CheckerWorld {
  CheckerWorld() : state(world.con, world.clock, world.tones) {
    state.workDir = dir.path();
    state.tk.window.boxTop = 1;
    state.tk.window.boxLeft = 1;
  }

  void write(const std::string& name, std::string_view bytes) const {
    platform::WriteFileAtomic(dir.file(name), bytes);
  }
  // Lines joined with CR LF, as the logger writes them.
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
  }
  std::string text(int row, int col, int length) {
    world.show();
    return world.text(row, col, length);
  }

  TestWorld world;
  TempDir dir;
  checker::CheckerState state;
};

}  // namespace testing_support
