// What typed commands and the settings prompts ask of the port set-up, the
// rig parameter files and the CAT poll (the rig control in LoggerState::rig).
#pragma once

namespace logger {

struct LoggerState;

// PORTS: the port dialog, always asking.
void RunPortsSetup(LoggerState& st);
// LINK: the rig link on or off.
void ToggleRadioLink(LoggerState& st);
// The radio-model step of the port set-up: asks for the models only when the
// port dialog requested it, and loads the rig parameter files again.
void RunRadioModelStep(LoggerState& st);
// Closes the CAT channel of the active radio.
void CloseCatChannelInUse(LoggerState& st);
// SHARECOM: closes the keyer channel and both CAT channels.
void CloseKeyerAndCatChannels(LoggerState& st);
// Marks the CAT ports closed, so that the next poll opens them again with the
// current settings.
void MarkCatPortsClosed(LoggerState& st);
// One poll of the active radio (the commands' polls; the callsign field's
// timer polls only while the field is empty).
void PollRig(LoggerState& st);
// At the end of the program: every serial and parallel port closed.
void CloseAllPorts(LoggerState& st);

}  // namespace logger
