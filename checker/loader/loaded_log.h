// The checker's loaded log: what the contest-file loader and its QSO pass
// leave for every report and the Cabrillo writer. All of it except the
// country tables is rebuilt by each load.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "checker/loader/contest_flags.h"
#include "checker/loader/contest_types.h"
#include "checker/loader/record_layout.h"
#include "refdata/country_file.h"

namespace checker {

inline constexpr int kBands = 6;             // band index 1..6 = 10, 15, 20, 40, 80, 160 m
inline constexpr int kMultiplierListCapacity = 999;
inline constexpr int kPrefixListCapacity = 3000;
inline constexpr int kMemberListCapacity = 500;
inline constexpr int kDistinctCallCapacity = 1000;
inline constexpr int kFocCountryFlags = 400;
inline constexpr int kCheckerMaxCountries = 999;
inline constexpr int kCheckerMaxPrefixes = 8000;

// Per band, index 1..6; index 0 is unused.
template <typename T>
using PerBand = std::array<T, kBands + 1>;

// The values of header records 1 to 12 ("^" in column 54 already read as a blank).
struct HeaderValues {
  int contestType = 0;            // record 1, cols 1-4; one of the kType* values
  std::string fileVersionText;    // record 1, cols 49-54
  std::string stationCall;        // record 2, cols 1-12
  std::string contestIdCode;      // record 2, cols 47-54 ("QINORC" ...)
  std::string headerName;         // record 3, cols 1-30 (QM_NAME when empty)
  char logSerialReceived = ' ';   // record 3, col 54
  char askMixedMode = ' ';        // record 4, col 54
  std::array<std::string, 5> headerAddress;  // records 4-8, cols 1-30 (QM_ADD1..5 when empty)
  std::string contestWord7;       // record 7, cols 1-30 (type 10)
  std::string contestWord8;       // record 8, cols 1-30 (types 2, 5, 9, 10)
  std::string stationMode;        // record 9, cols 1-18: "CW" or "SSB"
  std::string headerFixedExchange;  // record 9, cols 19-24 (type 4)
  std::string ownExchange;        // record 10, cols 1-18
  std::string extraExchange;      // record 11, cols 1-18, right-trimmed
  int extraExchangeValue = 0;     // its numeric value (not for type 1)
  std::string contestWord12;      // record 12, cols 1-14, right-trimmed
  char multipliersOnceMark = ' '; // record 12, col 15: "O" once for all bands, "B" per band
  std::string sprintExchange;     // type 12: record 11 padded to 13
};

// Counts of one quantity: all modes, CW (mode digit "0"), SSB (mode digit "1").
struct ModeCounts {
  int32_t all = 0;
  int32_t cw = 0;
  int32_t ssb = 0;
};

struct CheckerTotals {
  PerBand<ModeCounts> validQsos{};
  PerBand<ModeCounts> dupes{};
  PerBand<ModeCounts> points{};
  PerBand<ModeCounts> multipliers{};  // area + country marks, weighted for WAE
  PerBand<ModeCounts> areaMultipliers{};
  PerBand<ModeCounts> countryMultipliers{};
  PerBand<int32_t> bccBonus{};
  PerBand<int32_t> qtcs{};

  ModeCounts totalValidQsos;
  ModeCounts totalDupes;
  ModeCounts totalPoints;
  ModeCounts totalMultipliers;
  ModeCounts totalAreaMultipliers;
  ModeCounts totalCountryMultipliers;
  int32_t totalQtcs = 0;

  int32_t recordsCounted = 0;  // records taken, dupes included
  int32_t pointsWithQtcs = 0;  // total points + total QTCs
  bool hasQtcLines = false;    // the .QTC file had lines (the Cabrillo writer copies them)
};

// The worked multipliers, one text per QSO that carries the mark, in log order.
struct MultiplierLists {
  PerBand<std::vector<std::string>> area;     // texts at the area column
  PerBand<std::vector<std::string>> country;  // 3-digit country indexes
  std::vector<std::string> prefixes;          // contest type 6: one list for all bands
  PerBand<int32_t> areaCount{};
  PerBand<int32_t> countryCount{};
};

// The club marathon (FOC_MARATHON).
struct FocData {
  PerBand<int32_t> focBandQsos{};
  std::array<bool, kFocCountryFlags + 1> focCountriesWorked{};  // index 1..400
  std::vector<std::string> memberBandList;  // 18 chars: call in 1-12, "1" at 12 + band
  int32_t clubStationQsos = 0;
  std::string continentsWorked;  // "EUXNAX": each continent first met, then "X"
};

// The naval society (INORC).
struct NavalData {
  std::vector<std::string> distinctCallList;
  int32_t distinctCallCount = 0;
};

// The current country of the checker's country table, split into its fields
// (the prefix cut to five characters).
using CountryData = refdata::CountryEntryFields;

// The checker's country file: loaded once per run and kept when the log is
// reloaded. The tables are the logger's, with the checker's larger limits.
struct CheckerCountryTables {
  refdata::CountryTable countryTable;  // the packed entry of each country number
  refdata::PrefixTable prefixTable;    // sorted at load
  bool loadAttempted = false;         // the loader runs at most once
  bool countryDataPresent = false;
  std::string fileName;  // the file the tables came from

  int countryCount() const { return countryTable.count; }
  int prefixCount() const { return prefixTable.prefixCount(); }
};

struct LoadedLog {
  bool loaded = false;
  bool fileChanged = false;  // set by the record editor; the next load rereads the file

  RecordLayout layout;
  int recordLength = kLongRecordLength;
  int qsoCount = 0;
  std::vector<std::string> qsoTable;  // qsoTable[i - 1] is QSO i, in file order
  std::vector<int> qsoSourceLines;    // the file line each QSO was read from (the club marathon skips some)

  HeaderValues header;
  std::vector<std::string> headerRecords;  // records 1 to 12 as read, for the restore
  ContestFlags flags;

  // Multiplier sources by contest type; a column or width of 0 means none.
  int areaMultColumn = 0;
  int areaMultWidth = 0;
  int countryMultColumn = 0;
  int countryMultWidth = 0;
  std::string countryFileBase;  // "DXCC", "CQWW", "ZQA", or the record 8 word

  // The own station.
  int ownCountry = 0;
  std::string ownPrefix;
  bool ukStation = false;
  std::string ownState;  // type 5: first three characters of record 8

  // The country last parsed by ParseCheckerCountryEntry.
  CountryData current;

  CheckerTotals totals;
  MultiplierLists multipliers;
  FocData foc;
  NavalData naval;
};

}  // namespace checker
