#include "checker/cabrillo/cabrillo_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/checker_files.h"
#include "checker/checker_text.h"
#include "checker/loader/contest_loader.h"
#include "platform/files.h"
#include "tests/checker/checker_world.h"

namespace checker {
namespace {

using testing_support::CheckerWorld;

// A type-9 WAE log of another edition with two QSOs.
std::string WaeFile() {
  std::vector<std::string> lines(14, std::string(64, ' '));
  lines[0].replace(0, 1, "9");
  lines[1].replace(0, 6, "QA4XYZ");
  lines[7].replace(0, 3, "WAE");
  lines[8].replace(0, 2, "CW");
  RecordLayout layout = LayoutForFirstLine(lines[0]);
  for (int i = 0; i < 2; ++i) {
    std::string& q = lines[static_cast<size_t>(12 + i)];
    PutField(layout, q, QsoField::ModeDigit, "0");
    PutField(layout, q, QsoField::BandDigit, "3");
    PutField(layout, q, QsoField::Call, i == 0 ? "QB2ABC" : "QC3DEF");
    PutField(layout, q, QsoField::Date, "150324");
    PutField(layout, q, QsoField::Time, "120000");
    PutField(layout, q, QsoField::SerialReceived, "0012");
    PutField(layout, q, QsoField::QsoNumber, i == 0 ? "0001" : "0002");
    PutField(layout, q, QsoField::Points, "01");
  }
  return CheckerWorld::Lines(lines);
}

void LoadWae(CheckerWorld& w, const std::string& name) {
  w.write(name + ".ALL", WaeFile());
  w.write(name + ".QTC", "QTC: 14025 CW 2024-03-15 1300 QA4XYZ 1/10 QB2ABC 1200 QD4GHI 123\r\n"
                         "QTC: 14025 CW 2024-03-15 1300 QA4XYZ 1/10 QB2ABC 1201 QE5JKL 045\r\n");
  w.state.files = BuildCheckerFileSet(name);
  LoadContestFile(w.state);
  w.state.cabrillo.cabrilloContestName = "WAE";
  w.state.cabrillo.cabrilloCallsign = "QA4XYZ";
}

TEST(CabrilloWriter, QtcLinesStandBetweenTheQsoLinesAndTheEnd) {
  CheckerWorld w;
  LoadWae(w, "WAE");
  ASSERT_TRUE(w.state.log.flags.has(ContestKind::WAE));
  ASSERT_EQ(WriteCabrilloLog(w.state), CabrilloWriteResult::Written);
  std::vector<std::string> lines = SplitLines(w.dir.read("WAE.LOG"));
  ASSERT_GE(lines.size(), 5u);
  size_t n = lines.size();
  EXPECT_EQ(lines[n - 1], "END-OF-LOG: ");
  EXPECT_TRUE(lines[n - 2].starts_with("QTC: ") && lines[n - 2].ends_with("QE5JKL 045"));
  EXPECT_TRUE(lines[n - 3].starts_with("QTC: ") && lines[n - 3].ends_with("QD4GHI 123"));
  EXPECT_TRUE(lines[n - 4].starts_with("QSO: "));
  EXPECT_EQ(lines[n - 4].size(), 95u);
  // The two QTCs count as points: two QSOs of one point plus two QTCs.
  bool claimed = false;
  for (const std::string& l : lines) claimed = claimed || l == "CLAIMED-SCORE: 4";
  EXPECT_TRUE(claimed);
}

TEST(CabrilloWriter, TheLogIsNamedAfterASafeContestNameOnly) {
  CheckerWorld w;
  LoadWae(w, "WAE");
  w.state.files = BuildCheckerFileSet("../WAE");
  EXPECT_EQ(WriteCabrilloLog(w.state), CabrilloWriteResult::BadName);
  EXPECT_EQ(CabrilloLogPath(w.state), std::nullopt);
  w.state.files = BuildCheckerFileSet("WAE");
  EXPECT_EQ(CabrilloLogPath(w.state), w.dir.file("WAE.LOG"));
}

TEST(CabrilloWriter, ARunRewritesTheWholeLog) {
  CheckerWorld w;
  LoadWae(w, "WAE");
  w.write("WAE.LOG", std::string(100000, 'x'));
  ASSERT_EQ(WriteCabrilloLog(w.state), CabrilloWriteResult::Written);
  std::string log = w.dir.read("WAE.LOG");
  EXPECT_TRUE(log.starts_with("START-OF-LOG:  2.0\r\n"));
  EXPECT_EQ(log.find('x'), std::string::npos);
}

}  // namespace
}  // namespace checker
