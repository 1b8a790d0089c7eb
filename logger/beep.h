// One beep of the sidetone, as a start-up prompt gives for a refused answer.
#pragma once

#include "console/console_services.h"

namespace logger {

inline void Beep(console::Toolkit& tk) {
  console::PlayTone(tk, tk.sidetoneHz, tk.beepTicks);
  console::PlayTone(tk, 32767, tk.beepTicks);
}

}  // namespace logger
