// The key map QM.MAP as it comes from disk.
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_target.h"
#include "console/key_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)console::ParseKeyMap(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
