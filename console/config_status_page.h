// STATUS: the port, radio, keyer and WinKey settings on one full-screen page
// titled after QM.INI, for the operator to check at a glance. It only shows;
// the caller redraws the logging screen afterwards.
#pragma once

#include <string>

#include "console/toolkit.h"

namespace console {

void ShowConfigStatus(Toolkit& tk);

// The value texts of the page.
std::string KeyerPortText(int port);  // " ----", " COM3", " LPT2"
std::string RigPortText(int port);    // " ----", " COM3"

}  // namespace console
