// Reading a contest file from its start, one record at a time, as every pass
// of the checker does. A line longer than the loaded record length is cut to
// it; a shorter one stays short.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace checker {

struct CheckerState;

class ContestFileReader {
 public:
  ContestFileReader(std::vector<std::string> lines, int recordLength)
      : lines_(std::move(lines)), recordLength_(recordLength) {}

  // Opens `path`; nothing when it cannot be read.
  static std::optional<ContestFileReader> Open(const std::string& path, int recordLength);

  // The next record, or false at the end of the file.
  bool ReadContestRecord(std::string& record);
  // The number of the line last read (1-based).
  int lineNumber() const { return static_cast<int>(next_); }
  int lineCount() const { return static_cast<int>(lines_.size()); }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
  int recordLength_;
};

// The path of the contest file of the running contest (its name + ".ALL").
std::string ContestFilePath(const CheckerState& state);

// Reopens the contest file of the running contest with the loaded record length.
std::optional<ContestFileReader> OpenContestFile(const CheckerState& state);

}  // namespace checker
