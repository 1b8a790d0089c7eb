#include "tests/support/tmux_session.h"

#include "platform/files.h"

#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace testing_support {

namespace {

// Passed on to the tmux server (and so to the program) from the test's own
// environment; the locale is left out on purpose, so the program has to cope
// without one.
constexpr const char* kPassedVariables[] = {"PATH", "HOME", "TMPDIR", "ASAN_OPTIONS", "UBSAN_OPTIONS",
                                            "LSAN_OPTIONS"};

std::vector<std::string> ServerEnvironment() {
  std::vector<std::string> env;
  for (const char* name : kPassedVariables)
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  return env;
}

// Runs argv[0] (looked up in PATH) with `env`, returns its standard output.
std::string Run(const std::vector<std::string>& argv, const std::vector<std::string>& env, int* status) {
  // Close-on-exec, so that the tmux server the client forks does not keep
  // the pipe open and the read below ends when the client does.
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  if (rc == 0) {
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  }
  close(out[0]);
  int wstatus = -1;
  if (rc == 0) waitpid(pid, &wstatus, 0);
  if (status) *status = rc == 0 && WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

bool TmuxSession::Available() {
  int status = -1;
  Run({"tmux", "-V"}, ServerEnvironment(), &status);
  return status == 0;
}

TmuxSession::TmuxSession(const TmuxOptions& options) {
  privateDir_ = MakeScratchDirectory("qmt-tmux");
  if (privateDir_.empty()) return;
  socket_ = std::filesystem::path(privateDir_).filename().string();
  const std::string config = privateDir_ + "/tmux.conf";
  {
    std::ofstream conf(config);
    conf << "set -g remain-on-exit on\n"
            "set -g status off\n"
            "set -g default-terminal " << options.term << "\n";
  }
  std::vector<std::string> args = {"-f", config, "new-session", "-d", "-s", "main", "-x", std::to_string(options.cols),
                                    "-y", std::to_string(options.rows), "-c", options.workDir};
  for (const auto& e : options.env) {
    args.push_back("-e");
    args.push_back(e);
  }
  args.push_back("--");
  args.insert(args.end(), options.command.begin(), options.command.end());
  int status = -1;
  tmux(args, &status);
  started_ = status == 0;
}

TmuxSession::~TmuxSession() {
  if (!socket_.empty()) tmux({"kill-server"});
  RemoveScratchDirectory(privateDir_);
}

std::string TmuxSession::tmux(const std::vector<std::string>& args, int* status) const {
  std::vector<std::string> argv = {"tmux", "-u", "-L", socket_};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv, ServerEnvironment(), status);
}

std::vector<std::string> TmuxSession::screen() const {
  return SplitLines(tmux({"capture-pane", "-p", "-t", "main"}));
}

bool TmuxSession::waitFor(const std::function<bool(const std::vector<std::string>&)>& ready, int timeoutMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (ready(screen())) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool TmuxSession::waitForText(std::string_view text, int timeoutMs) const {
  return waitFor(
      [text](const std::vector<std::string>& rows) {
        for (const auto& r : rows)
          if (r.find(text) != std::string::npos) return true;
        return false;
      },
      timeoutMs);
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) const {
  std::vector<std::string> args = {"send-keys", "-t", "main"};
  args.insert(args.end(), keys.begin(), keys.end());
  tmux(args);
}

void TmuxSession::typeText(std::string_view text) const { tmux({"send-keys", "-t", "main", "-l", std::string(text)}); }

void TmuxSession::resize(int cols, int rows) const {
  tmux({"resize-window", "-t", "main", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

std::string TmuxSession::query(const std::string& format) const {
  std::string out = tmux({"display-message", "-p", "-t", "main", format});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

bool TmuxSession::waitUntilDead(int timeoutMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!paneDead()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

std::string MakeScratchDirectory(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

void RemoveScratchDirectory(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t ch = length == 1 ? b : b & (0x7F >> length);
    for (size_t k = 1; k < length && i + k < text.size(); ++k)
      ch = (ch << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += ch;
    i += length;
  }
  return out;
}

bool CopyShippedReferenceFiles(const std::string& dir) {
  for (const char* name : {"ZQA.MLT", "DXCC.CTY", "ZQA.CTY"}) {
    if (platform::CopyFileOverwrite(std::string(QMT_SOURCE_DIR) + "/data/" + name, dir + "/" + name) !=
        platform::FileResult::kOk)
      return false;
  }
  return true;
}

}  // namespace testing_support
