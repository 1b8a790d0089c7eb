// Stand-in until the band-count lists exist.
#include "logger/commands/band_list_commands.h"

namespace logger {

void ListCallsByBandCount(LoggerState&, int) {}

}  // namespace logger
