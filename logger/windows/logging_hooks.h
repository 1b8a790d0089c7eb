// Where the logging screen hands over to the parts of the logger that later
// work fills in: the side windows, super check partial, the idle tick and
// header line, the keyer, WinKey and rigs, QSO editing and the quick memory.
// Each is one named entry point; until its part is built it does nothing, or
// the least the screen needs.
#pragma once

#include <string>

// The entry points typed commands share with the logging screen.
#include "logger/commands/keyer_commands.h"
#include "logger/commands/rig_commands.h"
#include "logger/windows/band_mode_timer.h"
#include "logger/commands/sked_commands.h"
#include "logger/commands/window_commands.h"

namespace logger {

struct LoggerState;

// Windows.
void DrawSummaryWindow(LoggerState& st);
void ScrollLogWindow(LoggerState& st, int keyCode);  // 71/73 up, 79/81 down
void DrawMultiplierWindow(LoggerState& st, const std::string& call);
void CycleMultiplierWindow(LoggerState& st, int keyCode);  // F4 continent, F5 band
void ShowWorkedBefore(LoggerState& st);

// Super check partial: calls beginning with (0) or ending with (1) the text.
void ShowScpWindow(LoggerState& st, int section);
// Up/Down with a text: true when exactly one match became the field text.
bool PickScpMatch(LoggerState& st);
// Whether the SCP window listed a dupe of the typed call.
bool ScpListedDupe(LoggerState& st);
// MASTER.DTA: its index read on first use; the search of the typed call.
void LoadMasterData(LoggerState& st);
void SearchMasterData(LoggerState& st);

// Idle tick and header line.
void RunIdleTick(LoggerState& st);
// QM_TIMER and QM_TIMERTYP, or what the station's contest code forces.
TimerRule TimerRuleInForce(const LoggerState& st);
void DrawHeaderLine(LoggerState& st);
void DrawStatusBar(LoggerState& st);
// The INS/OVR mark on row 24, and a field's text shown again over its width.
void DrawInsOvrIndicator(LoggerState& st);
void RedisplayInputField(LoggerState& st);

// Keyer, WinKey and rigs.
void StartKeyerOnce(LoggerState& st);
// The keyer action a field left in fieldInput.keyerAction, whichever field
// raised it; the action is always reset to 0.
void RunKeyerAction(LoggerState& st);
void SendKeyerMessage(LoggerState& st, int keyCode);  // 104..111 = messages 1..8
void AdjustKeyerSpeed(LoggerState& st);
void RunTune(LoggerState& st);
void KeyboardMode(LoggerState& st);
void PollWinKeyStatus(LoggerState& st);
void HandCallToKeyerMacros(LoggerState& st, const std::string& call);

// QSO editing (Up/Down, a QSO number typed): `step` comes back as the
// editor's request to move on (-1, 0 or 1).
void EditQso(LoggerState& st, int qsoNumber, int& step);

// Quick memory.
void StoreInQuickMemory(LoggerState& st, const std::string& call);
void ShowQuickMemory(LoggerState& st);

// Help viewer and sked entry, reached from the callsign field's keys.
void ShowHelpFromCallField(LoggerState& st);
void EnterSkedFromCallField(LoggerState& st);

}  // namespace logger
