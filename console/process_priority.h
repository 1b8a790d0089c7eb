// The process priority of either program: normal, or high while a contest
// needs the keyer's timing undisturbed (QM_PRIORITY).
#pragma once

#include "console/toolkit.h"

namespace console {

// With tk.priority.toggleRequest set (the PRIORITY command) the request is
// cleared, QM_PRIORITY flipped and shown for 3 s. In every case the process
// then runs at tk.priority.appliedPriority.
void ApplyProcessPriority(Toolkit& tk);

}  // namespace console
