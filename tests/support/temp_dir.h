// A fresh directory for one test's files, removed with everything in it when
// the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace testing_support {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qmt-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
  // A fixture that cannot be written stops the test at once.
  void write(std::string_view name, std::string_view bytes) const {
    if (platform::WriteFileAtomic(file(name), bytes) != platform::FileResult::kOk)
      throw std::runtime_error("cannot write the test file " + file(name));
  }
  std::string read(std::string_view name) const { return platform::ReadWholeFile(file(name)).value_or("<missing>"); }

 private:
  std::string path_;
};

}  // namespace testing_support
