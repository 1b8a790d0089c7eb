// The country file DXCC.CTY as it comes from disk: any bytes, any length.
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_target.h"
#include "refdata/country_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Small limits as well, so the table-full paths are reached by short inputs.
  (void)refdata::ParseCountryFile(text);
  (void)refdata::ParseCountryFile(text, refdata::CountryFileLimits{3, 5});
  return 0;
}
