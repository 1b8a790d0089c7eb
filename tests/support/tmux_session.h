// Drives a program in a detached tmux session of a given size, as an
// operator at a terminal would: it reads the screen through capture-pane and
// types through send-keys. Each session has its own tmux server (its own
// socket name), killed when the session goes, so tests never share or leak a
// server. The pane stays after the program ends, so its last screen and its
// exit status can still be read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct TmuxOptions {
  int cols = 80;
  int rows = 25;
  std::string workDir;               // the program's working directory
  std::vector<std::string> command;  // argv of the program, run without a shell
  std::vector<std::string> env;      // "NAME=value" for the program
  std::string term = "screen";       // TERM inside the pane
};

class TmuxSession {
 public:
  // Whether a tmux program can be run at all.
  static bool Available();

  explicit TmuxSession(const TmuxOptions& options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }

  // The visible screen, one UTF-8 string per row.
  std::vector<std::string> screen() const;
  // Polls the screen (every 50 ms) until `ready` holds or the time is up.
  bool waitFor(const std::function<bool(const std::vector<std::string>&)>& ready, int timeoutMs = 15000) const;
  bool waitForText(std::string_view text, int timeoutMs = 15000) const;

  // Keys by tmux name ("Enter", "F1", "M-k", "x").
  void sendKeys(const std::vector<std::string>& keys) const;
  // Text typed as it stands.
  void typeText(std::string_view text) const;

  // The window changes size, as when the operator drags it.
  void resize(int cols, int rows) const;

  // A tmux format of the pane ("#{pane_dead}", "#{alternate_on}").
  std::string query(const std::string& format) const;
  bool paneDead() const { return query("#{pane_dead}") == "1"; }
  bool waitUntilDead(int timeoutMs = 15000) const;

 private:
  std::string tmux(const std::vector<std::string>& args, int* status = nullptr) const;

  std::string socket_;
  std::string privateDir_;
  bool started_ = false;
};

// A fresh directory under the system's temporary directory, and its removal
// with everything in it.
std::string MakeScratchDirectory(const std::string& prefix);
// Copies the shipped reference files a logger run needs (ZQA.MLT, DXCC.CTY,
// ZQA.CTY) from data/ into `dir`; false when one cannot be copied.
bool CopyShippedReferenceFiles(const std::string& dir);
void RemoveScratchDirectory(const std::string& path);

// A UTF-8 row as code points, so that columns can be counted.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace testing_support
