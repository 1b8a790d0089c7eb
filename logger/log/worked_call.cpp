#include "logger/log/worked_call.h"

#include "refdata/call_normalise.h"
#include "refdata/callsign_hash.h"
#include "contest/contest_file.h"
#include "refdata/text_trim.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr FieldSpec kExchangeStart{"exchangeStart", 37, 2};

std::string ExchangeOf(std::string_view record) { return std::string(TrimRightBlanks(get(record, kExchangeStart))); }

}  // namespace

WorkedCall AnalyseWorkedCall(const LogTables& log, std::string_view call, char bandDigit, bool stopAtFirstDupe) {
  WorkedCall out;
  if (call.size() < 3) return out;
  int bucket = 0;
  HashWorkedCall(call, bucket);
  if (bucket < 1 || bucket >= static_cast<int>(log.callBucketFirst.size())) return out;
  const std::string key = NormalisedCall(TrimBlanks(call));

  int steps = 0;
  for (int q = log.callBucketFirst[static_cast<size_t>(bucket)]; q != 0 && steps <= MAX_QSOS;
       q = log.qsoBucketNext[static_cast<size_t>(q)], ++steps) {
    const std::string& record = log.qsoTable[static_cast<size_t>(q)];
    if (NormalisedCall(get(record, qso::kCallsign)) != key) continue;
    out.workedBefore = true;
    out.earlierProvince = ExchangeOf(record);
    out.earlierSerial = std::string(TrimBlanks(get(record, qso::kSerialReceived)));
    const std::string_view band = get(record, qso::kBandDigit);
    const std::string_view mode = get(record, qso::kModeDigit);
    if (band.size() == 1 && band[0] >= '1' && band[0] <= '6') {
      const auto b = static_cast<size_t>(band[0] - '0');
      out.workedBands[b] = true;
      if (mode == "0") out.workedBandsCw[b] = true;
      if (mode == "1") out.workedBandsSsb[b] = true;
    }
    if (band.size() == 1 && band[0] == bandDigit) {
      out.isDupe = true;
      out.earlierProvince.clear();
      out.dupeProvince = ExchangeOf(record);
      out.dupeQso = q;
      if (stopAtFirstDupe) break;
    }
  }
  return out;
}

}  // namespace logger
