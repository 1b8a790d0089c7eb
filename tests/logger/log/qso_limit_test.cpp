#include "logger/log/qso_limit.h"

#include <gtest/gtest.h>

#include "logger/log/logger_limits.h"
#include "tests/logger/support/logging_world.h"
#include "tests/support/generated_log.h"

namespace {

using testing_support::LoggingWorld;

TEST(QsoLimit, TheLastQsoIsLoggedAndAuditedThenTheProgramEnds) {
  LoggingWorld w(20);
  w.appendRecords(testing_support::GenerateLog(logger::MAX_QSOS - 2, 100, 11));
  w.load();
  ASSERT_EQ(w.st.nextQsoNumber, logger::MAX_QSOS - 1);
  w.call("ON4XX");
  w.line("1");
  w.line("AN");
  w.call("ON4YY");
  w.line("2");
  w.line("LG");
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  EXPECT_EQ(w.qsoCount(), logger::MAX_QSOS);
  EXPECT_TRUE(w.screen.everShown(25, 1, " Warning! - You're close to the QSO limit"));
  EXPECT_TRUE(w.screen.everShown(12, 13, "The log holds 20000 QSOs"));
  const std::string all = w.contestFile();
  // Both QSOs reached the audit trail, the last one too.
  EXPECT_EQ(w.dir.read("ZQA24.AUD"), all.substr(all.size() - 2 * contest::kRecordBytes));
}

TEST(QsoLimit, AFullLogTakesNoFurtherQso) {
  LoggingWorld w(20);
  w.appendRecords(testing_support::GenerateLog(logger::MAX_QSOS, 100, 11));
  w.load();
  ASSERT_EQ(w.st.logTables.totalQsos, logger::MAX_QSOS);
  const std::string before = w.contestFile();
  w.call("ON4XX");
  w.line("1");
  w.line("AN");
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_EQ(w.contestFile(), before);
  EXPECT_EQ(w.dir.read("ZQA24.AUD"), "<missing>");
  EXPECT_EQ(w.st.logTables.totalQsos, logger::MAX_QSOS);
}

}  // namespace
