// Stand-in until sked entry exists.
#include "logger/sked_commands.h"

namespace logger {

void EnterSked(LoggerState&) {}
void ShowSkedWindow(LoggerState&) {}

}  // namespace logger
