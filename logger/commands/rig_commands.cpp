// The rig entry points of typed commands and settings prompts, handed to the
// rig control held in the logger's state.
#include "logger/commands/rig_commands.h"

#include "console/field/field_args.h"

#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"

namespace logger {

void RunPortsSetup(LoggerState& st) { st.rig->runPortsSetup(); }
void ToggleRadioLink(LoggerState& st) { st.rig->toggleLink(); }
void RunRadioModelStep(LoggerState& st) { st.rig->radioModelStep(); }
void CloseCatChannelInUse(LoggerState& st) { st.rig->closeCatChannelInUse(); }
void CloseKeyerAndCatChannels(LoggerState& st) { st.rig->closeKeyerAndCatChannels(); }
void MarkCatPortsClosed(LoggerState& st) { st.rig->markPortsClosed(); }
void PollRig(LoggerState& st) { st.rig->poll(false); }
void CloseAllPorts(LoggerState& st) { st.rig->closeAllPorts(); }

bool RunRadioAction(LoggerState& st, int action) {
  switch (action) {
    case console::kKeyerOtherRadioQsy: st.rig->qsyOtherRadio(); return true;
    case console::kKeyerOtherRadioFrequency: st.rig->takeOtherRadioFrequency(); return true;
    case console::kKeyerSwitchRadio:
      st.rig->switchRadio();
      // " R1 " or " R2 " on the header line.
      DrawHeaderLine(st);
      return true;
    default: return false;
  }
}

}  // namespace logger
