#include "contest/contest_file.h"

#include <gtest/gtest.h>

#include "console/program_end.h"
#include "logger/logger_state.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"
#include "logger/log/contest_file_access.h"
#include "logger/shared_names.h"

namespace {

using namespace logger;
using testing_support::TempDir;
using testing_support::TestWorld;

std::string Line(std::string_view text) { return RecordText(text) + "\r\n"; }

TEST(QsoRecordLayout, FieldsTileTheRecordInColumnOrder) {
  int next = 1;
  for (const FieldSpec& f : kQsoRecordFields) {
    EXPECT_EQ(f.col, next) << f.name;
    next = f.col + f.width;
  }
  EXPECT_EQ(next, colRecordEnd);
  EXPECT_EQ(qso::kFrequencyHigh.col, 40);
  EXPECT_EQ(qso::kProvinceCode.col, 51);
  EXPECT_EQ(qso::kFrequencyLow.col, 52);
  EXPECT_EQ(qso::kQsoPoints.name, "qsoPoints");
}

TEST(QsoRecordLayout, PutAndGetEveryField) {
  struct Case {
    const FieldSpec& field;
    std::string text;
    std::string stored;  // what get returns
  };
  const Case cases[] = {
      {qso::kModeDigit, "1", "1"},
      {qso::kBandDigit, "6", "6"},
      {qso::kCallsign, "ZQ1ABC/P", "ZQ1ABC/P    "},
      {qso::kCallsign, "ZQ1ABCDEFGHIJK", "ZQ1ABCDEFGHI"},
      {qso::kQsoDate, "290224", "290224"},
      {qso::kQsoTime, "235959", "235959"},
      {qso::kRstSent, "59", "59 "},
      {qso::kRstReceived, "599", "599"},
      {qso::kSerialReceived, "0012", "0012"},
      {qso::kExchangeReceived, "ON", "ON "},
      {qso::kCountryIndex, "007", "007"},
      {qso::kDupeMark, "D", "D"},
      {qso::kQsoNumber, "A123", "A123"},
      {qso::kQsoPoints, "99", "99"},
  };
  for (const auto& c : cases) {
    std::string rec = BlankRecord();
    put(rec, c.field, c.text);
    ASSERT_EQ(rec.size(), 54u) << c.field.name;
    EXPECT_EQ(get(rec, c.field), c.stored) << c.field.name;
    // Nothing outside the field changes.
    std::string others = rec;
    put(others, c.field, "");
    EXPECT_EQ(others, BlankRecord()) << c.field.name;
  }
}

TEST(QsoRecordLayout, PutClipsAtTheRecordEndAndNeverChangesTheLength) {
  std::string rec = BlankRecord();
  put(rec, FieldSpec{"tail", 50, 10}, "ABCDEFGHIJ");
  EXPECT_EQ(rec.size(), 54u);
  EXPECT_EQ(rec.substr(49), "ABCDE");
  std::string shortRec = "12345";
  put(shortRec, qso::kCallsign, "ZQ1ABC");
  EXPECT_EQ(shortRec, "12ZQ1");
  EXPECT_EQ(get(shortRec, qso::kQsoDate), "");
  EXPECT_EQ(get(shortRec, qso::kCallsign), "ZQ1");
}

TEST(QsoRecordLayout, ByteColumnsHoldCodesUpTo239) {
  struct Case {
    int khz;
    int high, low;  // byte values; 32 = blank
  };
  const Case cases[] = {
      {0, 32, 32}, {-5, 32, 32}, {1, 40, 41}, {199, 40, 239}, {200, 41, 40}, {1410, 47, 50}, {1700, 48, 140},
  };
  for (const auto& c : cases) {
    std::string rec = BlankRecord();
    PutFrequencyCode(rec, c.khz);
    EXPECT_EQ(static_cast<unsigned char>(rec[39]), c.high) << c.khz;
    EXPECT_EQ(static_cast<unsigned char>(rec[51]), c.low) << c.khz;
    EXPECT_EQ(GetFrequencyOffset(rec), c.khz > 0 ? c.khz : 0) << c.khz;
  }
  for (int f = 1; f < 2000; ++f) {
    std::string rec = BlankRecord();
    PutFrequencyCode(rec, f);
    ASSERT_EQ(GetFrequencyOffset(rec), f);
  }
  EXPECT_EQ(static_cast<unsigned char>(ProvinceCodeChar(1)), 41);
  EXPECT_EQ(static_cast<unsigned char>(ProvinceCodeChar(99)), 139);
  EXPECT_EQ(ProvinceCodeChar(0), ' ');
  EXPECT_EQ(ProvinceIndexOfCode(static_cast<char>(139)), 99);
  EXPECT_EQ(ProvinceIndexOfCode(' '), 0);
  EXPECT_EQ(BandEdgeKhz(1), 28000);
  EXPECT_EQ(BandEdgeKhz(6), 1800);
  EXPECT_EQ(BandEdgeKhz(7), 0);
}

TEST(QsoRecordLayout, QsoNumbersAboveNineThousandTakeALetter) {
  struct Case {
    int n;
    std::string text;
  };
  const Case cases[] = {{1, "0001"}, {12, "0012"}, {9999, "9999"}, {10000, "A000"}, {10005, "A005"},
                        {10123, "A123"}, {19999, "J999"}, {20000, "K000"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatQsoNumber(c.n), c.text);
    EXPECT_EQ(ParseQsoNumber(c.text), c.n) << c.text;
  }
  EXPECT_EQ(ParseQsoNumber("7"), 7);
  EXPECT_EQ(ParseQsoNumber(" 007"), 7);
}

TEST(LogStatusRecordLayout, NewFileIsSixHundredSeventyTwoExactBytes) {
  std::string bytes = NewContestFileBytes(ENTRANT_ON);
  ASSERT_EQ(bytes.size(), 672u);
  std::string expected = "  19         0         0         0     0        V14.22\r\n";
  for (int i = 0; i < 11; ++i) expected += std::string(53, ' ') + "^\r\n";
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(NewContestFileBytes(ENTRANT_DX).substr(0, 4), "  20");
}

TEST(LogStatusRecordLayout, ReadsBackWhatItWrites) {
  LogStatus s;
  s.contestType = 20;
  s.saveStamp = 31535999;
  s.offAirSeconds = 3600;
  s.savedQsoCount = 1234;
  s.versionText = "V13.01";
  std::string rec = FormatLogStatusRecord(s);
  EXPECT_EQ(rec, "  20  31535999      3600         0  1234        V13.01");
  LogStatus back = ParseLogStatusRecord(rec);
  EXPECT_EQ(back.contestType, 20);
  EXPECT_EQ(back.saveStamp, 31535999);
  EXPECT_EQ(back.offAirSeconds, 3600);
  EXPECT_EQ(back.savedQsoCount, 1234);
  EXPECT_EQ(back.versionText, "V13.01");
  EXPECT_EQ(ParseLogStatusRecord("  19   -120").saveStamp, -120);
}

TEST(StationRecordLayout, CaretMarksABlankLastColumnAndReadsAsBlank) {
  EXPECT_EQ(MarkHeaderRecord("ZQ1ABC"), "ZQ1ABC" + std::string(47, ' ') + "^");
  std::string full(54, 'X');
  EXPECT_EQ(MarkHeaderRecord(full), full);
  EXPECT_EQ(UnmarkHeaderRecord(MarkHeaderRecord("ZQ1ABC")), RecordText("ZQ1ABC"));
}

TEST(StationRecordLayout, RewriteKeepsEveryColumnAfterTheLeadingField) {
  std::string rec2 = RecordText("OLDCALL");
  put(rec2, FieldSpec{"code", 47, 8}, "ZQASSB  ");
  std::string out = RewriteStationRecord(rec2, 2, "ZQ9ZZZ");
  EXPECT_EQ(out, RecordText("ZQ9ZZZ") .substr(0, 46) + "ZQASSB ^");
  std::string rec3 = RecordText("A VERY LONG OPERATOR NAME TEXT") ;
  put(rec3, FieldSpec{"settings", 53, 2}, "YN");
  out = RewriteStationRecord(rec3, 3, "ANN");
  EXPECT_EQ(out, RecordText("ANN").substr(0, 52) + "YN");
  // A value is cut to its field and never spills into the kept columns.
  out = RewriteStationRecord(rec2, 2, "ZQ1ABCDEFGHIJKLMNOP");
  EXPECT_EQ(out.substr(0, 13), "ZQ1ABCDEFGHI ");
}

struct ContestFileFixture : ::testing::Test {
  ContestFileFixture() : st(world.con, world.clock, world.tones) {
    st.workDir = dir.path();
    st.contest.contestName = "ZQA24";
    st.contest.contestFileName = "ZQA24.ALL";
    st.contest.contestFilePath = dir.file("ZQA24.ALL");
  }
  std::string fileBytes() { return platform::ReadWholeFile(st.contest.contestFilePath).value_or(""); }

