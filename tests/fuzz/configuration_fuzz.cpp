// QM.INI as it comes from disk, overlaid on the defaults; what is kept must
// format and read back without fault, as the next save and start do.
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_target.h"
#include "console/configuration.h"
#include "console/toolkit.h"
#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/terminal/test_console.h"
#include "platform/sound/tones.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::TestConsoleBackend screen;
  platform::Console console(screen);
  platform::VirtualClock clock;
  platform::RecordingTones tones(clock);
  console::Toolkit tk(console, clock, tones);
  // Contest type 2 takes the path that clears address line 5.
  for (int contestType : {0, 2}) {
    console::SetConfigurationDefaults(tk);
    console::ApplyConfigurationText(tk, text, contestType);
    const std::string saved = console::FormatConfiguration(tk);
    console::SetConfigurationDefaults(tk);
    console::ApplyConfigurationText(tk, saved, contestType);
  }
  return 0;
}
