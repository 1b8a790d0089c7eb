#include "checker/loader/contest_reader.h"

#include "checker/checker_state.h"
#include "checker/checker_text.h"
#include "platform/files.h"

namespace checker {

std::optional<ContestFileReader> ContestFileReader::Open(const std::string& path, int recordLength) {
  std::optional<std::string> bytes = platform::ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return ContestFileReader(SplitLines(*bytes), recordLength);
}

bool ContestFileReader::ReadContestRecord(std::string& record) {
  if (next_ >= lines_.size()) return false;
  record = lines_[next_++];
  if (record.size() > static_cast<size_t>(recordLength_)) record.resize(static_cast<size_t>(recordLength_));
  return true;
}

std::string ContestFilePath(const CheckerState& state) {
  return state.workDir + "/" + platform::ResolveFileName(state.workDir, state.files.all);
}

std::optional<ContestFileReader> OpenContestFile(const CheckerState& state) {
  return ContestFileReader::Open(ContestFilePath(state), state.log.recordLength);
}

}  // namespace checker