  TempDir dir;
  TestWorld world;
  LoggerState st;
};

TEST_F(ContestFileFixture, QsoNIsRecordTwelvePlusNAndRewritesTouchOnlyIt) {
  std::string bytes = NewContestFileBytes(ENTRANT_ON);
  for (int n = 1; n <= 3; ++n) bytes += Line("QSO" + std::to_string(n));
  ASSERT_EQ(platform::WriteFileAtomic(st.contest.contestFilePath, bytes), platform::FileResult::kOk);
  st.nextQsoNumber = 4;

  EXPECT_EQ(GetContestRecord(st.contest.contestFilePath, QsoRecordNumber(1)), RecordText("QSO1"));
  EXPECT_EQ(QsoRecordNumber(1), 13);
  EXPECT_FALSE(GetContestRecord(st.contest.contestFilePath, QsoRecordNumber(4)).has_value());

  std::string edited = BlankRecord();
  edited[39] = static_cast<char>(239);
  put(edited, qso::kCallsign, "ZQ2EDIT");
  ASSERT_TRUE(WriteQsoRecord(st, 2, edited));
  std::string expected = bytes;
  expected.replace(static_cast<size_t>(RecordOffset(14)), 56, edited + "\r\n");
  EXPECT_EQ(fileBytes(), expected);
  EXPECT_TRUE(st.contest.recordPassOpen);

  ASSERT_TRUE(AppendQsoRecordLine(st, "QSO4"));
  EXPECT_EQ(fileBytes(), expected + Line("QSO4"));
  EXPECT_EQ(fileBytes().size(), 56u * 16);
}

TEST_F(ContestFileFixture, HeaderRecordsGetTheCaretWhenWrittenByNumber) {
  ASSERT_EQ(platform::WriteFileAtomic(st.contest.contestFilePath, NewContestFileBytes(ENTRANT_DX)),
            platform::FileResult::kOk);
  ASSERT_EQ(PutContestRecord(st.contest.contestFilePath, 9, "CW"), platform::FileResult::kOk);
  auto rec = GetContestRecord(st.contest.contestFilePath, 9);
  EXPECT_EQ(*rec, "CW" + std::string(51, ' ') + "^");
  EXPECT_EQ(fileBytes().size(), 672u);
}

TEST_F(ContestFileFixture, StatusStampCountsTheQsosOnFile) {
  ASSERT_EQ(platform::WriteFileAtomic(st.contest.contestFilePath, NewContestFileBytes(ENTRANT_ON)),
            platform::FileResult::kOk);
  ReadLogStatusRecord(st);
  EXPECT_EQ(st.contest.status.contestType, 19);
  st.contest.status.offAirSeconds = 75;
  world.clock.set({2024, 3, 1, 10, 20, 30});
  ASSERT_TRUE(AppendQsoRecordLine(st, "QSO1"));
  st.nextQsoNumber = 2;
  ASSERT_TRUE(UpdateLogStatusRecord(st));
  // 1 March is day 59 on the calendar without leap days.
  const int32_t stamp = 59 * 86400 + 10 * 3600 + 20 * 60 + 30;
  EXPECT_EQ(st.contest.lastSaveStamp, stamp);
  EXPECT_EQ(GetContestRecord(st.contest.contestFilePath, 1),
            "  19   5134830        75         0     1        V14.22");
  EXPECT_EQ(fileBytes().size(), 56u * 13);
}

TEST_F(ContestFileFixture, StatusRecordKeepsTheVersionOfTheFile) {
  LogStatus old;
  old.contestType = 21;
  old.versionText = "V12.00";
  std::string bytes = Line(FormatLogStatusRecord(old)) + NewContestFileBytes(ENTRANT_ON).substr(56);
  ASSERT_EQ(platform::WriteFileAtomic(st.contest.contestFilePath, bytes), platform::FileResult::kOk);
  ReadLogStatusRecord(st);
  ASSERT_TRUE(WriteLogStatusRecord(st));
  EXPECT_EQ(GetContestRecord(st.contest.contestFilePath, 1)->substr(48), "V12.00");
}

TEST_F(ContestFileFixture, FailedWritesAreReportedOnTheMessageLine) {
  // No file at all: the rewrite has nothing to write into.
  st.nextQsoNumber = 1;
  world.screen.esc();  // the message waits for a key
  EXPECT_FALSE(WriteLogStatusRecord(st));
  EXPECT_EQ(world.screen.pendingKeys(), 0u);
  world.show();
  EXPECT_EQ(world.text(25, 2, 40), " Cannot write ZQA24.ALL - check the disk");
  EXPECT_FALSE(platform::FileExists(st.contest.contestFilePath));
}

TEST_F(ContestFileFixture, RewriteOfAQsoNotOnFileEndsTheProgram) {
  ASSERT_EQ(platform::WriteFileAtomic(st.contest.contestFilePath, NewContestFileBytes(ENTRANT_ON)),
            platform::FileResult::kOk);
  st.nextQsoNumber = 1;
  EXPECT_THROW(WriteQsoRecord(st, 1, "X"), console::ProgramEnd);
  EXPECT_GE(world.clock.totalSleptMs(), 10000);
  EXPECT_EQ(fileBytes(), NewContestFileBytes(ENTRANT_ON));
}

}  // namespace
