// A logger state for the typed commands: the configuration defaults, a
// contest named ZQA24 in a fresh working directory, past the start-up, over
// a scripted console that keeps every frame it presented.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/configuration.h"
#include "console/program_end.h"
#include "logger/commands/command_dispatcher.h"
#include "logger/startup/contest_choice.h"
#include "logger/logger_state.h"
#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/files.h"
#include "platform/sound/tones.h"
#include "tests/logger/support/startup_screen_fixture.h"
#include "tests/support/recording_rig.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// The frame-keeping console, with a key that arrives after type-ahead was
// discarded (the operator answering the farewell) and a look at the world
// when the first key is read.
struct CommandBackend : FrameRecordingBackend {
  void flushInput() override {
    FrameRecordingBackend::flushInput();
    if (keyAfterFlush) type(" ");
  }
  std::optional<platform::KeyEvent> readKey() override {
    if (onFirstRead) {
      auto look = std::move(onFirstRead);
      onFirstRead = nullptr;
      look();
    }
    return FrameRecordingBackend::readKey();
  }
  bool keyAfterFlush = true;
  std::function<void()> onFirstRead;
};

struct CommandWorld {
  CommandWorld() : con(screen, 25, 80), tones(clock), st(con, clock, tones) {
    screen.attach(con);
    st.rig = &rig;
    st.workDir = dir.path();
    clock.set({2024, 3, 9, 14, 5, 0});
    console::SetConfigurationDefaults(st.tk);
    st.tk.inputBackColour = st.tk.window.windowColour;
    st.tk.startupPhase = 0;
    st.modeText = "CW";
    st.tk.fieldInput.modeText = "CW";
    logger::SetContestName(st, "ZQA24");
  }

  // The word as the call field hands it over, left with Enter, after `keys`
  // are scripted for what the command asks.
  logger::CommandEnding typed(const std::string& word, std::string_view keys = "") {
    screen.type(keys);
    callField.inputText = word;
    callField.inputExitCode = console::FIELD_EXIT_ENTER;
    return logger::DispatchTypedCommand(st, callField);
  }

  std::string file(const std::string& name) const { return platform::ReadWholeFile(dir.file(name)).value_or(""); }
  bool exists(const std::string& name) const { return platform::FileExists(dir.file(name)); }
  // The value of a key line of QM.INI, or "<none>".
  std::string iniValue(std::string_view key) const {
    const std::string ini = file("QM.INI");
    std::string head(key);
    head.resize(console::CONFIG_KEY_COLUMNS, ' ');
    head += '=';
    size_t at = ini.find("\n" + head);
    if (at == std::string::npos) return "<none>";
    at += 1 + head.size();
    return ini.substr(at, ini.find('\r', at) - at);
  }
  bool shown(int row, int col, const std::string& text) const { return screen.everShown(row, col, text); }
  std::string now(int row, int col, int length) const { return screen.text(row, col, length); }
  // Beeps of the sidetone pitch: a double beep gives two, a plain beep one.
  int beeps() const {
    int n = 0;
    for (const auto& t : tones.calls) n += t.frequencyHz == st.tk.sidetoneHz ? 1 : 0;
    return n;
  }

  TempDir dir;
  platform::VirtualClock clock;
  CommandBackend screen;
  platform::Console con;
  platform::RecordingTones tones;
  logger::LoggerState st;
  RecordingRig rig;
  console::FieldArgs callField;
};

// The recording rig a CommandWorld's state holds.
inline const RecordingRig& RigOf(const logger::LoggerState& st) { return *static_cast<const RecordingRig*>(st.rig); }

}  // namespace testing_support
