#include "logger/edit/qso_edit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "contest/audit_trail.h"
#include "logger/log/qso_points.h"
#include "refdata/country_lookup.h"
#include "tests/logger/support/logging_world.h"

namespace {

using testing_support::ExpectedQso;
using testing_support::LoggingWorld;

constexpr char kBackspace[] = "\b";

// What a fresh start would load from the contest file as it now stands.
struct Reloaded {
  logger::LogTables log;
  refdata::CountryBandFlags countryFlags;
  refdata::ProvinceTable provinces;
};

Reloaded Reload(const LoggingWorld& w) {
  Reloaded r;
  r.provinces = w.st.provinceTable;
  for (std::string& e : r.provinces.provinceEntries)
    if (e.size() >= 6) e.replace(0, 6, "000000");
  refdata::BuildCountryBandFlags(w.st.countryTable, r.countryFlags);
  logger::LoadObserver quiet;
  const std::string all = w.contestFile();
  logger::LoadQsoLines(logger::SkipLines(all, contest::kHeaderRecordCount),
                       {r.log, r.countryFlags, r.provinces, w.st.countryTable.count}, quiet);
  return r;
}

// The in-memory log after an edit is what a reload of the file gives: the
// records, the tallies, the worked flags, the chains and the lists.
void ExpectSameAsReload(const LoggingWorld& w, const std::string& when) {
  SCOPED_TRACE(when);
  const Reloaded r = Reload(w);
  const logger::LogTables& a = w.st.logTables;
  const logger::LogTables& b = r.log;
  ASSERT_EQ(a.totalQsos, b.totalQsos);
  for (int n = 1; n <= a.totalQsos; ++n) EXPECT_EQ(a.qsoTable[n], b.qsoTable[n]) << "QSO " << n;
  EXPECT_EQ(a.totalMults, b.totalMults);
  EXPECT_EQ(a.totalDupes, b.totalDupes);
  EXPECT_EQ(a.totalPoints, b.totalPoints);
  EXPECT_EQ(a.bandTallies, b.bandTallies);
  EXPECT_EQ(w.st.countryBandFlags.entries, r.countryFlags.entries);
  EXPECT_EQ(w.st.provinceTable.provinceEntries, r.provinces.provinceEntries);
  EXPECT_EQ(a.countryQsoLists, b.countryQsoLists);
  EXPECT_EQ(a.provinceQsoLists, b.provinceQsoLists);
  EXPECT_EQ(a.callBucketFirst, b.callBucketFirst);
  EXPECT_EQ(a.callBucketLast, b.callBucketLast);
  for (int n = 1; n <= a.totalQsos; ++n) {
    EXPECT_EQ(a.qsoBucketNext[n], b.qsoBucketNext[n]) << "QSO " << n;
    EXPECT_EQ(a.qsoBucketPrev[n], b.qsoBucketPrev[n]) << "QSO " << n;
  }
  // The call indexes hold the same QSOs, in the order the edits left them.
  for (size_t i = 0; i < a.callStartIndex.size(); ++i) {
    auto x = logger::QsoNumbers(a.callStartIndex[i]), y = logger::QsoNumbers(b.callStartIndex[i]);
    std::sort(x.begin(), x.end());
    EXPECT_EQ(x, y) << "start bucket " << i;
  }
  for (size_t i = 0; i < a.callEndIndex.size(); ++i) {
    auto x = logger::QsoNumbers(a.callEndIndex[i]), y = logger::QsoNumbers(b.callEndIndex[i]);
    std::sort(x.begin(), x.end());
    EXPECT_EQ(x, y) << "end bucket " << i;
  }
}

std::string CountryText(const LoggingWorld& w, const std::string& call) {
  const int c = refdata::LookupCallCountry(w.st.prefixTable, call, w.st.contest.status.contestType).country;
  std::string t = std::to_string(c);
  t.insert(0, 3 - std::min<size_t>(3, t.size()), '0');
  return t;
}

std::vector<std::string> AuditLines(const LoggingWorld& w) {
  std::vector<std::string> out;
  const std::string aud = w.dir.read("ZQA24.AUD");
  size_t at = 0;
  while (at < aud.size()) {
    size_t end = aud.find("\r\n", at);
    if (end == std::string::npos) end = aud.size();
    out.push_back(aud.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

// The record of QSO n as the file holds it.
std::string FileRecord(const LoggingWorld& w, int n) {
  return w.contestFile().substr(static_cast<size_t>(contest::RecordOffset(contest::QsoRecordNumber(n))),
                                contest::kRecordTextLength);
}

// The last audit line of QSO n: what a restore from the audit trail takes.
std::string LastAuditLine(const LoggingWorld& w, int n) {
  const std::string number = contest::FormatQsoNumber(n);
  std::string last;
  for (const std::string& line : AuditLines(w))
    if (line.size() >= 50 && line.substr(46, 4) == number) last = line;
  return last;
}

// A restore from the audit trail would rebuild the file as it stands: the
// last line of every QSO, re-marked ones included, holds its record.
void ExpectAuditHoldsTheLog(const LoggingWorld& w, const std::string& when) {
  SCOPED_TRACE(when);
  for (int n = 1; n <= w.st.logTables.totalQsos; ++n)
    EXPECT_EQ(LastAuditLine(w, n).substr(0, contest::kRecordTextLength), FileRecord(w, n)) << "QSO " << n;
}

// Opens QSO n from the callsign field, clears its call and types another.
void RetypeCall(LoggingWorld& w, int n, size_t oldLength, const std::string& call) {
  w.line(std::to_string(n));
  for (size_t i = 0; i < oldLength; ++i) w.screen.type(kBackspace);
  w.screen.type(call);
  w.screen.enter();
}

class HomeEntrantLog : public ::testing::Test {
 protected:
  HomeEntrantLog() : w(19) {
    w.load();
    w.call("DL1ABC");  // 1: Germany's multiplier on 80 m
    w.line("1");
    w.call("DL1ABC");  // 2: its dupe
    w.line("2");
    w.call("F5XYZ");   // 3: France's multiplier
    w.line("3");
    w.call("F5XYZ");   // 4: its dupe
    w.line("4");
  }
  LoggingWorld w;
};

// The rate window's figures follow an edit at once, not only at the next
// refresh of the clock: a correction that frees a dupe and brings a
// three-point country changes both QSOs/Mult and Points/QSO.
TEST_F(HomeEntrantLog, TheRateWindowShowsTheEditedScoreAtOnce) {
  w.screen.checkpoint("before");
  RetypeCall(w, 3, 5, "W1AW");
  w.screen.checkpoint("after");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_EQ(w.screen.textAt("before", 20, 55, 16), "QSOs/Mult    1.0");
  EXPECT_EQ(w.screen.textAt("before", 21, 55, 16), "Points/QSO   2.0");
  // W1AW 3 points, DL1ABC and the freed F5XYZ 2 each, over three countries.
  EXPECT_EQ(w.screen.textAt("after", 20, 55, 16), "QSOs/Mult    1.0");
  EXPECT_EQ(w.screen.textAt("after", 21, 55, 16), "Points/QSO   2.3");
}

TEST_F(HomeEntrantLog, CallCorrectionsRemarkTheDupesAndMultipliersOfLaterQsos) {
  const std::string de = CountryText(w, "DL1ABC"), fr = CountryText(w, "F5XYZ"), gb = CountryText(w, "G4ABC");
  RetypeCall(w, 1, 6, "G4ABC");
  w.screen.checkpoint("after the first edit");
  RetypeCall(w, 3, 5, "DL1ABC");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  // QSO 1 is England's multiplier now; QSO 2 stands on its own, with its
  // points and Germany's multiplier. QSO 3 became a dupe of QSO 2, and QSO 4
  // is France's multiplier with its points.
  EXPECT_EQ(w.qso(1), ExpectedQso("05", "G4ABC", "599599", "1", "", gb, "  M", "0001", " ", "02"));
  EXPECT_EQ(w.qso(2), ExpectedQso("05", "DL1ABC", "599599", "2", "", de, "  M", "0002", " ", "02"));
  EXPECT_EQ(w.qso(3), ExpectedQso("05", "DL1ABC", "599599", "3", "", de, "D", "0003", " ", "02"));
  EXPECT_EQ(w.qso(4), ExpectedQso("05", "F5XYZ", "599599", "4", "", fr, "  M", "0004", " ", "02"));
  ExpectSameAsReload(w, "two call corrections");
  const logger::LogTables& log = w.st.logTables;
  EXPECT_EQ(log.bandTally(5), (logger::BandTally{4, 3, 1, 6}));
  EXPECT_EQ(logger::ContestScore(log.totalPoints, log.totalMults), 18);
  EXPECT_EQ(w.screen.rowAt("after the first edit", 18).substr(17, 6), "G4ABC ");

  // Each edit is audited with the edited record, and so is each QSO it
  // re-marked (2 and 4, no longer dupes); the shutdown line follows.
  const auto aud = AuditLines(w);
  ASSERT_EQ(aud.size(), 9u);
  EXPECT_EQ(aud[4], contest::FormatAuditLine(contest::kAuditEdit, FileRecord(w, 2)));
  EXPECT_EQ(aud[5].substr(0, 54).substr(2, 12), "G4ABC       ");
  EXPECT_EQ(aud[5], contest::FormatAuditLine(contest::kAuditEdit, FileRecord(w, 1)));
  EXPECT_EQ(aud[6], contest::FormatAuditLine(contest::kAuditEdit, FileRecord(w, 4)));
  EXPECT_EQ(aud[7], contest::FormatAuditLine(contest::kAuditEdit, FileRecord(w, 3)));
  ExpectAuditHoldsTheLog(w, "two call corrections");
}

TEST_F(HomeEntrantLog, ReportAndSerialEditsRewriteOneRecordAndNoTally) {
  w.line("2");  // QSO 2, a dupe: its received report and its serial
  w.screen.tab();
  w.screen.type("7");  // the cursor starts on the strength
  w.screen.tab();
  w.screen.extended(console::kKeyEnd, platform::kEnhanced);
  w.screen.type(kBackspace);
  w.screen.type("9");
  w.screen.enter();
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_EQ(w.qso(2), ExpectedQso("05", "DL1ABC", "599579", "0009", "", CountryText(w, "DL1ABC"), "D", "0002", " ", "00"));
  EXPECT_EQ(w.st.logTables.bandTally(5), (logger::BandTally{4, 2, 2, 4}));
  ExpectSameAsReload(w, "serial edit");
  const auto aud = AuditLines(w);
  ASSERT_GE(aud.size(), 5u);
  EXPECT_EQ(aud[4], contest::FormatAuditLine(contest::kAuditLogged, FileRecord(w, 2)));
}

TEST_F(HomeEntrantLog, BandKeysMoveAQsoAndItsMultiplier) {
  const std::string de = CountryText(w, "DL1ABC");
  w.line("1");
  w.screen.extended(59);  // F1: 80 m to 40 m
  w.screen.enter();       // the editor opens on it again; nothing more to change
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  // QSO 1 took Germany to 40 m; on 80 m its former dupe holds the multiplier.
  EXPECT_EQ(w.qso(1), ExpectedQso("04", "DL1ABC", "599599", "1", "", de, "  M", "0001", " ", "02"));
  EXPECT_EQ(w.qso(2), ExpectedQso("05", "DL1ABC", "599599", "2", "", de, "  M", "0002", " ", "02"));
  ExpectSameAsReload(w, "band change");
  EXPECT_EQ(w.st.logTables.bandTally(4), (logger::BandTally{1, 1, 0, 2}));
  // The former dupe's new mark is audited with the moved QSO.
  const auto aud = AuditLines(w);
  ASSERT_GE(aud.size(), 6u);
  EXPECT_EQ(aud[4], contest::FormatAuditLine(contest::kAuditBand, FileRecord(w, 2)));
  EXPECT_EQ(aud[5], contest::FormatAuditLine(contest::kAuditBand, FileRecord(w, 1)));
  ExpectAuditHoldsTheLog(w, "band change");
}

}  // namespace

namespace {

// A home station logged with another province than before: the typed one
// becomes the station's province in every QSO, and either QSO can then be
// corrected again in the editor.
TEST(ProvinceCorrection, TheTypedProvinceReachesEveryQsoOfTheStation) {
  LoggingWorld w(20);
  w.load();
  w.call("ON4XX");
  w.line("5");
  w.line("AN");
  w.line("B40");
  w.call("ON4XX");
  w.screen.type("7");
  w.screen.tab();
  w.screen.extended(console::kKeyEnd, platform::kEnhanced);
  w.screen.type(kBackspace);
  w.screen.type(kBackspace);
  w.line("LG");
  w.screen.checkpoint("corrected");
  // Up in the empty call field opens QSO 2; Up again QSO 1, whose province
  // goes back to Antwerpen for both.
  w.screen.extended(72, platform::kEnhanced);
  w.screen.extended(72, platform::kEnhanced);
  w.screen.checkpoint("QSO 1 open");
  w.screen.tab();
  w.screen.tab();
  w.screen.tab();
  w.screen.extended(console::kKeyEnd, platform::kEnhanced);
  w.screen.type(kBackspace);
  w.screen.type(kBackspace);
  w.line("BR");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  EXPECT_NE(w.screen.rowAt("QSO 1 open", 25).find("Editing QSO 1"), std::string::npos);
  const auto aud = AuditLines(w);
  ASSERT_GE(aud.size(), 4u);
  // The correction after the commit wrote the typed province.
  EXPECT_EQ(aud[2].substr(36, 2), "LG");
  EXPECT_EQ(w.qso(1), ExpectedQso("05", "ON4XX", "599599", "5", "BR", "052", " MM", "0001", "*", "10"));
  EXPECT_EQ(w.qso(2), ExpectedQso("04", "ON4XX", "599599", "7", "BR", "052", " MM", "0002", "*", "10"));
  ExpectSameAsReload(w, "province corrections");
  // Each correction reached the other QSO of the station in the audit too.
  ExpectAuditHoldsTheLog(w, "province corrections");
}

}  // namespace

namespace {

// A rewrite that cannot reach the disk changes nothing: the in-memory log,
// its tallies and marks stay as they were, and the operator is told.
TEST_F(HomeEntrantLog, AFailedRewriteLeavesTheLogAsItWas) {
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  const logger::LogTables before = w.st.logTables;
  const auto flags = w.st.countryBandFlags.entries;
  const std::string file = w.contestFile();
  w.st.contest.contestFilePath = w.dir.file("GONE/ZQA24.ALL");

  logger::QsoEditValues v;
  v.qsoNumber = 1;
  v.call = "G4ABC";
  v.rstSent = v.rstReceived = "599";
  v.serial = "1   ";
  logger::RescoreResult r;
  w.screen.esc();  // the write error waits for a key
  EXPECT_FALSE(logger::ApplyQsoEdit(w.st, v, r));
  EXPECT_EQ(w.screen.pendingKeys(), 0u);
  EXPECT_EQ(w.st.logTables.qsoTable, before.qsoTable);
  EXPECT_EQ(w.st.logTables.bandTallies, before.bandTallies);
  EXPECT_EQ(w.st.logTables.totalPoints, before.totalPoints);
  EXPECT_EQ(w.st.logTables.callBucketFirst, before.callBucketFirst);
  EXPECT_EQ(w.st.countryBandFlags.entries, flags);
  EXPECT_EQ(w.contestFile(), file);
  w.con.present();
  EXPECT_TRUE(w.screen.everShown(25, 2, " Cannot write ZQA24.ALL - check the disk "));
}

}  // namespace

namespace {

// The received report retyped from its end: End, two Backspaces and two digits.
TEST_F(HomeEntrantLog, AReportRetypedFromItsEndIsTaken) {
  w.line("2");
  w.screen.tab();
  w.screen.extended(console::kKeyEnd, platform::kEnhanced);
  w.screen.type(kBackspace);
  w.screen.type(kBackspace);
  w.screen.type("79");
  w.screen.enter();
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_EQ(w.qso(2), ExpectedQso("05", "DL1ABC", "599579", "2", "", CountryText(w, "DL1ABC"), "D", "0002", " ", "00"));
}

}  // namespace
