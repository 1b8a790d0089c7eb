// Terminal input bytes through the key decoder: escape sequences cut at any
// point, UTF-8 in any state, with and without the escape pause.
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_target.h"
#include "platform/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the code page and where the escape pause falls.
  const int codePages[] = {437, 850, 852, 866, 1252};
  const int codePage = codePages[data[0] % 5];
  const size_t pauseAt = size > 1 ? data[0] % size : size;
  platform::KeyDecoder decoder(codePage);
  for (size_t i = 1; i < size; ++i) {
    decoder.feed(data[i]);
    if (i == pauseAt) decoder.escapeDelayPassed();
    while (decoder.hasKey()) (void)decoder.take();
  }
  decoder.escapeDelayPassed();
  while (decoder.hasKey()) (void)decoder.take();
  return 0;
}
