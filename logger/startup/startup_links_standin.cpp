// Stand-in until the keyer exists: the start-up's keyer step does nothing.
#include "logger/logger_state.h"
#include "logger/startup/startup_links.h"

namespace logger {

void CalibrateKeyerAtStart(LoggerState&) {}

}  // namespace logger
