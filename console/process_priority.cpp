/*
 * Applies the priority held in the Toolkit to the running process, after serving a pending toggle
 * request.
 */
#include "console/process_priority.h"

#include "console/basic_text.h"
#include "platform/process.h"

namespace console {

void ApplyProcessPriority(Toolkit& tk) {
  PrioritySwitch& p = tk.priority;
  if (p.toggleRequest != 0) {
    p.toggleRequest = 0;
    // Any value other than 1 becomes 1, so repeated toggles from 0 give 1, 0, 1.
    tk.settings.priority = tk.settings.priority == 1 ? 0 : 1;
    p.appliedPriority = tk.settings.priority;
    tk.color(tk.qsoEntryColour, tk.deskColour);
    tk.printAt(25, 1, " Priority is now" + JoinedNumber(tk.settings.priority) + " ");
    tk.pause(3000);
  }
  platform::SetProcessPriority(p.appliedPriority == 1 ? platform::Priority::kHigh : platform::Priority::kNormal);
  tk.pause(10);
}

}  // namespace console
