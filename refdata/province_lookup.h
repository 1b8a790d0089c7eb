// A typed exchange against the province abbreviations of the multiplier file.
#pragma once

#include <string>

#include "refdata/multiplier_file.h"

namespace refdata {

// The lookup kind of the exchange checks, for which an unknown text with
// letters is reported apart from a text that is no province at all.
inline constexpr int kProvinceKindExchange = 3;
inline constexpr int kProvinceFound = 1;
inline constexpr int kProvinceUnknownLetters = 99;

// Only the first provinceCodeLength characters of `text` are compared, so a
// longer text that starts with an abbreviation matches it. On a match `found`
// is 1, `name` the province's name and `code` the character 40 + index; with
// no match `found` is 0, or 99 with code "( " for kind 3 and a text holding a
// letter. `name` is emptied first.
void LookupProvince(const ProvinceTable& table, int kind, const std::string& text, std::string& name,
                    std::string& code, int& found);

}  // namespace refdata
