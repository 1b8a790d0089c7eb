#include "logger/entry/exchange_checks.h"

#include <algorithm>

#include "refdata/text_trim.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

bool InRange(char c, char low, char high) { return c >= low && c <= high; }

}  // namespace

bool CheckRst(std::string_view text, bool ssb) {
  const std::string_view t = TrimBlanks(text);
  if (ssb) return t.size() == 2 && InRange(t[0], '1', '5') && InRange(t[1], '1', '9');
  return t.size() == 3 && InRange(t[0], '1', '5') && InRange(t[1], '1', '9') && (InRange(t[2], '1', '9') || t[2] == 'A');
}

bool IsAllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

bool IsCallComplete(std::string_view call) {
  if (call.size() < 3) return false;
  if (call.find_first_of("?*") != std::string_view::npos) return true;
  const bool digit = std::any_of(call.begin(), call.end(), IsDigit);
  const bool letter = std::any_of(call.begin(), call.end(), IsUpperLetter);
  return digit && letter;
}

long SerialValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    if (!IsDigit(text[i])) break;
    value = value * 10 + (text[i] - '0');
    if (value > 99999999) break;
  }
  return value;
}

SerialCheck CheckSerialText(std::string_view text) {
  SerialCheck out;
  out.text = std::string(text.substr(0, kSerialWidth));
  if (IsAllDigits(out.text)) {
    out.text.resize(kSerialWidth, ' ');
    out.valid = true;
    return out;
  }
  if (out.text.size() < kSerialWidth) out.text.insert(0, kSerialWidth - out.text.size(), '0');
  out.valid = SerialValue(out.text) != 0;
  return out;
}

std::string SerialFieldText(std::string_view serialText) {
  const std::string_view t = TrimBlanks(serialText);
  if (!IsAllDigits(t)) return std::string(t);
  const long value = SerialValue(t);
  return value == 0 ? std::string() : std::to_string(value);
}

SerialAndProvince SplitSerialAndProvince(std::string_view text, size_t provinceWidth) {
  SerialAndProvince out;
  size_t k = 0;
  while (k < text.size() && static_cast<unsigned char>(text[k]) <= 60) ++k;
  if (k == text.size()) {
    out.serial = std::string(text);
    return out;
  }
  out.serial = k == 0 ? "0" : std::string(text.substr(0, k));
  out.province = std::string(text.substr(k, provinceWidth));
  return out;
}

std::string MakeRandomRst(const std::function<int()>& randomDigit, bool cw) {
  int readability;
  do readability = randomDigit();
  while (readability < 3 || readability > 5);
  int strength;
  do strength = randomDigit();
  while (strength < 3 || strength > 9);
  std::string report = std::to_string(readability) + std::to_string(strength);
  if (cw) report += '9';
  return report;
}

}  // namespace logger
