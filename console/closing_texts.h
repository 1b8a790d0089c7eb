// The title line under the start-up title box, and the two closing screens
// both programs show just before they end. What the closing screens say
// depends on the program (tk.program, tk.edition).
#pragma once

#include <string>

#include "console/toolkit.h"

namespace console {

void DrawTitleLine(Toolkit& tk);
// The edition name without its leading blank ("QMT", "QM").
std::string BareEditionName(const Toolkit& tk);
// Shows the notes and waits for a key, which it reads.
void ShowSubmissionNotes(Toolkit& tk);
// Shows the farewell and waits for a key, which it leaves unread; keys typed
// before the prompt appeared are discarded first.
void ShowClosingPrompt(Toolkit& tk);

}  // namespace console
