// Numbers of the Cabrillo QSO lines: the zero-filled serial forms and the
// value of a serial or QSO-number field. A field of four characters holds
// numbers from 10000 on as a letter for the tens of thousands and three
// digits ("A123" = 10123), the logger's encoding of the QSO-number column;
// such a number is always written out in full.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace checker {

// The value of a field in the letter form, or nothing for any other text.
std::optional<int> LetterFormValue(std::string_view field);

// The value of a serial or QSO-number field: the letter form decoded, else
// the leading number.
int NumberFieldValue(std::string_view field);

// At least three digits, zero-filled ("001", "1234", "10123").
std::string Serial3(int value);
// Serial3 right-aligned in four columns (" 001", "1234", "10123").
std::string Serial4(int value);

}  // namespace checker
