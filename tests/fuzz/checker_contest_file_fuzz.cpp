// The checker's contest file as it comes from disk, in either record layout:
// the record checks of a load, then, for a file they accept, the own station
// and the QSO pass over a small country table.
#include <cstdint>
#include <string_view>

#include "checker/loader/contest_loader.h"
#include "checker/qso_accounting.h"
#include "refdata/country_file.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

const checker::CheckerCountryTables& Countries() {
  static const checker::CheckerCountryTables tables = [] {
    constexpr std::string_view kText =
        "Zonia:                    05:  08:  NA:    37.53:    91.67:     5.0:  QA:\r\n"
        "    QA=QB=QC=QD;\r\n"
        "Fed. Rep. of Germany:     14:  28:  EU:    51.00:   -10.00:    -1.0:  DL:\r\n"
        "    DA=DB=DC=DD=DF=DG=DH=DJ=DK=DL=DM=DO;\r\n"
        "England:                  14:  27:  EU:    52.77:     1.47:     0.0:  G:\r\n"
        "    G=GX=M;\r\n";
    refdata::CountryFileContents contents = refdata::ParseCountryFile(kText);
    checker::CheckerCountryTables t;
    t.countryTable = std::move(contents.countries);
    t.prefixTable = std::move(contents.prefixes);
    t.loadAttempted = t.countryDataPresent = true;
    return t;
  }();
  return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checker::LoadedLog log;
  checker::ResetAccounting(log);
  checker::StationData station;
  checker::ContestFileCheck check = checker::CheckContestFile(bytes, station, log);
  if (check.verdict != checker::FileVerdict::Accepted) return 0;
  checker::FindOwnStation(log, Countries());
  (void)checker::AccountQsoRecords(log, Countries(), *check.reader);
  checker::FinishTotals(log);
  return 0;
}
