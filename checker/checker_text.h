// Small text rules of the checker: trimming, the numeric value of a text, and
// splitting a file's bytes into lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace checker {

std::string_view TrimRight(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view Trim(std::string_view text);
// Empty or blanks only.
inline bool IsBlank(std::string_view text) { return Trim(text).empty(); }

// The leading number of a text: leading blanks skipped, an optional sign, then
// digits up to the first other character. "0019" is 19; a blank text or one
// that starts with no digit is 0. Values beyond the int range are clamped.
int NumericValue(std::string_view text);

bool ContainsLetter(std::string_view text);

// The lines of a text file: each ends at LF with one CR before it dropped, or
// at a lone CR; a last line without an end still counts.
std::vector<std::string> SplitLines(std::string_view bytes);

}  // namespace checker
