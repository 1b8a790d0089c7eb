// The keyboard-protocol start-up of the terminal console, against a
// pseudo-terminal that plays the terminal: what the console asks, what it
// pushes and pops, and what a key event of the protocol becomes. tmux speaks
// no keyboard protocol, so these tests answer as a terminal would.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

namespace {

constexpr char kQuery[] = "\x1b[?u\x1b[c";
constexpr char kPush[] = "\x1b[>27u";
constexpr char kPop[] = "\x1b[<u";
constexpr char kLeaveAlternateScreen[] = "\x1b[?1049l";
constexpr char kDeviceAttributes[] = "\x1b[?62;22c";
constexpr char kKeyboardFlags[] = "\x1b[?0u";

// Far longer than any test may take: a console that waited for it instead of
// going on at the device attributes would stall the test into its failure.
constexpr char kLongReplyWait[] = "60000";

// The terminal console program on the slave side of a pseudo-terminal; the
// test reads what it writes and answers from the master side.
class PlayedTerminal {
 public:
  PlayedTerminal(const char* replyWaitMs, const char* mode) {
    winsize ws{};
    ws.ws_row = 30;
    ws.ws_col = 100;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      execl(TERMINAL_KEYS_BINARY, TERMINAL_KEYS_BINARY, replyWaitMs, mode, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PlayedTerminal() {
    if (pid_ > 0 && !finished_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  bool started() const { return pid_ > 0 && master_ >= 0; }

  // Reads until `needle` has been written (true) or 20 s passed.
  bool waitFor(const std::string& needle) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (written_.find(needle) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline || !readSome(100)) return false;
    }
    return true;
  }

  void answer(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }

  // Reads everything up to the program's end, at most 20 s; the wait status.
  int finish() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && readSome(100)) {
    }
    // The slave side closes a moment before the program's end is reported.
    int status = -1;
    while (!finished_ && std::chrono::steady_clock::now() < deadline) {
      if (waitpid(pid_, &status, WNOHANG) == pid_)
        finished_ = true;
      else
        poll(nullptr, 0, 5);
    }
    return finished_ ? status : -1;
  }

  const std::string& written() const { return written_; }

 private:
  // False once the slave side has closed (the program ended).
  bool readSome(int timeoutMs) {
    pollfd p{master_, POLLIN, 0};
    int n = poll(&p, 1, timeoutMs);
    if (n < 0) return errno == EINTR;
    if (n == 0) return true;
    char buf[4096];
    ssize_t got = read(master_, buf, sizeof buf);
    if (got > 0) {
      written_.append(buf, static_cast<size_t>(got));
      return true;
    }
    return got < 0 && (errno == EINTR || errno == EAGAIN);
  }

  pid_t pid_ = -1;
  int master_ = -1;
  bool finished_ = false;
  std::string written_;
};

size_t Find(const std::string& text, const std::string& needle, size_t from = 0) { return text.find(needle, from); }

TEST(TerminalKeyboardProtocol, ATerminalWithoutItIsAnsweredByItsDeviceAttributes) {
  PlayedTerminal t(kLongReplyWait, "restore");
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor(kQuery));
  t.answer(kDeviceAttributes);
  const int status = t.finish();
  ASSERT_NE(status, -1) << "the console still waits for an answer";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Find(t.written(), "\x1b[>"), std::string::npos) << "nothing pushed";
  EXPECT_EQ(Find(t.written(), kPop), std::string::npos);
  EXPECT_NE(Find(t.written(), "protocol 0"), std::string::npos);
}

TEST(TerminalKeyboardProtocol, ATerminalThatAnswersNothingDoesNotHoldTheStart) {
  PlayedTerminal t("50", "restore");
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor(kQuery));
  const int status = t.finish();
  ASSERT_NE(status, -1);
  EXPECT_NE(Find(t.written(), "protocol 0"), std::string::npos);
}

// The flags pushed after the query are popped before the alternate screen is
// left, on the normal way out and on a fatal signal alike.
TEST(TerminalKeyboardProtocol, TheFlagsArePushedAndPoppedOnEveryWayOut) {
  for (const char* mode : {"restore", "signal"}) {
    PlayedTerminal t(kLongReplyWait, mode);
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor(kQuery)) << mode;
    t.answer(std::string(kKeyboardFlags) + kDeviceAttributes);
    const int status = t.finish();
    ASSERT_NE(status, -1) << mode;
    const std::string& out = t.written();
    const size_t push = Find(out, kPush, Find(out, kQuery));
    ASSERT_NE(push, std::string::npos) << mode;
    const size_t pop = Find(out, kPop, push);
    ASSERT_NE(pop, std::string::npos) << mode;
    EXPECT_LT(pop, Find(out, kLeaveAlternateScreen, push)) << mode;
    EXPECT_EQ(Find(out, kPush, push + 1), std::string::npos) << mode << ": pushed once";
    if (std::string(mode) == "signal") {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    } else {
      EXPECT_NE(Find(out, "protocol 1"), std::string::npos);
    }
  }
}

// Keys typed while the console waits for the answers are kept: here a tap of
// Ctrl on its own, then F1 with Caps Lock on.
TEST(TerminalKeyboardProtocol, CapsLockAndCtrlComeFromTheTerminalsKeyEvents) {
  PlayedTerminal t(kLongReplyWait, "key");
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor(kQuery));
  t.answer(std::string(kKeyboardFlags) + kDeviceAttributes + "\x1b[57442;5u\x1b[57442;1:3u\x1b[1;65P");
  const int status = t.finish();
  ASSERT_NE(status, -1);
  EXPECT_NE(Find(t.written(), "protocol 1 scan 59 ext 59 state 128 caps 1 ctrl 1"), std::string::npos)
      << t.written().substr(t.written().size() > 200 ? t.written().size() - 200 : 0);
}

}  // namespace
