#include "checker/cabrillo/cabrillo_numbers.h"

#include <algorithm>

#include "checker/checker_text.h"
#include "contest/contest_file.h"

namespace checker {

std::optional<int> LetterFormValue(std::string_view field) {
  field = Trim(field);
  if (field.size() != 4 || field[0] < 'A' || field[0] > 'Z') return std::nullopt;
  for (size_t i = 1; i < 4; ++i) {
    if (field[i] < '0' || field[i] > '9') return std::nullopt;
  }
  return contest::ParseQsoNumber(field);
}

int NumberFieldValue(std::string_view field) {
  if (std::optional<int> value = LetterFormValue(field)) return *value;
  return NumericValue(field);
}

namespace {

// At least `minDigits` digits, zero-filled, right-aligned in `width`.
std::string PaddedNumber(int value, int minDigits, int width) {
  if (value < 0) value = 0;
  char digits[16];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (n < minDigits) digits[n++] = '0';
  std::string out(static_cast<size_t>(std::max(n, width)), ' ');
  for (int i = 0; i < n; ++i) out[out.size() - 1 - static_cast<size_t>(i)] = digits[i];
  return out;
}

}  // namespace

std::string Serial3(int value) { return PaddedNumber(value, 3, 3); }

std::string Serial4(int value) { return PaddedNumber(value, 3, 4); }

}  // namespace checker
