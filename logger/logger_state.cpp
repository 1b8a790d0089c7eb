#include "logger/logger_state.h"

#include "logger/windows/logging_hooks.h"

namespace logger {

LoggerState::LoggerState(platform::Console& console, platform::Clock& clock, platform::Tones& tones)
    : tk(console, clock, tones), devices(clock), cwKeyer(std::make_unique<radio::CwKeyer>(tk, devices, winkey)),
      keyer(cwKeyer.get()) {
  cwKeyer->drawStatusBar = [this] { DrawStatusBar(*this); };
  tk.winkeyClearBuffer = [this] { cwKeyer->winkey.send({radio::wk::kClearBuffer}); };
}

}  // namespace logger
