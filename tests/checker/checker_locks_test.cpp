// The checker's editor and restore against a logger on the same contest:
// neither writes while a logger has the file, and while they write no logger
// (nor another checker) gets it. flock locks of two open files conflict even
// inside one process, so the "logger" here is a second set of locks.
#include "checker/checker_locks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "checker/checker_files.h"
#include "checker/editor/record_editor.h"
#include "checker/loader/contest_loader.h"
#include "checker/restore/restore_from_audit.h"
#include "contest/contest_lock.h"
#include "platform/files.h"
#include "tests/checker/checker_world.h"
#include "tests/console/field/field_keys.h"

namespace checker {
namespace {

using platform::LockKind;
using testing_support::CheckerWorld;
namespace keys = testing_support::keys;

constexpr size_t kRecordBytes = 56;

// A contest the checker has loaded, with an audit trail of its QSO records
// (as long as the file without its header, the most a restore accepts).
struct LoadedContest {
  LoadedContest() {
    // The header and QSOs 1 to 7, numbered without a gap for the restore.
    all = platform::ReadWholeFile(std::string(QMT_TEST_DATA) + "/checker/reports/ZQA20R.ALL")
              .value()
              .substr(0, 19 * kRecordBytes);
    w.write("ZQA20R.ALL", all);
    w.write("ZQA20R.AUD", all.substr(12 * kRecordBytes));
    w.state.files = BuildCheckerFileSet("ZQA20R");
    LoadContestFile(w.state);
  }
  // The file a program asking for `kind` is refused just now (the contest
  // file is asked for first); empty when it gets both.
  std::string refusal(LockKind kind) const {
    contest::ContestFileLocks other;
    return contest::LockContestFiles(other, w.dir.path(), "ZQA20R.ALL", "ZQA20R.AUD", kind).value_or("");
  }
  std::string message() {
    std::string m = w.seenText(6, 31, 48);
    while (!m.empty() && m.back() == ' ') m.pop_back();
    return m;
  }

  CheckerWorld w;
  std::string all;
};

struct Rewrite {
  const char* name;
  std::function<bool(CheckerWorld&)> run;  // whether the file was written
};

const std::vector<Rewrite>& Rewrites() {
  static const std::vector<Rewrite> rewrites = {
      {"the editor",
       [](CheckerWorld& w) {
         // The band digit of QSO 2 becomes 2.
         for (const platform::KeyEvent& e : {keys::Down(), keys::Right(), keys::Char('2'), keys::Esc()}) {
           w.world.screen.key(e);
         }
         return EditAllFile(w.state);
       }},
      {"the restore",
       [](CheckerWorld& w) {
         RestoreResult result = RestoreFromAudit(w.state);
         return result == RestoreResult::Restored;
       }},
  };
  return rewrites;
}

TEST(CheckerLocks, ALoggerHoldingTheContestRefusesTheEditorAndTheRestore) {
  for (const Rewrite& r : Rewrites()) {
    SCOPED_TRACE(r.name);
    LoadedContest c;
    contest::ContestFileLocks logger;
    ASSERT_EQ(contest::LockContestFiles(logger, c.w.dir.path(), "ZQA20R.ALL", "ZQA20R.AUD", LockKind::kExclusive),
              std::nullopt);
    std::vector<std::string> messages;
    c.w.onPause = [&](int64_t) { messages.push_back(c.message()); };
    EXPECT_FALSE(r.run(c.w));
    EXPECT_NE(std::find(messages.begin(), messages.end(), "ZQA20R.ALL is open in another program."),
              messages.end());
    EXPECT_EQ(c.w.dir.read("ZQA20R.ALL"), c.all);
    EXPECT_FALSE(platform::PathExists(c.w.dir.file("ZQA20R.OLD")));
    // The refusal used nothing up: with the logger gone it goes through.
    logger = contest::ContestFileLocks{};
    EXPECT_TRUE(r.run(c.w));
  }
}

TEST(CheckerLocks, WhileTheCheckerWritesNoOtherProgramGetsTheContest) {
  for (const Rewrite& r : Rewrites()) {
    SCOPED_TRACE(r.name);
    LoadedContest c;
    // As the contest-name prompt leaves it.
    ASSERT_EQ(LockCheckerFiles(c.w.state, LockKind::kShared), std::nullopt);
    int looks = 0, loggerIn = 0, readerIn = 0;
    c.w.onPause = [&](int64_t) {
      ++looks;
      loggerIn += c.refusal(LockKind::kExclusive) == "ZQA20R.ALL" ? 0 : 1;
      readerIn += c.refusal(LockKind::kShared) == "ZQA20R.ALL" ? 0 : 1;
    };
    EXPECT_TRUE(r.run(c.w));
    c.w.onPause = nullptr;
    EXPECT_GT(looks, 0);
    EXPECT_EQ(loggerIn, 0);
    EXPECT_EQ(readerIn, 0);
    // Afterwards the checker reads again: whatever file now has the name, a
    // logger stays out and another checker may read beside it.
    EXPECT_EQ(c.refusal(LockKind::kExclusive), "ZQA20R.ALL");
    EXPECT_EQ(c.refusal(LockKind::kShared), "");
    EXPECT_EQ(c.w.state.locks.contestFile.kind(), LockKind::kShared);
  }
}

}  // namespace
}  // namespace checker
