// Stand-in until the windows of the logging screen exist.
#include "logger/commands/window_commands.h"

namespace logger {

void DrawProvinceWindow(LoggerState&) {}

}  // namespace logger
