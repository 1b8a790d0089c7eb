// Every report of a fixture log of each record layout, byte for byte against
// its golden file: the 54-character records of this logger (a ZQA DX entrant)
// and the 64-character records of another edition (a CQ WW log).
#include <gtest/gtest.h>

#include <string>

#include "checker/checker_files.h"
#include "checker/loader/contest_loader.h"
#include "checker/loader/contest_reader.h"
#include "checker/reports/dupe_sheets.h"
#include "checker/reports/log_export.h"
#include "checker/reports/multiplier_summary.h"
#include "checker/reports/print_file.h"
#include "checker/reports/rate_analysis.h"
#include "checker/reports/report_io.h"
#include "platform/files.h"
#include "tests/checker/checker_world.h"
#include "tests/support/golden_file.h"

namespace checker {
namespace {

using testing_support::CheckerWorld;
using testing_support::ExpectGoldenFile;

std::string Fixture(const std::string& name) {
  return platform::ReadWholeFile(std::string(QMT_TEST_DATA) + "/checker/reports/" + name).value_or("");
}

struct Layout {
  std::string name;     // the fixture contest
  std::string ctyName;  // the country file its contest type loads
};

class ReportGolden : public ::testing::TestWithParam<Layout> {
 protected:
  void SetUp() override {
    const Layout& l = GetParam();
    w.write(l.name + ".ALL", Fixture(l.name + ".ALL"));
    w.write(l.ctyName, Fixture("REPORTS.CTY"));
    w.state.files = BuildCheckerFileSet(l.name);
    LoadContestFile(w.state);
    ASSERT_GT(w.state.log.qsoCount, 0);
    records = ReadQsoRecords(w.state).value();
  }
  std::string Golden(const std::string& report) { return "checker/reports/" + GetParam().name + "." + report; }
  std::string Export(ExportFormat format, bool seconds) {
    ExportSettings s;
    s.format = format;
    s.seconds = seconds;
    ContestFileReader reader = OpenContestFile(w.state).value();
    std::string skipped;
    for (int i = 0; i < kHeaderRecords; ++i) reader.ReadContestRecord(skipped);
    return ComposeExport(w.state.log, w.state.cabrillo, s, w.state.checkerVersion, reader);
  }

  CheckerWorld w;
  std::vector<std::string> records;
};

TEST_P(ReportGolden, DupeSheets) {
  ExpectGoldenFile(ComposeDupeSheets(w.state.log, records, true), Golden("DUP-BANDS"));
  ExpectGoldenFile(ComposeDupeSheets(w.state.log, records, false), Golden("DUP-ALL"));
}

TEST_P(ReportGolden, MultiplierSummary) {
  ExpectGoldenFile(ComposeMultiplierSummary(w.state.log, w.state.countries), Golden("MUL"));
}

TEST_P(ReportGolden, PrintFile) {
  ExpectGoldenFile(ComposePrintFile(w.state.log, w.state.countries, {}, records), Golden("PRT"));
  PrintSettings twenty;
  twenty.band = 3;
  twenty.serialSent = true;
  twenty.otherDataSent = "NY";
  ExpectGoldenFile(ComposePrintFile(w.state.log, w.state.countries, twenty, records), Golden("20"));
}

TEST_P(ReportGolden, RateAnalysis) {
  ExpectGoldenFile(ComposeRateAnalysis(GroupByHour(w.state.log)), Golden("RTE"));
}

TEST_P(ReportGolden, AdifAndTextExport) {
  ExpectGoldenFile(Export(ExportFormat::Adif, false), Golden("ADI"));
  ExpectGoldenFile(Export(ExportFormat::Text, true), Golden("CSV"));
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, ReportGolden,
                         ::testing::Values(Layout{"ZQA20R", "ZQA.CTY"}, Layout{"CQWW2R", "CQWW.CTY"}),
                         [](const ::testing::TestParamInfo<Layout>& p) { return p.param.name; });

}  // namespace
}  // namespace checker
