// What typed commands, the settings prompts, the port set-up and the shutdown
// ask of the WinKey host.
#pragma once

#include <string_view>
#include <vector>
#include <cstdint>

namespace logger {

struct LoggerState;

// WKINIT, PORTS, and WINKEY after the switch: opens the keyer port and starts the
// WinKey host mode.
void InitWinKey(LoggerState& st);
// WINKEY: QM_WINKEY between the own keyer and the WinKey.
void ToggleWinKey(LoggerState& st);
// WKSPEED: the speed from the pot or from the keyboard.
void SetWinKeySpeedControl(LoggerState& st);
// SWAP, IAMBICA, IAMBICB, ULTIMATIC, BUG, AUTOSPACE: the mode-register
// setting of that name.
void SetWinKeyKeyMode(LoggerState& st, std::string_view modeWord);
// Leaves the WinKey host mode at the end of the program.
void CloseWinKeyHost(LoggerState& st);
// Writes a command to the keyer channel as it stands.
void SendToWinKey(LoggerState& st, const std::vector<uint8_t>& bytes);

}  // namespace logger
