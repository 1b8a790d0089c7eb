// The in-memory log: every QSO record of the contest file by its position,
// the worked-call chains, the two-character call indexes, the per-band country
// and province lists and the tallies. Everything the logging screen knows
// about the log comes from here; the file is read into it once per run and the
// commit and the re-scoring keep it up to date.
//
// A QSO-number list is a string of 2-byte numbers, low byte first, in logging
// order: appending is one string append, and the lists stay byte-compatible
// with what the windows and the re-scoring walk.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/callsign_hash.h"
#include "refdata/country_file.h"
#include "logger/log/logger_limits.h"
#include "refdata/multiplier_file.h"
#include "logger/shared_names.h"

namespace logger {

inline constexpr int kLogBands = 6;  // 10, 15, 20, 40, 80, 160 m

// The counters of one band. Kept 32-bit: a busy band passes 32767 points.
struct BandTally {
  int qsos = 0;
  int mults = 0;
  int dupes = 0;
  int points = 0;
  bool operator==(const BandTally&) const = default;
};

struct LogTables {
  LogTables();

  // QsoTable(n) for n in 1..MAX_QSOS; entry 0 is never used.
  std::vector<std::string> qsoTable;

  // WorkedCallHash: per bucket (1..1300) the first and last QSO of its chain,
  // per QSO its neighbours in the chain; 0 ends a chain.
  std::vector<int> callBucketFirst;
  std::vector<int> callBucketLast;
  std::vector<int> qsoBucketNext;
  std::vector<int> qsoBucketPrev;

  // CallStartIndex and CallEndIndex: per bucket a QSO-number list.
  std::vector<std::string> callStartIndex;
  std::vector<std::string> callEndIndex;

  // CountryQsoLists (band 1..6 x country 0..600) and ProvinceQsoLists
  // (band 1..6 x province 0..99); reach them through the accessors.
  std::vector<std::string> countryQsoLists;
  std::vector<std::string> provinceQsoLists;

  // BandTallies, band 1..6 at index band - 1.
  std::array<BandTally, kLogBands> bandTallies{};

  int totalQsos = 0;
  int totalMults = 0;
  int totalDupes = 0;
  int32_t totalPoints = 0;

  // The list of (band, country) or (band, province); both indexes must lie
  // within the bounds (see HasCountryList, HasProvinceList).
  std::string& countryQsoList(int band, int country);
  const std::string& countryQsoList(int band, int country) const;
  std::string& provinceQsoList(int band, int province);
  const std::string& provinceQsoList(int band, int province) const;

  BandTally& bandTally(int band) { return bandTallies[static_cast<size_t>(band - 1)]; }
  const BandTally& bandTally(int band) const { return bandTallies[static_cast<size_t>(band - 1)]; }
};

constexpr bool IsLogBand(int band) { return band >= 1 && band <= kLogBands; }
constexpr bool HasCountryList(int band, int country) {
  return IsLogBand(band) && country >= 0 && country <= MAX_COUNTRIES;
}
constexpr bool HasProvinceList(int band, int province) {
  return IsLogBand(band) && province >= 0 && province <= MAX_MULTIPLIERS;
}

// QSO-number lists.
void AppendQsoNumber(std::string& list, int qsoNumber);
int QsoNumberCount(std::string_view list);
int QsoNumberAt(std::string_view list, int index);  // 0-based
std::vector<int> QsoNumbers(std::string_view list);

// Stores `record` as QSO n and links n at the tail of bucket b's chain.
void AddToWorkedCallHash(LogTables& log, int n, std::string_view record, int bucket);

// The QSOs of bucket b's chain, first to last.
std::vector<int> WorkedCallChain(const LogTables& log, int bucket);

}  // namespace logger
