// Process priority: normal or high, never real-time.
#pragma once

namespace platform {

enum class Priority { kNormal = 0x20, kHigh = 0x80 };

// Best effort: a refusal (an unprivileged user asking for high) is ignored.
void SetProcessPriority(Priority priority);

}  // namespace platform
