// Rig parameter files: "<model>.QM" in the working directory says which
// command family a radio speaks, what to send to initialise and poll it, and
// where its reply holds the frequency and the mode. The logger knows no radio
// models; everything model-specific is in these files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace radio {

// The decoded 20 lines of one rig parameter file. Byte strings hold raw
// bytes, one char each.
struct RigParameterSet {
  std::string model;       // line 1 as read
  char family = ' ';       // 'K', 'Y', 'I', 'O', 'T' or ' ' (no family)
  bool ftdx = false;       // "FTDX" in the model
  bool ft847 = false;      // the model is exactly "FT847"
  std::string civAddress;  // Icom: the CI-V address in decimal text
  std::string initString;  // line 2 for the other families
  std::string poll1;       // line 3
  std::string reserved4;   // line 4
  std::string freqFormat;  // line 5: "A" ASCII, "D" packed decimal, "B" binary
  float freqMultiplier = 0;
  int freqStart = 0;        // 1-based
  int freqLength = 0;
  std::string digitOrder;   // "R": packed-decimal bytes least significant first
  std::string poll2;        // line 10
  std::string modeFormat;   // line 11: "A" digit, "D" byte, "B" byte and mask
  int modePosition = 0;     // 1-based
  int reserved13 = 0;
  int modeMask = 0;
  int cwMode1 = 0, cwMode2 = 0;
  int ssbMode1 = 0, ssbMode2 = 0;
  int reserved19 = 0, reserved20 = 0;
  bool operator==(const RigParameterSet&) const = default;
};

// Groups of three decimal digits, one group per byte ("254254088" is
// FE FE 58). The count is the length / 3 rounded; a shorter last group is
// taken as it stands. Nothing when a group is above 255 or holds anything
// but digits and blanks.
std::optional<std::string> DecodeByteString(std::string_view text);

// The family letter and flags that line 1 gives.
void SetFamilyFromModel(RigParameterSet& set);

struct RigFileReading {
  bool ok = false;
  int badLine = 0;          // the line found corrupt (1..20)
  std::string badLineText;  // its text as read
  RigParameterSet set;
};

// Reads the first 20 lines of a rig parameter file's text.
RigFileReading ReadRigParameterFile(std::string_view text);

}  // namespace radio
