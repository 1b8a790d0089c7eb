// The entry point every fuzz target defines, as libFuzzer calls it; the
// replay main calls the same one with each seed file.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
