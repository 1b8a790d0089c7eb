#include "logger/log/port_hooks.h"

#include "logger/logger_state.h"

namespace logger {

// The port dialog over the stored ports, asking only at the first problem.
void OpenConfiguredPorts(LoggerState& st) { st.rig->askPortSettings(); }

void UpdateParallelBandCode(LoggerState&) {}

}  // namespace logger
