// The logger's contest file at start-up: the line check over the whole file,
// then, for a file it passes, the record loop into empty tables.
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_target.h"
#include "contest/contest_file.h"
#include "logger/log/log_load.h"
#include "logger/log/log_tables.h"
#include "logger/startup/contest_choice.h"
#include "refdata/country_band_flags.h"
#include "refdata/multiplier_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const logger::LineCheck check = logger::CheckContestFileLines(bytes);
  if (!check.ok) return 0;
  logger::LogTables log;
  refdata::CountryBandFlags flags;
  // As the country file leaves it: one entry per country, from 1.
  flags.entries.assign(341, "000000EU   XX");
  refdata::ProvinceTable provinces;
  struct Quiet : logger::LoadObserver {} quiet;
  (void)logger::LoadQsoLines(logger::SkipLines(bytes, contest::kHeaderRecordCount), {log, flags, provinces, 340}, quiet);
  return 0;
}
