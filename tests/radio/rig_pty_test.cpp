// Rig control through the real serial layer: the radio emulators on a
// pseudo-terminal (binary replies through termios in raw mode), and an
// independent Kenwood-protocol peer, Hamlib's rigctlcom over its dummy rig,
// on a pseudo-terminal pair made by socat.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "console/configuration.h"
#include "platform/ports/pseudo_terminal.h"
#include "platform/ports/serial.h"
#include "radio/rig/rig_control.h"
#include "radio/rig/serial_cat_channels.h"
#include "radio/serial_channels.h"
#include "tests/support/rig_emulators.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

using namespace testing_support;

constexpr int kLinkMs = 900;

// Virtual time, except that the link wait after a poll gives the radio at the
// other end of the line its chance to answer.
class PeerClock : public platform::VirtualClock {
 public:
  std::function<void()> onLinkWait;
  void sleepMs(int64_t ms) override {
    if (ms == kLinkMs && onLinkWait) onLinkWait();
    VirtualClock::sleepMs(ms);
  }
};

struct PtyWorld {
  PtyWorld() : con(screen, 25, 80), tones(clock), tk(con, clock, tones), channels(ports), cat(channels) {
    console::SetConfigurationDefaults(tk);
    tk.settings.rigLinkMs = kLinkMs;
    tk.settings.bandIndex = 3;
    tk.settings.rig1Port = 5;
    for (const char* f : {"TS2000.QM", "FT1000MP.QM", "FT847.QM", "IC706G.QM", "ORION.QM", "TT538.QM"})
      dir.write(f, platform::ReadWholeFile(std::string(QMT_SOURCE_DIR) + "/data/" + f).value_or(""));
  }
  ~PtyWorld() { unsetenv("QM_COM5"); }

  std::string row25(int col, int length) {
    con.present();
    return screen.text(25, col, length);
  }

  PeerClock clock;
  platform::TestConsoleBackend screen;
  platform::Console con;
  platform::RecordingTones tones;
  console::Toolkit tk;
  TempDir dir;
  radio::RigHost host;
  platform::TermiosSerialPorts ports;
  radio::SerialChannels channels;
  radio::SerialCatChannels cat;
  radio::RigControl rig{tk, host, dir.path(), &cat};
};

struct PtyCase {
  const char* model;
  std::function<std::unique_ptr<RadioEmulator>()> make;
};

TEST(RigOnPseudoTerminal, EveryFamilyPollsAndTunesThroughTermios) {
  const PtyCase cases[] = {
      {"TS2000", [] { return std::make_unique<KenwoodEmulator>(); }},
      {"FT1000MP", [] { return std::make_unique<YaesuEmulator>(); }},
      {"FT847", [] { return std::make_unique<Ft847Emulator>(); }},
      {"IC706G", [] { return std::make_unique<IcomEmulator>(); }},
      {"ORION", [] { return std::make_unique<OrionEmulator>(); }},
  };
  for (const PtyCase& c : cases) {
    platform::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    PtyWorld world;
    setenv("QM_COM5", pty.slavePath().c_str(), 1);
    std::unique_ptr<RadioEmulator> radio = c.make();
    world.clock.onLinkWait = [&] {
      if (pty.waitReadable(1000)) pty.writeToSlave(radio->receive(pty.readFromSlave()));
    };
    world.tk.settings.radio1File = c.model;
    ASSERT_TRUE(world.rig.loadRigParameterFiles()) << c.model;
    world.rig.poll(false);
    EXPECT_EQ(world.row25(18, 9), "14.025.00") << c.model;
    const platform::PseudoTerminal::LineView line = pty.slaveLine();
    EXPECT_EQ(line.bitsPerSecond, 4800) << c.model;
    EXPECT_TRUE(line.raw) << c.model;

    world.rig.qsyToMemory("14.031.20", ' ');
    // The frequency command is taken before the next poll's.
    world.clock.onLinkWait = [&] {
      if (pty.waitReadable(1000)) pty.writeToSlave(radio->receive(pty.readFromSlave()));
    };
    pty.waitReadable(1000);
    radio->receive(pty.readFromSlave());
    EXPECT_EQ(radio->hz, 14031200) << c.model;
    world.rig.poll(false);
    EXPECT_EQ(world.row25(18, 9), "14.031.20") << c.model;
  }
}

// A program of the machine running beside the test until it ends.
class Peer {
 public:
  explicit Peer(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Peer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

bool WaitFor(const std::function<bool()>& done, int ms) {
  for (int waited = 0; waited < ms; waited += 20) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

TEST(RigWithHamlibPeer, ReadsAndSetsTheFrequencyOfAnEmulatedKenwood) {
  if (!ProgramAvailable("socat") || !ProgramAvailable("rigctlcom"))
    GTEST_SKIP() << "socat and Hamlib's rigctlcom (libhamlib-utils) are not installed";
  PtyWorld world;
  const std::string radioSide = world.dir.file("radio"), loggerSide = world.dir.file("logger");
  Peer socat({"socat", "pty,raw,echo=0,link=" + radioSide, "pty,raw,echo=0,link=" + loggerSide});
  ASSERT_TRUE(socat.running());
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(radioSide) && std::filesystem::exists(loggerSide); }, 5000));
  // rigctlcom speaks the Kenwood command set over the dummy rig of Hamlib.
  Peer rigctlcom({"rigctlcom", "-m", "1", "-R", radioSide, "-S", "4800"});
  ASSERT_TRUE(rigctlcom.running());
  setenv("QM_COM5", loggerSide.c_str(), 1);
  // The reply of a real peer takes real time: the link wait waits for it to
  // come in whole.
  world.clock.onLinkWait = [&] {
    platform::SerialPort* port = world.channels.port(radio::kRig1Channel);
    if (!port) return;
    WaitFor([&] { return port->bytesWaiting() > 0; }, 800);
    for (int last = -1; port->bytesWaiting() != last;) {
      last = port->bytesWaiting();
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
  };
  world.tk.settings.radio1File = "TS2000";
  ASSERT_TRUE(world.rig.loadRigParameterFiles());
  // Until rigctlcom has opened its side, the poll gets no answer.
  ASSERT_TRUE(WaitFor(
      [&] {
        world.rig.poll(false);
        return world.rig.state.rigFrequencyHz != 0;
      },
      5000));
  EXPECT_EQ(world.rig.state.rigFrequencyHz, 145000000) << "the dummy rig's own frequency";

  world.tk.settings.bandIndex = 4;
  world.rig.tuneToKhz(14025);
  EXPECT_EQ(world.rig.state.rigFrequencyHz, 14025000) << "set with FA and read back";
  EXPECT_EQ(world.rig.takePendingCommand(), "B20") << "the logger follows from 40 m to 20 m";
  EXPECT_EQ(world.tk.settings.bandIndex, 3);
  world.rig.poll(false);
  EXPECT_EQ(world.row25(18, 9), "14.025.00");

  world.rig.qsyToMemory("21.030.50", ' ');
  world.rig.poll(false);
  EXPECT_EQ(world.rig.state.rigFrequencyHz, 21030500);
  EXPECT_EQ(world.rig.takePendingCommand(), "B15");
}

}  // namespace
