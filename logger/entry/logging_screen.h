// The logging screen and its main loop: one QSO entry after another, each
// the callsign field, the exchange fields and, when complete, the commit.
// The loop is entered once the contest file is loaded and ends only with the
// program (END, or the QSO limit).
#pragma once

#include <string>

#include "logger/entry/logging_state.h"

namespace logger {

struct LoggerState;

// Real-time logging from the start-up: the online mode, then the screen.
[[noreturn]] void StartLogging(LoggerState& st);

// Draws the screen: `clear` clears it first (the full redraw); CW, SSB and
// the band words redraw without clearing.
void DrawLoggingScreen(LoggerState& st, bool clear);

// One pass of the loop: the loop head, one QSO entry, and what its return
// asks for (a commit, a redraw, a band change). RunLoggingScreen repeats it.
void RunMainLoopPass(LoggerState& st);

// The per-QSO reset and the entry line; then the entry runs until a QSO is
// complete or a command returns to the loop.
void StartQsoEntry(LoggerState& st);
void ResetQsoEntry(LoggerState& st);

// The callsign field, entered fresh or resumed with the call kept; returns
// how the entry goes on.
EntryStep RunCallField(LoggerState& st, bool cursorAtStart);
EntryStep AcceptCall(LoggerState& st, int exitCode);
// The QSO being entered is wiped (a keyer key asked for it): `call` goes to
// the quick memory, the message line is cleared, the summary refresh is
// cancelled, a WinKey stops sending, and a new entry starts.
EntryStep WipeQso(LoggerState& st, const std::string& call);
// The word in enteredCall as if typed into the callsign field and entered.
EntryStep EnterTypedWord(LoggerState& st);
EntryStep AdvanceFromCallField(LoggerState& st, int exitCode);

// Columns of the entry line for the current QM_RSTS.
struct EntryColumns {
  int call = 18;
  int reportSent = 31;
  int reportReceived = 31;
  int serial = 35;
  int province = 40;
  int serialHeader = 36;  // "Srl Pr Pts", where the province name shows on row 25
};
EntryColumns CurrentEntryColumns(const LoggerState& st);

bool RstsAsked(const LoggerState& st);  // QM_RSTS "N": both reports are fields
bool ModeIsSsb(const LoggerState& st);
bool ModeIsCw(const LoggerState& st);
// The five validity flags all set.
bool AllFlagsSet(const LoggerState& st);
void UpdateQsoComplete(LoggerState& st);
void EntryColours(LoggerState& st);
std::string BandLabel(const std::string& bandText);

}  // namespace logger
