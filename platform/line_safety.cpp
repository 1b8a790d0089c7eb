#include "platform/line_safety.h"

namespace platform {

void DropKeyAndPttLines() noexcept {
  DropSerialLines();
  DropParallelLines();
}

}  // namespace platform
