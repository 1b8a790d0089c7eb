// The CODEPAGE command: asks for a console code page, sets it and keeps it in
// the QM_CODEPAGE setting when the console takes it.
#pragma once

#include "console/toolkit.h"

namespace console {

// QM_CODEPAGE (tk.settings.codePage) keeps its value when the console refuses
// the new code page.
void ChangeCodePage(Toolkit& tk);

}  // namespace console
