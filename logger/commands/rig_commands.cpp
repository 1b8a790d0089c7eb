// The rig entry points of typed commands and settings prompts, handed to the
// rig control held in the logger's state.
#include "logger/commands/rig_commands.h"

#include "logger/logger_state.h"

namespace logger {

void RunPortsSetup(LoggerState& st) { st.rig->runPortsSetup(); }
void ToggleRadioLink(LoggerState& st) { st.rig->toggleLink(); }
void RunRadioModelStep(LoggerState& st) { st.rig->radioModelStep(); }
void CloseCatChannelInUse(LoggerState& st) { st.rig->closeCatChannelInUse(); }
void CloseKeyerAndCatChannels(LoggerState& st) { st.rig->closeKeyerAndCatChannels(); }
void MarkCatPortsClosed(LoggerState& st) { st.rig->markPortsClosed(); }
void PollRig(LoggerState& st) { st.rig->poll(false); }
void CloseAllPorts(LoggerState& st) { st.rig->closeAllPorts(); }

}  // namespace logger
