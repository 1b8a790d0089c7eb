// Golden-file comparison: the text a test produced against the file kept in
// the test data. On a difference (or a missing golden file) the produced text
// is written beside the build as NAME.new, for a look and, once checked, a
// copy over the golden file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"

namespace testing_support {

inline void ExpectGoldenFile(const std::string& produced, const std::string& goldenPath) {
  std::string golden = platform::ReadWholeFile(std::string(QMT_TEST_DATA) + "/" + goldenPath).value_or("");
  EXPECT_TRUE(produced == golden) << "differs from tests/data/" << goldenPath << "; written: " << QMT_TEST_OUTPUT
                                  << "/" << goldenPath << ".new";
  if (produced == golden) return;
  std::filesystem::path out = std::filesystem::path(QMT_TEST_OUTPUT) / (goldenPath + ".new");
  std::filesystem::create_directories(out.parent_path());
  (void)platform::WriteFileAtomic(out.string(), produced);
}

}  // namespace testing_support
