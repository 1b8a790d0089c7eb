// Key and PTT up on every serial and parallel port the program holds open.
// Safe to call from a signal handler: the fatal-signal handler of the
// terminal calls it, so that a crash never leaves a transmitter keyed.
#pragma once

namespace platform {

void DropKeyAndPttLines() noexcept;

// The two halves, one per port kind.
void DropSerialLines() noexcept;
void DropParallelLines() noexcept;

}  // namespace platform
