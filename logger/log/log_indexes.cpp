#include "logger/log/log_indexes.h"

#include <string>

#include "refdata/callsign_hash.h"
#include "contest/contest_file.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

void AppendToIndex(std::vector<std::string>& index, int bucket, int n) {
  if (bucket < 1 || bucket >= static_cast<int>(index.size())) return;
  AppendQsoNumber(index[static_cast<size_t>(bucket)], n);
}

}  // namespace

void IndexLoggedQso(LogTables& log, int n, std::string_view record) {
  if (n < 1 || n > MAX_QSOS) return;
  const std::string_view callField = get(record, qso::kCallsign);
  int bucket = 0;
  HashWorkedCall(callField, bucket);
  AddToWorkedCallHash(log, n, record, bucket);

  std::string call = Trim(callField);
  std::string start = call;
  HashCallStart(start, bucket);
  AppendToIndex(log.callStartIndex, bucket, n);
  HashCallEnd(call, bucket);
  AppendToIndex(log.callEndIndex, bucket, n);
}

}  // namespace logger
