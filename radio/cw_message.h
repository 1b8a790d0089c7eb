// A CW message as the keyer sends it: characters, speed changes and the two
// end marks, each a token of its own. Text that a macro inserts (the call,
// list information) only ever becomes characters, so it can neither hold a
// macro nor a speed change nor a keyer command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace radio {

struct CwToken {
  enum class Kind { kChar, kSpeedUp, kSpeedDown, kSpeedReset, kEndLog, kEndBoth };
  Kind kind = Kind::kChar;
  unsigned char ch = 0;  // kChar
  int digit = 0;         // kSpeedUp / kSpeedDown: WPM
  bool operator==(const CwToken&) const = default;
};

using CwMessage = std::vector<CwToken>;

// What the macros of a message stand for, gathered by the logger before the
// message is sent.
struct MacroValues {
  std::string call;        // #C: the call being worked, or the call logged last
  bool typeAheadWanted = false;  // the callsign field is being edited: the call may be corrected while sent
  std::string ownCall;     // #R
  std::string report;      // #T, as it will be sent (SentReportForCw)
  std::string serial;      // #S (FormatSerialForCw)
  std::string previousSerial;  // #P
  std::string loggedCall;  // #X
  std::string listWord;    // #N: the first word of the call's list information
};

struct ExpandedMessage {
  CwMessage tokens;
  int callEndPos = 0;  // 1-based token position of the call's last character; 0 none
  bool hasSpeedChanges = false;
};

// The stored message with its trailing "-" and then trailing "#" removed.
std::string TrimStoredMessage(std::string_view text);

// Expands the "#" macros left to right; an inserted text is never scanned
// again. The characters come out upper-cased.
ExpandedMessage ExpandMessage(std::string_view text, const MacroValues& values);

// #T: "599" as "5NN" and any three-character report ending in 9 with that 9
// as N; "5NN" while the callsign field is edited empty.
std::string SentReportForCw(const std::string& report, bool emptyCallFieldEdited);

// #S / #P: the serial with the QM_CWZERO substitutions, the T padding, the
// home entrant's province and the half-gap padding.
struct SerialFormat {
  std::string options;  // QM_CWZERO, five characters
  bool homeEntrant = false;  // contest type 19: the province follows
  std::string province;
};
std::string FormatSerialForCw(int serial, const SerialFormat& format);

// The characters of a text as tokens, for the resend prefix and keyboard mode.
CwMessage CharTokens(std::string_view text);

}  // namespace radio
