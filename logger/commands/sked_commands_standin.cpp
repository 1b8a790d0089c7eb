// Stand-in until sked entry exists.
#include "logger/commands/sked_commands.h"

namespace logger {

void EnterSked(LoggerState&) {}
void ShowSkedWindow(LoggerState&) {}

}  // namespace logger
