// A logger state over a scripted console that keeps every presented frame, in
// a fresh working directory, for the start-up screens.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/program_end.h"
#include "logger/logger_state.h"
#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/files.h"
#include "platform/terminal/test_console.h"
#include "platform/sound/tones.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// Keeps the screen as it stood before each key was taken, so that a script
// typed ahead still leaves every prompt it answered on record.
class FrameRecordingBackend : public platform::TestConsoleBackend {
 public:
  void attach(platform::Console& console) { console_ = &console; }
  std::optional<platform::KeyEvent> readKey() override {
    if (console_) console_->present();
    return TestConsoleBackend::readKey();
  }
  void present(const platform::Page& page, const platform::CursorState& cursor) override {
    TestConsoleBackend::present(page, cursor);
    // Idle polling presents the same frame over and over: keep each once.
    if (frames_.empty() || !(frames_.back().cells == shown().cells)) frames_.push_back(shown());
  }
  // Whether `text` stood at the 1-based position in any presented frame.
  bool everShown(int row, int col, const std::string& text) const {
    for (const auto& page : frames_) {
      std::string got;
      for (size_t i = 0; i < text.size(); ++i) {
        int r = row - 1, c = col - 1 + static_cast<int>(i);
        if (r < 0 || r >= page.rows || c < 0 || c >= page.cols) break;
        got += static_cast<char>(page.at(r, c).ch);
      }
      if (got == text) return true;
    }
    return false;
  }

 private:
  std::vector<platform::Page> frames_;
  platform::Console* console_ = nullptr;
};

struct StartupScreen : ::testing::Test {
  enum Outcome { kReturned, kEnded, kWaitingForKeys };

  StartupScreen() : con(screen, 25, 80), tones(clock), st(con, clock, tones) {
    screen.attach(con);
    st.workDir = dir.path();
    st.tk.window.windowColour = 1;
    st.tk.startupPhase = 1;
    clock.set({2024, 3, 1, 10, 0, 0});
    for (const char* name : {"ZQA.MLT", "DXCC.CTY", "ZQA.CTY"}) {
      EXPECT_EQ(platform::CopyFileOverwrite(std::string(QMT_SOURCE_DIR) + "/data/" + name, dir.file(name)),
                platform::FileResult::kOk);
    }
  }

  template <typename Step>
  Outcome run(Step step) {
    try {
      step(st);
      return kReturned;
    } catch (const console::ProgramEnd&) {
      return kEnded;
    } catch (const platform::ScriptExhausted&) {
      return kWaitingForKeys;
    }
  }

  void writeFile(const std::string& name, const std::string& bytes) {
    ASSERT_EQ(platform::WriteFileAtomic(dir.file(name), bytes), platform::FileResult::kOk);
  }
  std::string fileBytes(const std::string& name) const { return platform::ReadWholeFile(dir.file(name)).value_or(""); }
  bool shown(int row, int col, const std::string& text) const { return screen.everShown(row, col, text); }
  std::string now(int row, int col, int length) const { return screen.text(row, col, length); }

  TempDir dir;
  platform::VirtualClock clock;
  FrameRecordingBackend screen;
  platform::Console con;
  platform::RecordingTones tones;
  logger::LoggerState st;
};

}  // namespace testing_support
