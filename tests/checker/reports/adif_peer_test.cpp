// The ADIF export of a contest logged through the logger's own record
// composer, read back by an independent ADIF parser (the npm package
// adif-parser-ts, installed into the build tree on first use): every QSO is
// there, and its fields are those of its record in the contest file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "checker/checker_files.h"
#include "checker/loader/contest_loader.h"
#include "checker/loader/contest_reader.h"
#include "checker/reports/log_export.h"
#include "contest/contest_file.h"
#include "logger/log/qso_record_composer.h"
#include "tests/checker/checker_world.h"
#include "tests/support/run_program.h"

namespace checker {
namespace {

using testing_support::CheckerWorld;
using testing_support::ProgramAvailable;
using testing_support::RunProgram;

const std::filesystem::path kNpmDir = std::filesystem::path(QMT_TEST_OUTPUT) / "npm";

bool ParserInstalled() {
  if (std::filesystem::exists(kNpmDir / "node_modules" / "adif-parser-ts" / "package.json")) return true;
  std::filesystem::create_directories(kNpmDir);
  RunProgram({"npm", "install", "--prefix", kNpmDir.string(), "--no-audit", "--no-fund", "adif-parser-ts"});
  return std::filesystem::exists(kNpmDir / "node_modules" / "adif-parser-ts" / "package.json");
}

// A contest as the logger writes it: bands, modes, serials typed short and
// long, provinces, frequencies, and QSO numbers running past 9999.
std::string ScriptedContest(int contestType, std::vector<std::string>& records) {
  std::vector<std::string> lines;
  std::string bytes = contest::NewContestFileBytes(contestType);
  for (size_t i = 0; i + 2 <= bytes.size(); i += contest::kRecordBytes) lines.push_back(bytes.substr(i, 54));
  lines[1] = contest::RewriteStationRecord(lines[1], 2, "ZQ1AB");
  lines[8] = contest::RewriteStationRecord(lines[8], 9, "CW");
  lines[9] = contest::RewriteStationRecord(lines[9], 10, "ON");
  const char* calls[] = {"DL1ABC", "G4XYZ", "QA4XYZ", "EA8/DL1ABC", "K1ABC/P", "QB9ZZ"};
  const char* serials[] = {"12", "0012", "1234", "7", "0200"};
  const char* provinces[] = {"ON", "QC", "", "BC"};
  const int offsets[] = {25, 0, 230, 1410, 150, 199, 200};
  for (int i = 0; i < 90; ++i) {
    logger::QsoRecordInputs in;
    in.enteredCall = calls[i % 6];
    bool ssb = i % 4 == 1;
    in.reportSent = ssb ? "59" : "599";
    in.reportReceived = ssb ? "57" : "579";
    in.serialText = serials[i % 5];
    in.enteredExchange = provinces[i % 4];
    in.currentCountry = 1 + i % 3;
    in.isDupe = i % 11 == 5;
    in.points = in.isDupe ? 0 : 1 + i % 3;
    std::string band = std::to_string(1 + i % 6);
    int offset = offsets[i % 7];
    // Offsets the logger keeps within each band.
    const int caps[] = {1700, 450, 350, 300, 500, 200};
    in.freqOffsetKhz = offset <= caps[i % 6] ? offset : 0;
    logger::RecordContext ctx;
    ctx.modeText = ssb ? "SSB" : "CW";
    ctx.modeDigit = ssb ? "1" : "0";
    ctx.bandDigit = band;
    ctx.qsoNumber = 9960 + i;
    ctx.utc = platform::DateTime{2024, 3, 9 + i / 60, (12 + i / 4) % 24, i % 60, 15};
    std::string record = logger::ComposeQsoRecord(in, ctx);
    records.push_back(record);
    lines.push_back(record);
  }
  return CheckerWorld::Lines(lines);
}

std::vector<std::map<std::string, std::string>> ParseWithPeer(const std::string& adiPath) {
  std::string script = std::string(QMT_SOURCE_DIR) + "/tests/checker/reports/adif_peer.js";
  setenv("NODE_PATH", (kNpmDir / "node_modules").c_str(), 1);
  testing_support::ProgramRun run = RunProgram({"node", script, adiPath});
  EXPECT_EQ(run.status, 0) << run.output;
  std::vector<std::map<std::string, std::string>> out;
  std::istringstream lines(run.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::map<std::string, std::string> fields;
    std::istringstream pairs(line);
    std::string pair;
    while (std::getline(pairs, pair, '\t')) {
      size_t eq = pair.find('=');
      if (eq != std::string::npos) fields[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    out.push_back(fields);
  }
  return out;
}

std::string Trimmed(std::string_view t) { return contest::Trim(t); }

TEST(AdifPeer, EveryQsoReadBackWithItsFields) {
  if (!ProgramAvailable("npm") || !ProgramAvailable("node")) GTEST_SKIP() << "npm and node are not installed";
  if (!ParserInstalled()) GTEST_SKIP() << "adif-parser-ts could not be installed (no network?)";
  for (int type : {contest::ENTRANT_ON, contest::ENTRANT_DX}) {
    SCOPED_TRACE("contest type " + std::to_string(type));
    CheckerWorld w;
    std::vector<std::string> records;
    w.write("ZQA.ALL", ScriptedContest(type, records));
    w.state.files = BuildCheckerFileSet("ZQA");
    LoadContestFile(w.state);
    ContestFileReader reader = OpenContestFile(w.state).value();
    std::string skipped;
    for (int i = 0; i < kHeaderRecords; ++i) reader.ReadContestRecord(skipped);
    ExportSettings s;
    s.seconds = true;
    std::string adi = ComposeExport(w.state.log, w.state.cabrillo, s, w.state.checkerVersion, reader);
    std::string path = (std::filesystem::path(QMT_TEST_OUTPUT) / ("peer" + std::to_string(type) + ".ADI")).string();
    ASSERT_EQ(platform::WriteFileAtomic(path, adi), platform::FileResult::kOk);

    std::vector<std::map<std::string, std::string>> parsed = ParseWithPeer(path);
    ASSERT_EQ(parsed.size(), records.size());
    const char* bands[] = {"10M", "15M", "20M", "40M", "80M", "160M"};
    for (size_t i = 0; i < records.size(); ++i) {
      const std::string& r = records[i];
      std::map<std::string, std::string>& f = parsed[i];
      SCOPED_TRACE("QSO " + std::to_string(i + 1) + " [" + r + "]");
      using namespace contest::qso;
      int band = static_cast<int>(contest::GetNumber(r, kBandDigit));
      EXPECT_EQ(f["call"], Trimmed(contest::get(r, kCallsign)));
      EXPECT_EQ(f["mode"], contest::get(r, kModeDigit) == "1" ? "SSB" : "CW");
      EXPECT_EQ(f["band"], bands[band - 1]);
      int kHz = contest::BandEdgeKhz(band) + contest::GetFrequencyOffset(r);
      EXPECT_DOUBLE_EQ(std::stod(f["freq"]), kHz / 1000.0);
      std::string date(contest::get(r, kQsoDate));
      EXPECT_EQ(f["qso_date"], "20" + date.substr(4, 2) + date.substr(2, 2) + date.substr(0, 2));
      EXPECT_EQ(f["time_on"], contest::get(r, kQsoTime));
      EXPECT_EQ(f["rst_sent"], Trimmed(contest::get(r, kRstSent)));
      EXPECT_EQ(f["rst_rcvd"], Trimmed(contest::get(r, kRstReceived)));
      EXPECT_EQ(std::stoi(f["srx"]), contest::GetNumber(r, kSerialReceived));
      EXPECT_EQ(std::stoi(f["stx"]), contest::ParseQsoNumber(contest::get(r, kQsoNumber)));
      std::string exchange = Trimmed(contest::get(r, kExchangeReceived));
      if (exchange.empty()) {
        EXPECT_EQ(f.count("rx_exch"), 0u);
      } else {
        EXPECT_EQ(f["rx_exch"], exchange);
      }
    }
  }
}

}  // namespace
}  // namespace checker
