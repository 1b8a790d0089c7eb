// ANYBAND and 1BAND .. 6BAND: the calls worked on any band, or on exactly n
// bands. The band-count lists complete this; until then it does nothing.
#pragma once

namespace logger {

struct LoggerState;

void ListCallsByBandCount(LoggerState& st, int bandCount);

}  // namespace logger
