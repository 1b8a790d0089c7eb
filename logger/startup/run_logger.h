// The logger's start-up, from the program entry to the logging screen. It
// never returns: the program ends through EndProgram.
#pragma once

#include "logger/logger_state.h"

namespace logger {

[[noreturn]] void RunLogger(LoggerState& state);

// The start-up steps, in the order RunLogger takes them.
void MarkLoggerEdition(LoggerState& state);
void SetLoggerDefaults(LoggerState& state);
void PlaceConsoleWindow(LoggerState& state);
void SetStartupColours(LoggerState& state);
// Colours, the configuration, the process priority, the code page, the console
// size for the border, and the log-on-Enter rule under ESM.
void LoadSettingsAtStart(LoggerState& state);
void SizeConsoleForBorder(LoggerState& state);
void DrawStartScreen(LoggerState& state);

}  // namespace logger
