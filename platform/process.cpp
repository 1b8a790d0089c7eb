#include "platform/process.h"

#include <sys/resource.h>

namespace platform {

void SetProcessPriority(Priority priority) {
  int nice = priority == Priority::kHigh ? -10 : 0;
  (void)setpriority(PRIO_PROCESS, 0, nice);
}

}  // namespace platform
