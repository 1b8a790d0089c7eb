#include "logger/log/log_tables.h"

namespace logger {

namespace {

constexpr size_t kCountryColumns = MAX_COUNTRIES + 1;
constexpr size_t kProvinceColumns = MAX_MULTIPLIERS + 1;
constexpr size_t kQsoTableRecordRoom = 54;

size_t CountrySlot(int band, int country) {
  return static_cast<size_t>(band - 1) * kCountryColumns + static_cast<size_t>(country);
}
size_t ProvinceSlot(int band, int province) {
  return static_cast<size_t>(band - 1) * kProvinceColumns + static_cast<size_t>(province);
}

}  // namespace

LogTables::LogTables()
    : qsoTable(MAX_QSOS + 1),
      callBucketFirst(kWorkedCallHashBuckets + 1, 0),
      callBucketLast(kWorkedCallHashBuckets + 1, 0),
      qsoBucketNext(MAX_QSOS + 1, 0),
      qsoBucketPrev(MAX_QSOS + 1, 0),
      callStartIndex(kCallIndexBuckets + 1),
      callEndIndex(kCallIndexBuckets + 1),
      countryQsoLists(kLogBands * kCountryColumns),
      provinceQsoLists(kLogBands * kProvinceColumns) {
  // Each entry's room is taken once, as the table is dimensioned, so that
  // filling it while loading or logging allocates nothing.
  for (std::string& r : qsoTable) r.reserve(kQsoTableRecordRoom);
}

std::string& LogTables::countryQsoList(int band, int country) { return countryQsoLists[CountrySlot(band, country)]; }
const std::string& LogTables::countryQsoList(int band, int country) const {
  return countryQsoLists[CountrySlot(band, country)];
}
std::string& LogTables::provinceQsoList(int band, int province) {
  return provinceQsoLists[ProvinceSlot(band, province)];
}
const std::string& LogTables::provinceQsoList(int band, int province) const {
  return provinceQsoLists[ProvinceSlot(band, province)];
}

void AppendQsoNumber(std::string& list, int qsoNumber) {
  const auto n = static_cast<uint16_t>(qsoNumber);
  list.push_back(static_cast<char>(n & 0xFF));
  list.push_back(static_cast<char>(n >> 8));
}

int QsoNumberCount(std::string_view list) { return static_cast<int>(list.size() / 2); }

int QsoNumberAt(std::string_view list, int index) {
  const size_t at = static_cast<size_t>(index) * 2;
  if (index < 0 || at + 1 >= list.size()) return 0;
  return static_cast<unsigned char>(list[at]) | (static_cast<unsigned char>(list[at + 1]) << 8);
}

std::vector<int> QsoNumbers(std::string_view list) {
  std::vector<int> out;
  out.reserve(list.size() / 2);
  for (int i = 0; i < QsoNumberCount(list); ++i) out.push_back(QsoNumberAt(list, i));
  return out;
}

void AddToWorkedCallHash(LogTables& log, int n, std::string_view record, int bucket) {
  if (n < 1 || n > MAX_QSOS || bucket < 1 || bucket > kWorkedCallHashBuckets) return;
  const auto qso = static_cast<size_t>(n);
  const auto b = static_cast<size_t>(bucket);
  log.qsoTable[qso].assign(record);
  const int p = log.callBucketLast[b];
  log.callBucketLast[b] = n;
  log.qsoBucketNext[qso] = 0;
  if (p == 0) {
    log.callBucketFirst[b] = n;
    log.qsoBucketPrev[qso] = 0;
  } else {
    log.qsoBucketNext[static_cast<size_t>(p)] = n;
    log.qsoBucketPrev[qso] = p;
  }
}

std::vector<int> WorkedCallChain(const LogTables& log, int bucket) {
  std::vector<int> out;
  if (bucket < 1 || bucket > kWorkedCallHashBuckets) return out;
  for (int q = log.callBucketFirst[static_cast<size_t>(bucket)]; q != 0 && out.size() <= MAX_QSOS;
       q = log.qsoBucketNext[static_cast<size_t>(q)]) {
    out.push_back(q);
  }
  return out;
}

}  // namespace logger
