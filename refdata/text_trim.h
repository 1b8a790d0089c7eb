// Small text helpers for the reference files: the blank trimming the readers
// apply, case and fixed widths. Texts are code-page bytes; only the ASCII
// letters change case.
#pragma once

#include <string>
#include <string_view>

namespace refdata {

std::string_view TrimLeftBlanks(std::string_view s);
std::string_view TrimRightBlanks(std::string_view s);
std::string_view TrimBlanks(std::string_view s);

std::string UpperCase(std::string_view s);

// The text with every blank taken out.
std::string WithoutBlanks(std::string_view s);

// Cut to `width` or padded with blanks to it.
std::string FitText(std::string_view s, size_t width);

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace refdata
