// Stand-in until super check partial exists: the switch is kept for it.
#include "logger/logger_state.h"
#include "logger/commands/scp_commands.h"

namespace logger {

void ToggleAutoScp(LoggerState& st) { st.tk.settings.scpEnabled = st.tk.settings.scpEnabled == 1 ? 0 : 1; }

}  // namespace logger
