// Stand-in until port set-up and CAT control exist: no port is open, so only
// the marks the commands set are kept.
#include "logger/logger_state.h"
#include "logger/commands/rig_commands.h"

namespace logger {

void RunPortsSetup(LoggerState&) {}
void ToggleRadioLink(LoggerState& st) { st.ports.radioLinkOn = st.ports.radioLinkOn == 1 ? 0 : 1; }
void RunRadioModelStep(LoggerState&) {}
void CloseCatChannelInUse(LoggerState&) {}
void CloseKeyerAndCatChannels(LoggerState&) {}
void MarkCatPortsClosed(LoggerState& st) { st.ports.catPortsMarkedClosed = true; }
void PollRig(LoggerState&) {}
void CloseAllPorts(LoggerState&) {}

}  // namespace logger
