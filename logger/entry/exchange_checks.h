// The checks of the QSO entry fields: reports, the received serial, the serial
// and province typed together, and whether the call field holds a usable
// call. All pure: the fields turn the results into messages and beeps.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace logger {

// A report of the mode: SSB readability 1-5 and strength 1-9; CW (and every
// other mode) the same and a tone 1-9 or "A". Blanks around it are ignored.
bool CheckRst(std::string_view text, bool ssb);

bool IsAllDigits(std::string_view text);

// At least 3 characters, and a wildcard ("?" or "*"), or both a digit and a
// letter.
bool IsCallComplete(std::string_view call);

inline constexpr size_t kSerialWidth = 4;
// Serial and province typed together take this many characters.
inline constexpr size_t kSerialAndProvinceWidth = 6;

struct SerialCheck {
  std::string text;  // as the record stores it (4 characters)
  bool valid = false;
};

// Digits only: valid, blank-padded on the right. Anything else is padded on
// the left with "0" and is valid when its leading number is not 0 (A123 is
// not a serial). The text is at most 4 characters.
SerialCheck CheckSerialText(std::string_view text);

// The leading number of a text as a decimal conversion reads it; 0 when none.
long SerialValue(std::string_view text);

// The serial as the field shows it again: digits without leading zeros (0 as
// an empty field), a serial with letters as it was.
std::string SerialFieldText(std::string_view serialText);

struct SerialAndProvince {
  std::string serial;
  std::string province;
};

// Serial and province typed in one field ("123AN"): the first character above
// "<" ends the serial; a text that starts with it is serial 0.
SerialAndProvince SplitSerialAndProvince(std::string_view text, size_t provinceWidth);

// A random report: readability 3-5, strength 3-9, and a tone "9" in CW.
// `randomDigit` gives 0..9.
std::string MakeRandomRst(const std::function<int()>& randomDigit, bool cw);

}  // namespace logger
