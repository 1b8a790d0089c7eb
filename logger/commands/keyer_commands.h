// What typed commands and the shutdown ask of the own CW keyer. The keyer
// completes these; until then they do nothing.
#pragma once

namespace logger {

struct LoggerState;

// Silences the key line before a calibration.
void MuteKeyLine(LoggerState& st);
// CALIBRATE: measures the keyer's timing loop into QM_CALWIN.
void CalibrateKeyer(LoggerState& st);
// Key up and PTT off on the keying port.
void ReleaseKeyAndPtt(LoggerState& st);
// Opens the keying port again (after SHARECOM changed the channels).
void OpenKeyerPort(LoggerState& st);

}  // namespace logger
