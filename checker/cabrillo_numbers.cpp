#include "checker/cabrillo_numbers.h"

#include "checker/checker_text.h"

namespace checker {

namespace {
constexpr int kTensOfThousandsBase = 55;  // "A" (65) stands for 10 thousands
}

std::optional<int> LetterFormValue(std::string_view field) {
  field = Trim(field);
  if (field.size() != 4 || field[0] < 'A' || field[0] > 'Z') return std::nullopt;
  for (size_t i = 1; i < 4; ++i) {
    if (field[i] < '0' || field[i] > '9') return std::nullopt;
  }
  return (field[0] - kTensOfThousandsBase) * 1000 + NumericValue(field.substr(1));
}

int NumberFieldValue(std::string_view field) {
  if (std::optional<int> value = LetterFormValue(field)) return *value;
  return NumericValue(field);
}

std::string Serial3(int value) {
  if (value < 0) value = 0;
  std::string digits = std::to_string(value);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

std::string Serial4(int value) {
  std::string digits = Serial3(value);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), ' ');
  return digits;
}

}  // namespace checker
