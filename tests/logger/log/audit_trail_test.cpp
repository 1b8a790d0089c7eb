#include "contest/audit_trail.h"

#include <gtest/gtest.h>

#include "logger/startup/contest_choice.h"
#include "logger/logger_state.h"
#include "tests/logger/support/startup_screen_fixture.h"
#include "logger/log/audit_writer.h"
#include "logger/shared_names.h"

namespace {

using namespace logger;

// QSO 12 on 20 m CW: ZQ1ABC at 14:05, 599 out, 579 0042 ANT in.
std::string SampleRecord() {
  std::string rec = BlankRecord();
  put(rec, qso::kModeDigit, "0");
  put(rec, qso::kBandDigit, "3");
  put(rec, qso::kCallsign, "ZQ1ABC");
  put(rec, qso::kQsoDate, "090324");
  put(rec, qso::kQsoTime, "140507");
  put(rec, qso::kRstSent, "599");
  put(rec, qso::kRstReceived, "579");
  put(rec, qso::kSerialReceived, "0042");
  put(rec, qso::kExchangeReceived, "ANT");
  put(rec, qso::kCountryIndex, "123");
  put(rec, qso::kQsoNumber, "0012");
  put(rec, qso::kQsoPoints, "10");
  return rec;
}

TEST(AuditTextLine, LoggedQsoWithNote) {
  std::string line = FormatAuditTextLine(kAuditLogged, SampleRecord(), "club member   ");
  EXPECT_EQ(line, std::string("    ") + " " + " 012" + "  " + "14:05" + "  " + " 20" + "  " + " CW" + "   " + "599" +
                      "   " + "ZQ1ABC      " + " " + "579 042ANT 1" + " " + "club member");
}

TEST(AuditTextLine, ColumnsPerAction) {
  const std::string rec = SampleRecord();
  std::string edit = FormatAuditTextLine(kAuditEdit, rec, "");
  EXPECT_EQ(edit.substr(0, 4), "Edit");
  EXPECT_EQ(edit.substr(29, 3), "599");
  EXPECT_EQ(edit.size(), 61u);  // 60 columns and the blank; an edit has no note

  std::string band = FormatAuditTextLine(kAuditBand, rec, "");
  EXPECT_EQ(band.substr(0, 4), "Band");
  EXPECT_EQ(band.substr(29, 3), "   ");
  EXPECT_EQ(band.substr(48, 12), std::string(12, ' '));
  EXPECT_EQ(band.substr(35, 12), "ZQ1ABC      ");

  std::string shutdown = FormatAuditTextLine(kAuditShutdown, rec, "ignored");
  EXPECT_EQ(shutdown.substr(0, 4), "    ");
  EXPECT_EQ(shutdown.size(), 61u);

  std::string rec160 = rec;
  put(rec160, qso::kBandDigit, "6");
  put(rec160, qso::kModeDigit, "1");
  std::string ssb = FormatAuditTextLine(kAuditLogged, rec160, "");
  EXPECT_EQ(ssb.substr(18, 3), "160");
  EXPECT_EQ(ssb.substr(23, 3), "SSB");
}

TEST(AuditLine, RecordAndActionWord) {
  const std::string rec = SampleRecord();
  EXPECT_EQ(FormatAuditLine(kAuditLogged, rec), rec);
  EXPECT_EQ(FormatAuditLine(kAuditEdit, rec), rec + " Edit");
  EXPECT_EQ(FormatAuditLine(kAuditBand, rec), rec + " Band");
  EXPECT_EQ(FormatAuditLine(kAuditShutdown, rec), rec + " Shutdown ");
}

struct AuditFiles : testing_support::StartupScreen {
  AuditFiles() { SetContestName(st, "ZQA24"); }
};

TEST_F(AuditFiles, LoggedQsoWithTextAuditOffWritesOnlyTheAuditFile) {
  std::string note = "list info";
  WriteAuditRecord(st, kAuditLogged, SampleRecord(), note, 0);
  EXPECT_EQ(fileBytes("ZQA24.AUD"), SampleRecord() + "\r\n");
  EXPECT_FALSE(platform::FileExists(dir.file("ZQA24.TXT")));
  EXPECT_EQ(note, "list info");
}

TEST_F(AuditFiles, EditEmptiesTheNoteAndAppendsBothLines) {
  std::string note = "list info";
  WriteAuditRecord(st, kAuditLogged, SampleRecord(), note, 1);
  WriteAuditRecord(st, kAuditEdit, SampleRecord(), note, 1);
  EXPECT_EQ(note, "");
  EXPECT_EQ(fileBytes("ZQA24.AUD"), SampleRecord() + "\r\n" + SampleRecord() + " Edit\r\n");
  EXPECT_EQ(fileBytes("ZQA24.TXT"), FormatAuditTextLine(kAuditLogged, SampleRecord(), "list info") + "\r\n" +
                                        FormatAuditTextLine(kAuditEdit, SampleRecord(), "") + "\r\n");
}

TEST_F(AuditFiles, ShutdownCarriesTheLastQsoAsItStandsInTheLog) {
  std::string last = SampleRecord();
  st.logTables.qsoTable[1] = BlankRecord();
  st.logTables.qsoTable[2] = last;
  st.logTables.totalQsos = 2;
  st.tk.settings.auditText = 1;

  WriteShutdownAuditRecord(st);
  EXPECT_FALSE(platform::FileExists(dir.file("ZQA24.AUD"))) << "nothing before the log is loaded";

  st.contest.logLoaded = true;
  WriteShutdownAuditRecord(st);
  EXPECT_EQ(fileBytes("ZQA24.AUD"), last + " Shutdown \r\n");
  EXPECT_EQ(fileBytes("ZQA24.TXT"), FormatAuditTextLine(kAuditShutdown, last, "") + "\r\n");
}

TEST_F(AuditFiles, NoShutdownLineWithoutQsos) {
  st.contest.logLoaded = true;
  WriteShutdownAuditRecord(st);
  EXPECT_FALSE(platform::FileExists(dir.file("ZQA24.AUD")));
}

}  // namespace
