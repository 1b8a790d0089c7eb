// The radio families: what differs between them is bytes, not flow. Each
// family is one entry of a table (reply quirks, how a frequency is counted in
// its commands, its frequency command builder); the poll and QSY flow is the
// same for all. The decoders and builders are pure: bytes in, bytes out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "radio/rig/rig_parameters.h"

namespace radio {

// The frequency command of a family for `value` in the family's units (Hz,
// or 10 Hz for the Yaesu families) and the VFO letter ("A" or "B").
using FrequencyCommandBuilder = std::string (*)(const RigParameterSet& set, long long value, char vfoLetter);

struct RigFamilyEntry {
  char letter;                // the RigFamily of the rig file, ' ' none
  int vfoDigitPosition;       // 1-based place of the VFO digit in a reply; 0 none
  int frequencyCommandByte;   // framed replies: the byte before the frequency field; -1 none
  int modeCommandByte;        // framed replies: the byte before the mode; -1 none
  int shortReplyLength;       // a reply of exactly this length ...
  int shortReplyFieldLength;  // ... has a frequency field this long (0: no such rule)
  bool addressInPolls;        // the poll commands carry the radio's address (third byte)
  bool sendsInitString;       // the init string goes out when the port opens
  bool bandCheckAfterQsy;     // a QSY moves the logger's band at once
  int typedKhzUnits;          // units of a typed kHz value in the family's command
  FrequencyCommandBuilder frequencyCommand;  // nullptr: never tuned
};

// The entry of a family letter; unknown letters get the no-family entry.
const RigFamilyEntry& RigFamilyOf(char letter);

// The frequency in Hz of a reply, or nothing when the reply does not have the
// file's layout (too short, a framed reply of the wrong shape, a byte outside
// the field's format).
std::optional<long long> DecodeRigFrequency(const RigParameterSet& set, std::string_view reply);

// The mode code of a reply, or nothing as above.
std::optional<int> DecodeRigMode(const RigParameterSet& set, std::string_view reply);

// The VFO digit of a reply: '0' or '1' for a family that reports it ("2",
// the memory channel, counts as '0'), else a blank.
char DecodeRigVfoDigit(const RigParameterSet& set, std::string_view reply);

// "CW", "SSB" or "" for a mode code.
std::string ModeWordOf(const RigParameterSet& set, int modeCode);

// The frequency command for `hz` as QSY sends it (nothing for a family that
// is not tuned).
std::string QsyFrequencyCommand(const RigParameterSet& set, long long hz, char vfoLetter);
// The frequency command for a typed kHz value.
std::string TypedFrequencyCommand(const RigParameterSet& set, long long khz, char vfoLetter);
// Kenwood receive and transmit VFO selection for a VFO digit.
std::string VfoSelectCommand(char vfoDigit);

// The poll command as sent to this radio (the address put in for framed
// families).
std::string PollCommandFor(const RigParameterSet& set, const std::string& poll);

// The init string as sent: blanks trimmed from both ends.
std::string InitStringFor(const RigParameterSet& set);

}  // namespace radio
