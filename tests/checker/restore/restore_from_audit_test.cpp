// The restore from the audit trail: a contest the logger logged and edited,
// its contest file lost or damaged, rebuilt from NAME.AUD byte for byte; the
// trail's faults reported with nothing changed; the restore reached from the
// loader's failure screen.
#include "checker/restore/restore_from_audit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/checker_files.h"
#include "checker/loader/contest_loader.h"
#include "console/program_end.h"
#include "contest/audit_trail.h"
#include "contest/contest_file.h"
#include "logger/log/qso_record_composer.h"
#include "platform/files.h"
#include "tests/checker/checker_world.h"

namespace checker {
namespace {

using testing_support::CheckerWorld;

std::string Logged(const std::string& call, int number, char band, int offset, bool dupe = false) {
  logger::QsoRecordInputs in;
  in.enteredCall = call;
  in.reportSent = "599";
  in.serialText = std::to_string(number * 3);
  in.enteredExchange = "ON";
  in.currentCountry = 1;
  in.isDupe = dupe;
  in.points = dupe ? 0 : 2;
  in.freqOffsetKhz = offset;
  logger::RecordContext ctx;
  ctx.modeText = "CW";
  ctx.modeDigit = "0";
  std::string b(1, band);
  ctx.bandDigit = b;
  ctx.qsoNumber = number;
  ctx.utc = platform::DateTime{2024, 3, 9, 12, number % 60, 15};
  return logger::ComposeQsoRecord(in, ctx);
}

// A contest as the logger leaves it: QSOs logged, one edited, one moved to
// another band by a re-scoring pass, and the shutdown line. `all` is the
// contest file, `aud` its audit trail.
struct LoggedContest {
  std::string all;
  std::string aud;
  std::vector<std::string> finalRecords;
};

LoggedContest LogAndEdit(int qsos) {
  LoggedContest c;
  std::string header = contest::NewContestFileBytes(contest::ENTRANT_ON);
  std::vector<std::string> records;
  for (int n = 1; n <= qsos; ++n) {
    records.push_back(Logged("DL" + std::to_string(n) + "ABC", n, '3', 25 + n));
    c.aud += contest::FormatAuditLine(contest::kAuditLogged, records.back()) + "\r\n";
  }
  records[1] = Logged("DL2ABD", 2, '3', 27);  // the call corrected
  c.aud += contest::FormatAuditLine(contest::kAuditEdit, records[1]) + "\r\n";
  records[2] = Logged("DL3ABC", 3, '4', 0);   // moved to 40 m
  c.aud += contest::FormatAuditLine(contest::kAuditEdit, records[2]) + "\r\n";
  c.aud += contest::FormatAuditLine(contest::kAuditBand, records[2]) + "\r\n";
  c.aud += contest::FormatAuditLine(contest::kAuditShutdown, records.back()) + "\r\n";
  c.all = header;
  for (const std::string& r : records) c.all += r + "\r\n";
  c.finalRecords = records;
  return c;
}

void Load(CheckerWorld& w, const LoggedContest& c) {
  w.write("ZQA.ALL", c.all);
  w.write("ZQA.AUD", c.aud);
  w.state.files = BuildCheckerFileSet("ZQA");
  LoadContestFile(w.state);
}

struct Messages {
  explicit Messages(CheckerWorld& w) : w_(w) {
    w_.onPause = [this](int64_t) {
      std::string m = w_.seenText(6, 31, 60);
      while (!m.empty() && m.back() == ' ') m.pop_back();
      if (!m.empty() && (shown.empty() || shown.back() != m)) shown.push_back(m);
    };
  }
  ~Messages() { w_.onPause = nullptr; }
  CheckerWorld& w_;
  std::vector<std::string> shown;
};

TEST(RestoreFromAudit, LostContestFileIsRebuiltByteForByte) {
  CheckerWorld w;
  LoggedContest c = LogAndEdit(30);
  Load(w, c);
  ASSERT_EQ(platform::RemoveFile(w.dir.file("ZQA.ALL")), platform::FileResult::kOk);
  Messages m(w);
  EXPECT_EQ(RestoreFromAudit(w.state), RestoreResult::Restored);
  EXPECT_EQ(w.dir.read("ZQA.ALL"), c.all);
  EXPECT_EQ(m.shown, (std::vector<std::string>{"Restoring ZQA.ALL", "Done"}));
  // Once per run.
  m.shown.clear();
  EXPECT_EQ(RestoreFromAudit(w.state), RestoreResult::AlreadyRun);
  EXPECT_EQ(m.shown, (std::vector<std::string>{"Restart QMCHECK to repeat this option"}));
}

TEST(RestoreFromAudit, DamagedContestFileIsKeptAsOldAndAnEarlierOldToo) {
  CheckerWorld w;
  LoggedContest c = LogAndEdit(5);
  Load(w, c);
  std::string damaged = c.all.substr(0, c.all.size() - 20) + "\r\n";
  w.write("ZQA.ALL", damaged);
  w.write("ZQA.OLD", "an earlier backup\r\n");
  Messages m(w);
  EXPECT_EQ(RestoreFromAudit(w.state), RestoreResult::Restored);
  EXPECT_EQ(w.dir.read("ZQA.ALL"), c.all);
  EXPECT_EQ(w.dir.read("ZQA.OLD"), damaged);
  EXPECT_EQ(w.dir.read("ZQA.OL1"), "an earlier backup\r\n");
  EXPECT_EQ(m.shown, (std::vector<std::string>{"Backup copy of ZQA.ALL to ZQA.OLD", "Done", "Restoring ZQA.ALL",
                                               "Done"}));
}

TEST(RestoreFromAudit, FaultsOfTheTrailChangeNothing) {
  LoggedContest c = LogAndEdit(5);
  std::string torn = c.aud.substr(0, c.aud.size() - 40) + "\r\n" + c.aud.substr(c.aud.size() - 40);
  std::string headerSlot = c.aud + contest::RecordText("0000000000") + "\r\n";
  struct Case {
    std::string what;
    std::optional<std::string> audit;
    std::string all;
    RestoreResult result;
    std::string message;
  } cases[] = {
      {"no audit file", std::nullopt, c.all, RestoreResult::NoAuditFile, "Audit file ZQA.AUD not found"},
      {"a torn line", torn, c.all, RestoreResult::AuditDamaged, "ZQA.AUD is damaged at line 9 - nothing changed"},
      {"a line of no QSO", headerSlot, c.all, RestoreResult::AuditDamaged,
       "ZQA.AUD is damaged at line 10 - nothing changed"},
      {"a contest file longer than the trail holds", c.aud.substr(0, 56 * 2), c.all, RestoreResult::AuditTooSmall,
       "Cannot continue - Audit file too small."},
  };
  for (const Case& k : cases) {
    CheckerWorld w;
    Load(w, c);
    if (k.audit) {
      w.write("ZQA.AUD", *k.audit);
    } else {
      EXPECT_NE(platform::RemoveFile(w.dir.file("ZQA.AUD")), platform::FileResult::kIoError);
    }
    Messages m(w);
    EXPECT_EQ(RestoreFromAudit(w.state), k.result) << k.what;
    EXPECT_EQ(m.shown, std::vector<std::string>{k.message}) << k.what;
    EXPECT_EQ(w.dir.read("ZQA.ALL"), c.all) << k.what;
    EXPECT_FALSE(platform::FileExists(w.dir.file("ZQA.OLD"))) << k.what;
  }
}

TEST(RestoreFromAudit, TrailLengthLimitIsExact) {
  LoggedContest c = LogAndEdit(5);
  for (size_t extra : {0u, 1u}) {
    CheckerWorld w;
    Load(w, c);
    // The contest file may be as long as the trail and its twelve header
    // lines, not one byte longer.
    std::string all = c.all + std::string(c.aud.size() + 12 * 56 - c.all.size() + extra, ' ');
    w.write("ZQA.ALL", all);
    EXPECT_EQ(RestoreFromAudit(w.state), extra == 0 ? RestoreResult::Restored : RestoreResult::AuditTooSmall)
        << extra;
  }
}

TEST(RestoreFromAudit, GapIsReportedWithTheQsosRestored) {
  CheckerWorld w;
  LoggedContest c = LogAndEdit(6);
  Load(w, c);
  // QSO 4 never reached the trail; QSO 1 was edited twice.
  std::string audit;
  for (const std::string& line : {contest::FormatAuditLine(0, c.finalRecords[0]),
                                  contest::FormatAuditLine(1, c.finalRecords[0]),
                                  contest::FormatAuditLine(1, c.finalRecords[0]),
                                  contest::FormatAuditLine(0, c.finalRecords[1]),
                                  contest::FormatAuditLine(0, c.finalRecords[2]),
                                  contest::FormatAuditLine(0, c.finalRecords[4]),
                                  contest::FormatAuditLine(0, c.finalRecords[5])}) {
    audit += line + "\r\n";
  }
  w.write("ZQA.AUD", audit);
  Messages m(w);
  EXPECT_EQ(RestoreFromAudit(w.state), RestoreResult::RestoredToGap);
  EXPECT_EQ(m.shown.back(), "QSO 4 missing - 3 of 6 QSOs restored");
  std::string expected = contest::NewContestFileBytes(contest::ENTRANT_ON);
  for (int i = 0; i < 3; ++i) expected += c.finalRecords[static_cast<size_t>(i)] + "\r\n";
  EXPECT_EQ(w.dir.read("ZQA.ALL"), expected);
  EXPECT_EQ(w.dir.read("ZQA.OLD"), c.all);
}

TEST(RestoreFromAudit, QsoNumbersPastTenThousand) {
  std::vector<std::string> header(12, std::string(53, ' ') + "^");
  std::string audit;
  std::vector<std::string> records;
  for (int n = 1; n <= 10002; ++n) {
    std::string r = contest::BlankRecord();
    contest::put(r, contest::qso::kQsoNumber, contest::FormatQsoNumber(n));
    contest::put(r, contest::qso::kCallsign, "Q" + std::to_string(n));
    records.push_back(r);
    audit += r + "\r\n";
  }
  RebuiltContestFile rebuilt = RebuildFromAudit(header, audit, 54);
  EXPECT_EQ(rebuilt.qsosRestored, 10002);
  EXPECT_EQ(rebuilt.firstMissingQso, 0);
  EXPECT_TRUE(rebuilt.bytes.ends_with(records.back() + "\r\n"));
}

TEST(RestoreFromAudit, ReachedFromTheLoadersFailureScreen) {
  CheckerWorld w;
  LoggedContest c = LogAndEdit(8);
  // A torn QSO line after the header: the loader offers the restore.
  std::string damaged = c.all;
  damaged.replace(12 * 56 + 3 * 56 + 30, 26, "\r\n");
  w.write("ZQA.ALL", damaged);
  w.write("ZQA.AUD", c.aud);
  w.state.files = BuildCheckerFileSet("ZQA");
  std::string offer;
  w.onPause = [&](int64_t) {
    if (w.seenRow(19).find("Do you want to do this now ?") != std::string::npos && w.world.screen.pendingKeys() == 0 &&
        offer.empty()) {
      offer = w.seenRow(19);
      w.world.screen.type("y");
    }
  };
  int code = -1;
  try {
    LoadContestFile(w.state);
  } catch (const console::ProgramEnd& end) {
    code = end.exitCode;
  }
  EXPECT_FALSE(offer.empty());
  EXPECT_EQ(code, 0);
  EXPECT_EQ(w.dir.read("ZQA.ALL"), c.all);
  EXPECT_EQ(w.dir.read("ZQA.OLD"), damaged);
}

}  // namespace
}  // namespace checker
