#include "radio/rig/rig_parameters.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace radio {

namespace {

constexpr int kLinesRead = 20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The usual decimal conversion: leading blanks, a sign, the leading digits;
// an empty or non-numeric text is 0.
std::optional<long long> LeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long n = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    n = n * 10 + (text[i] - '0');
    if (n > 1'000'000'000LL) return std::nullopt;
  }
  return negative ? -n : n;
}

std::optional<int> SmallInteger(std::string_view text) {
  const std::optional<long long> n = LeadingInteger(text);
  if (!n || *n < -32768 || *n > 32767) return std::nullopt;
  return static_cast<int>(*n);
}

std::optional<float> SingleNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t end = i;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
  const std::string number(text.substr(i, end - i));
  if (number.empty()) return 0.0f;
  char* stop = nullptr;
  const float f = std::strtof(number.c_str(), &stop);
  if (!std::isfinite(f)) return std::nullopt;
  return f;
}

std::vector<std::string_view> FirstLines(std::string_view text, size_t count) {
  std::vector<std::string_view> lines;
  while (!text.empty() && lines.size() < count) {
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

// "value : comment": the value before the first colon, trailing blanks off,
// upper case (leading blanks stay).
std::optional<std::string> LineValue(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string value(line.substr(0, colon));
  while (!value.empty() && value.back() == ' ') value.pop_back();
  for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return value;
}

// Stores line n's value; false when it does not convert.
bool StoreLine(RigParameterSet& p, int n, const std::string& value) {
  auto bytes = [&value](std::string& into) {
    const std::optional<std::string> b = DecodeByteString(value);
    if (b) into = *b;
    return b.has_value();
  };
  auto integer = [&value](int& into) {
    const std::optional<int> v = SmallInteger(value);
    if (v) into = *v;
    return v.has_value();
  };
  switch (n) {
    case 1:
      p.model = value;
      SetFamilyFromModel(p);
      return true;
    case 2:
      if (p.family == 'I') {
        p.civAddress = value.substr(0, 3);
        p.initString.clear();
        return true;
      }
      p.civAddress.clear();
      return bytes(p.initString);
    case 3: return bytes(p.poll1);
    case 4: return bytes(p.reserved4);
    case 5: p.freqFormat = value; return true;
    case 6: {
      const std::optional<float> f = SingleNumber(value);
      if (f) p.freqMultiplier = *f;
      return f.has_value();
    }
    case 7: return integer(p.freqStart);
    case 8: return integer(p.freqLength);
    case 9: p.digitOrder = value; return true;
    case 10: return bytes(p.poll2);
    case 11: p.modeFormat = value; return true;
    case 12: return integer(p.modePosition);
    case 13: return integer(p.reserved13);
    case 14: return integer(p.modeMask);
    case 15: return integer(p.cwMode1);
    case 16: return integer(p.cwMode2);
    case 17: return integer(p.ssbMode1);
    case 18: return integer(p.ssbMode2);
    case 19: return integer(p.reserved19);
    default: return integer(p.reserved20);
  }
}

}  // namespace

std::optional<std::string> DecodeByteString(std::string_view text) {
  const size_t count = (text.size() + 1) / 3;  // length / 3, rounded
  std::string bytes;
  for (size_t i = 0; i < count; ++i) {
    const std::string_view group = text.substr(3 * i, 3);
    int value = 0;
    for (char c : group) {
      if (c == ' ') continue;
      if (!IsDigit(c)) return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return std::nullopt;
    bytes.push_back(static_cast<char>(value));
  }
  return bytes;
}

void SetFamilyFromModel(RigParameterSet& p) {
  const std::string_view m = p.model;
  // Tested in this order, a later test overriding an earlier one.
  p.family = ' ';
  p.ftdx = false;
  if (m.starts_with("K")) p.family = 'K';
  if (m.starts_with("FT")) p.family = 'Y';
  if (m.starts_with("I")) p.family = 'I';
  if (m.starts_with("OR")) p.family = 'O';
  if (m.starts_with("T")) p.family = 'T';
  if (m.find("FTDX") != std::string_view::npos) {
    p.family = 'Y';
    p.ftdx = true;
  }
  p.ft847 = m == "FT847";
}

RigFileReading ReadRigParameterFile(std::string_view text) {
  RigFileReading r;
  const std::vector<std::string_view> lines = FirstLines(text, kLinesRead);
  for (int n = 1; n <= kLinesRead; ++n) {
    if (n > static_cast<int>(lines.size())) {
      r.badLine = n;
      return r;
    }
    const std::string_view line = lines[static_cast<size_t>(n - 1)];
    const std::optional<std::string> value = LineValue(line);
    if (!value || !StoreLine(r.set, n, *value)) {
      r.badLine = n;
      r.badLineText = std::string(line);
      return r;
    }
  }
  r.ok = true;
  return r;
}

}  // namespace radio
