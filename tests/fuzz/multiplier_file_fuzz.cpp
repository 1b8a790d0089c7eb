// A multiplier (province) file as it comes from disk.
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_target.h"
#include "refdata/multiplier_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)refdata::ParseMultiplierFile(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
