// The report options run from the menu's side: their questions on the
// message line, the file each writes anew in the working directory, and the
// closing message.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "checker/checker_files.h"
#include "checker/loader/contest_loader.h"
#include "checker/reports/dupe_sheets.h"
#include "checker/reports/log_export.h"
#include "checker/reports/multiplier_summary.h"
#include "checker/reports/print_file.h"
#include "checker/reports/rate_analysis.h"
#include "checker/reports/report_io.h"
#include "platform/files.h"
#include "tests/checker/checker_world.h"

namespace checker {
namespace {

using testing_support::CheckerWorld;

void LoadFixture(CheckerWorld& w) {
  std::string dir = std::string(QMT_TEST_DATA) + "/checker/reports/";
  w.write("ZQA20R.ALL", platform::ReadWholeFile(dir + "ZQA20R.ALL").value());
  w.write("ZQA.CTY", platform::ReadWholeFile(dir + "REPORTS.CTY").value());
  w.state.files = BuildCheckerFileSet("ZQA20R");
  LoadContestFile(w.state);
}

struct MessageLog {
  explicit MessageLog(CheckerWorld& w) : w_(w) {
    w_.onPause = [this](int64_t) {
      std::string m = w_.seenText(6, 31, 48);
      while (!m.empty() && m.back() == ' ') m.pop_back();
      if (!m.empty() && (shown.empty() || shown.back() != m)) shown.push_back(m);
    };
  }
  ~MessageLog() { w_.onPause = nullptr; }
  bool saw(const std::string& text) const {
    for (const std::string& s : shown) {
      if (s.find(text) != std::string::npos) return true;
    }
    return false;
  }
  CheckerWorld& w_;
  std::vector<std::string> shown;
};

TEST(ReportOptions, DupeSheetsAskPerBandAndReplaceTheFile) {
  CheckerWorld w;
  LoadFixture(w);
  w.write("ZQA20R.DUP", std::string(100000, 'x'));
  w.world.screen.type("q");  // neither Y nor N: asked again
  w.world.screen.enter();
  w.world.screen.type("n");
  w.world.screen.enter();
  MessageLog log(w);
  WriteDupeSheets(w.state);
  std::vector<std::string> records = ReadQsoRecords(w.state).value();
  EXPECT_EQ(w.dir.read("ZQA20R.DUP"), ComposeDupeSheets(w.state.log, records, false));
  EXPECT_TRUE(log.saw("By individual band Y/N"));
  EXPECT_TRUE(log.saw("Writing ZQA20R.DUP"));
  EXPECT_TRUE(log.saw("Dupe Sheets Complete"));
}

TEST(ReportOptions, PrintFileOfOneBandIsNamedByItsMetres) {
  CheckerWorld w;
  LoadFixture(w);
  for (const char* answer : {"N", "30", "20"}) {
    w.world.screen.type(answer);
    w.world.screen.enter();
  }
  w.world.screen.type("N");  // the serial question of a ZQA log
  w.world.screen.enter();
  w.world.screen.enter();  // no other data
  MessageLog log(w);
  size_t beeps = w.world.tones.messageBeeps.size();
  WritePrintFile(w.state);
  EXPECT_EQ(w.world.tones.messageBeeps.size() - beeps, 1u);  // for "30"
  PrintSettings twenty;
  twenty.band = 3;
  std::vector<std::string> records = ReadQsoRecords(w.state).value();
  EXPECT_EQ(w.dir.read("ZQA20R.20"), ComposePrintFile(w.state.log, w.state.countries, twenty, records));
  EXPECT_TRUE(log.saw("Creating Print file ZQA20R.20"));
  EXPECT_TRUE(log.saw("Completed"));
}

TEST(ReportOptions, ExportsAskForSecondsAndWriteAdifOrText) {
  for (bool text : {false, true}) {
    CheckerWorld w;
    LoadFixture(w);
    w.world.screen.type("Y");
    w.world.screen.enter();
    MessageLog log(w);
    ExportLog(w.state, text);
    std::string written = w.dir.read(text ? "ZQA20R.CSV" : "ZQA20R.ADI");
    EXPECT_NE(written.find(text ? "\"120000\"" : "<Time_On:6>120000"), std::string::npos) << written;
    EXPECT_TRUE(log.saw(text ? "Creating Text file." : "Creating ADIF file."));
    EXPECT_TRUE(log.saw("Completed"));
  }
}

TEST(ReportOptions, RateAnalysisShowsItsRowsAndWaitsForAKey) {
  CheckerWorld w;
  LoadFixture(w);
  std::string firstRow, closing;
  w.onPause = [&](int64_t) {
    if (firstRow.find_first_not_of(' ') == std::string::npos) firstRow = w.seenText(1, 2, 30);
  };
  w.world.screen.type(" ");
  WriteRateAnalysis(w.state);
  std::string row = RateScreenRow(GroupByHour(w.state.log).front());
  EXPECT_EQ(firstRow.substr(0, row.size()), row);
  EXPECT_EQ(w.dir.read("ZQA20R.RTE"), ComposeRateAnalysis(GroupByHour(w.state.log)));
  EXPECT_EQ(w.world.screen.pendingKeys(), 0u);
}

TEST(ReportOptions, MultiplierSummaryAndTheContestsWithout) {
  CheckerWorld w;
  LoadFixture(w);
  {
    MessageLog log(w);
    WriteMultiplierSummary(w.state);
    EXPECT_TRUE(log.saw("Multiplier Summary Complete"));
  }
  EXPECT_EQ(w.dir.read("ZQA20R.MUL"), ComposeMultiplierSummary(w.state.log, w.state.countries));
  w.state.log.header.contestType = kTypeNoMultContest;
  MessageLog log(w);
  WriteMultiplierSummary(w.state);
  EXPECT_TRUE(log.saw("No multipliers in this contest."));
}

// The contest file gone after the load (moved away while the checker runs):
// each report that reads it again says so and writes nothing.
TEST(ReportOptions, AContestFileGoneSinceTheLoadIsToldAndNothingWritten) {
  struct Case {
    std::string name;
    std::vector<std::string> answers;
    std::function<void(CheckerState&)> run;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"dupe sheets", {"Y"}, WriteDupeSheets, "ZQA20R.DUP"},
      {"print file", {"Y", "N", ""}, WritePrintFile, "ZQA20R.PRT"},
      {"ADIF", {"N"}, [](CheckerState& s) { ExportLog(s, false); }, "ZQA20R.ADI"},
      {"text", {"N"}, [](CheckerState& s) { ExportLog(s, true); }, "ZQA20R.CSV"},
  };
  for (const Case& c : cases) {
    CheckerWorld w;
    LoadFixture(w);
    std::filesystem::remove(w.dir.file("ZQA20R.ALL"));
    for (const std::string& a : c.answers) {
      w.world.screen.type(a);
      w.world.screen.enter();
    }
    MessageLog log(w);
    size_t beeps = w.world.tones.messageBeeps.size();
    c.run(w.state);
    EXPECT_TRUE(log.saw("Cannot read ZQA20R.ALL - nothing written")) << c.name;
    EXPECT_FALSE(log.saw("Complete")) << c.name;
    EXPECT_EQ(w.world.tones.messageBeeps.size() - beeps, 1u) << c.name;
    EXPECT_FALSE(platform::FileExists(w.dir.file(c.file))) << c.name;
  }
}

}  // namespace
}  // namespace checker
