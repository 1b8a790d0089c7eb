// The exit status of a program run in tmux: tmux can mark a pane dead before
// it has the status of its program, so a wrapper writes it to a file.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "platform/files.h"

namespace testing_support {

// Runs the program given as $0 and writes its exit status to the file $1.
inline constexpr const char* kStatusWrapper = "\"$0\"; echo $? > \"$1.tmp\"; mv \"$1.tmp\" \"$1\"";

// The text of the file at `path` once it is there and not empty, waiting up to
// `tries` times 50 ms; empty if it never comes.
inline std::string WaitForFile(const std::string& path, int tries = 300) {
  for (int i = 0; i < tries; ++i) {
    if (auto text = platform::ReadWholeFile(path); text && !text->empty()) return *text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

// The exit status the wrapper wrote (waiting for it, briefly).
inline std::string ExitStatus(const std::string& path) {
  std::string text = WaitForFile(path);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace testing_support
