// Stand-in until the own keyer exists: no port is keyed.
#include "logger/commands/keyer_commands.h"

namespace logger {

void MuteKeyLine(LoggerState&) {}
void CalibrateKeyer(LoggerState&) {}
void ReleaseKeyAndPtt(LoggerState&) {}
void OpenKeyerPort(LoggerState&) {}

}  // namespace logger
