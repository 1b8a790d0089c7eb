// Where the contest-file reload and the band change reach the serial and
// parallel ports. The port set-up fills these in; with no port configured they
// do nothing.
#pragma once

namespace logger {

struct LoggerState;

void OpenConfiguredPorts(LoggerState& st);
// The band code on the parallel port's data lines, for a band decoder.
void UpdateParallelBandCode(LoggerState& st);

}  // namespace logger
