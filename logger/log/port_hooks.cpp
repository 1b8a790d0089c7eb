#include "logger/log/port_hooks.h"

#include "logger/logger_state.h"

namespace logger {

void OpenConfiguredPorts(LoggerState&) {}

void UpdateParallelBandCode(LoggerState&) {}

}  // namespace logger
