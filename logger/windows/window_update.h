// A window drawn on its own shows at once; drawn as part of a larger update
// (the whole logging screen, the help viewer's close) it joins that one, since
// starting a second would copy the visible page over the half-drawn one.
#pragma once

#include "console/console_services.h"
#include "console/toolkit.h"

namespace logger {

class WindowUpdate {
 public:
  explicit WindowUpdate(console::Toolkit& tk) : tk_(tk), own_(tk.con.activePage() == 1) {
    if (own_) console::BeginScreenUpdate(tk_);
  }
  ~WindowUpdate() {
    if (own_) console::EndScreenUpdate(tk_);
  }
  WindowUpdate(const WindowUpdate&) = delete;
  WindowUpdate& operator=(const WindowUpdate&) = delete;

 private:
  console::Toolkit& tk_;
  bool own_;
};

}  // namespace logger
