// Writing the Cabrillo log of a contest file of 20000 QSOs, the dialogue
// excluded: the header with its summary, every QSO line and the file put in
// place. The load happens once, outside the measured loop.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "checker/cabrillo_writer.h"
#include "checker/checker_files.h"
#include "checker/checker_state.h"
#include "checker/contest_loader.h"
#include "checker/record_layout.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

std::string Line(std::string text) {
  text.resize(54, ' ');
  return text;
}

std::string ContestFile(int qsos) {
  std::string out = Line("  19                                            V14.22") + "\r\n" + Line("QA4XYZ") + "\r\n";
  for (int i = 3; i <= 12; ++i) out += (i == 9 ? Line("CW").substr(0, 53) : i == 10 ? Line("ON").substr(0, 53)
                                                                                    : Line("").substr(0, 53)) +
                                       "^\r\n";
  checker::RecordLayout layout = checker::LayoutForFirstLine(std::string(54, ' '));
  const char* provinces[] = {"ON", "QC", "BC", "AB", "NS", "MB"};
  for (int i = 1; i <= qsos; ++i) {
    std::string r(54, ' ');
    using checker::QsoField;
    checker::PutField(layout, r, QsoField::ModeDigit, i % 3 ? "0" : "1");
    checker::PutField(layout, r, QsoField::BandDigit, std::to_string(1 + i % 6));
    checker::PutField(layout, r, QsoField::Call, "QB" + std::to_string(i % 10) + "X" + std::to_string(i));
    checker::PutField(layout, r, QsoField::Date, "150324");
    checker::PutField(layout, r, QsoField::Time, "120000");
    checker::PutField(layout, r, QsoField::RstSent, "599");
    checker::PutField(layout, r, QsoField::RstReceived, "599");
    checker::PutField(layout, r, QsoField::SerialReceived, std::to_string(1000 + i % 9000));
    checker::PutField(layout, r, QsoField::ExchangeReceived, provinces[i % 6]);
    checker::PutField(layout, r, QsoField::FrequencyHigh, std::string(1, static_cast<char>(40 + (i % 2))));
    checker::PutField(layout, r, QsoField::FrequencyLow, std::string(1, static_cast<char>(40 + i % 100)));
    checker::PutField(layout, r, QsoField::CountryIndex, "001");
    if (i % 17 == 0) checker::PutField(layout, r, QsoField::DupeMark, "D");
    if (i % 400 == 0) checker::PutField(layout, r, QsoField::CountryMark, "M");
    std::string number = i < 10000 ? std::to_string(10000 + i).substr(1)
                                   : std::string(1, static_cast<char>(55 + i / 1000)) +
                                         std::to_string(1000 + i % 1000).substr(1);
    checker::PutField(layout, r, QsoField::QsoNumber, number);
    checker::PutField(layout, r, QsoField::Points, "03");
    out += r + "\r\n";
  }
  return out;
}

struct LoadedContest {
  LoadedContest() : state(world.con, world.clock, world.tones) {
    platform::WriteFileAtomic(dir.file("BIG.ALL"), ContestFile(20000));
    state.workDir = dir.path();
    state.files = checker::BuildCheckerFileSet("BIG");
    checker::LoadContestFile(state);
    state.cabrillo.cabrilloContestName = "ZQA-CW";
    state.cabrillo.cabrilloCallsign = "QA4XYZ";
    state.cabrillo.fixedExchangeSent = "ON";
    state.cabrillo.logSerialSent = "Y";
    state.cabrillo.logSerialReceived = "Y";
  }
  testing_support::TempDir dir;
  testing_support::TestWorld world;
  checker::CheckerState state;
};

// The header, the summary and every line composed from the contest file as
// read from disk, without writing the log.
void BM_ComposeCabrilloLogOfTwentyThousandQsos(benchmark::State& bench) {
  LoadedContest contest;
  checker::CheckerState& state = contest.state;
  if (state.log.qsoCount != 20000) bench.SkipWithError("not every QSO was loaded");
  for (auto _ : bench) {
    std::optional<checker::ContestFileReader> reader = checker::OpenContestFile(state);
    std::string skipped;
    for (int i = 0; i < checker::kHeaderRecords; ++i) reader->ReadContestRecord(skipped);
    std::string text = checker::ComposeCabrilloLog(checker::ComposeCabrilloHeader(state), state.log, state.cabrillo,
                                                   *reader, std::nullopt);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ComposeCabrilloLogOfTwentyThousandQsos)->Unit(benchmark::kMillisecond);

// The whole option after the dialogue: composed and put in place durably.
void BM_WriteCabrilloLogOfTwentyThousandQsos(benchmark::State& bench) {
  LoadedContest contest;
  checker::CheckerState& state = contest.state;
  const testing_support::TempDir& dir = contest.dir;
  if (state.log.qsoCount != 20000) bench.SkipWithError("not every QSO was loaded");
  for (auto _ : bench) {
    if (checker::WriteCabrilloLog(state) != checker::CabrilloWriteResult::Written) {
      bench.SkipWithError("the log was not written");
    }
  }
  bench.counters["bytes"] = static_cast<double>(platform::FileSize(dir.file("BIG.LOG")).value_or(0));
}
BENCHMARK(BM_WriteCabrilloLogOfTwentyThousandQsos)->Unit(benchmark::kMillisecond);

}  // namespace
