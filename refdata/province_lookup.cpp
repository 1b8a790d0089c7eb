#include "refdata/province_lookup.h"

#include <algorithm>
#include <string_view>

#include "refdata/text_trim.h"

namespace refdata {

void LookupProvince(const ProvinceTable& table, int kind, const std::string& text, std::string& name,
                    std::string& code, int& found) {
  found = 0;
  name.clear();
  size_t width = static_cast<size_t>(std::max(table.provinceCodeLength, 0));
  std::string_view typed = TrimRightBlanks(std::string_view(text).substr(0, std::min(width, text.size())));
  int count = std::min(table.provinceCount, static_cast<int>(table.provinceEntries.size()) - 1);
  for (int i = 1; i <= count; ++i) {
    if (TrimRightBlanks(table.abbreviation(i)) == typed) {
      name = i < static_cast<int>(table.provinceNames.size()) ? table.provinceNames[static_cast<size_t>(i)] : "";
      code = std::string(1, static_cast<char>(40 + i));
      found = kProvinceFound;
      return;
    }
  }
  if (kind == kProvinceKindExchange && std::any_of(text.begin(), text.end(), IsUpperLetter)) {
    found = kProvinceUnknownLetters;
    code = "( ";
  }
}

}  // namespace refdata
