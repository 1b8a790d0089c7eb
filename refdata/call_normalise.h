// The one callsign key the dupe check, the worked-before window, the list
// lookup and the super check partial compare: portable forms of a call reduce
// to the call itself, so DL1ABC/P, DL1ABC/3 and PA/DL1ABC are all DL1ABC.
#pragma once

#include <string>
#include <string_view>

namespace refdata {

// In place: a trailing "/" + digit and the portable suffixes are removed, then
// (unless `skipLongestPart`, which the super check partial asks for) the
// longest "/"-separated part is kept. The caller removes blanks first.
void NormaliseCallForDupe(std::string& text, bool skipLongestPart = false);

// In place: the longest "/"-separated part, the first of equally long ones.
void LongestCallPart(std::string& text);

// A record's or a typed call as the dupe rule compares it: trailing blanks
// removed, then normalised in full.
std::string NormalisedCall(std::string_view call);

}  // namespace refdata
