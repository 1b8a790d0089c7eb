#include "platform/ports/line_safety.h"

namespace platform {

void DropKeyAndPttLines() noexcept {
  DropSerialLines();
  DropParallelLines();
}

}  // namespace platform
