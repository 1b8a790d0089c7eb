// Stand-in until the WinKey host exists: QM_WINKEY is switched, nothing is
// sent.
#include "logger/logger_state.h"
#include "logger/commands/winkey_commands.h"

namespace logger {

void InitWinKey(LoggerState&) {}
void ToggleWinKey(LoggerState& st) { st.tk.settings.winkeyEnabled = st.tk.settings.winkeyEnabled == 1 ? 0 : 1; }
void SetWinKeySpeedControl(LoggerState&) {}
void SetWinKeyKeyMode(LoggerState&, std::string_view) {}
void CloseWinKeyHost(LoggerState&) {}
void SendToWinKey(LoggerState&, const std::vector<uint8_t>&) {}

}  // namespace logger
