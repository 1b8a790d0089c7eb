// Typed commands: a word entered in the callsign field of the QSO entry line.
// The field's recogniser has already turned aliases and band shortcuts into
// canonical words; DispatchTypedCommand compares the word with the rows of
// kTypedCommandRows, in their order, runs the first row that matches and tells
// the main loop how the entry goes on. Text that no row takes is a callsign.
//
// The dispatcher does a row's own work and the part of its ending that is not
// the main loop's (the save of a finishing settings command, the redraw
// request, the cleared texts); starting a new QSO, re-entering the call field,
// redrawing and switching the band are left to the main loop.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/field/field_args.h"

namespace logger {

struct LoggerState;

enum class CommandEnding {
  // Settings command done: the message line is cleared, QM.INI saved, the
  // call-field texts cleared. The loop starts a new QSO (StartQsoEntry).
  kFinish,
  // The redraw request is set (LoggerState::mainLoop.redrawRequested): the
  // loop clears the typed texts and redraws the whole logging screen.
  kRedraw,
  // The call field's text is cleared, nothing saved: the loop starts a new QSO.
  kNewQso,
  // The loop re-enters the call field of the current QSO (ResumeCallField)
  // with tk.enteredCall as its text.
  kResume,
  // The loop takes tk.enteredCall as a band word ("B10" .. "B80").
  kReturn,
  // OFFLINE: online mode is off and the dialog backdrop shown; the loop goes
  // back to the contest-file reload, which asks for the log date, as it does
  // when offline entry crosses midnight.
  kReload,
  // No row took the text: it is a callsign, for AcceptCall.
  kNotACommand,
  // The field was not left with Enter: nothing is dispatched; the loop goes
  // on with AdvanceFromCallField.
  kNotEntered,
};

// What a row's action works on: the program state, the word as typed (after
// the recogniser), the call field it came from, and the ending, preset from
// the row, which an action may change (WINKEY without a keyer port).
struct CommandCall {
  LoggerState& st;
  const std::string word;
  console::FieldArgs& callField;
  CommandEnding ending;
};

using CommandAction = void (*)(CommandCall&);

enum class WordMatch {
  kWords,   // the text equals one of the blank-separated words
  kPrefix,  // the text begins with the single word
};

struct TypedCommandRow {
  std::string_view words;  // blank-separated
  CommandAction action;    // nullptr: nothing to do but the ending
  CommandEnding ending;
  WordMatch match = WordMatch::kWords;
};

// The rows in the order they are tried; the first match wins. Defined in
// command_dispatcher.cpp.
std::span<const TypedCommandRow> TypedCommandRows();

// The row that takes `word`, or nullptr.
const TypedCommandRow* FindTypedCommandRow(std::string_view word);

// True for a word the call field's recogniser can produce (a band shortcut's
// band word, an alias's word, a command word) that no row takes. Such a word
// is never logged as a callsign: it ends as kNewQso with a short message.
bool IsUnservedCommandWord(std::string_view word);
inline constexpr const char* kUnservedCommandText = " is not a command of this logger";

// Entered from the call field when it ends, with the field's text and exit
// code as field input left them. Does not return for END.
CommandEnding DispatchTypedCommand(LoggerState& st, console::FieldArgs& callField);

// The common part of the finish ending that is not the main loop's: clear the
// message line, save the configuration, clear the call-field texts.
void FinishSettingsCommand(LoggerState& st);

// END, and every quit word of the start-up prompts: restores the report
// layout RANDOM changed, writes the status record once the log is loaded,
// clears the screen and shows the summary, saves QM.INI, releases key and PTT
// and closes the WinKey, appends the shutdown audit line when the log holds a
// QSO, shows the two closing screens, closes every port and ends the program.
[[noreturn]] void ShutDownLogger(LoggerState& st);

}  // namespace logger
