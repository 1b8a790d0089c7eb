#include "refdata/prefix.h"

#include <algorithm>

#include "refdata/text_trim.h"

namespace refdata {

namespace {

// "/M" before "/P" and "/MM": KA1B/P/M loses both, KA1B/MM keeps nothing of it.
constexpr std::string_view kDesignators[] = {"/A", "/M", "/R", "/P", "/MM", "/AM", "/QRP", "/T", "/N", "/ANT"};

void TrimSlashes(std::string& s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  s.erase(0, std::min(s.find_first_not_of('/'), s.size()));
}

size_t RunLength(std::string_view s, size_t from, bool (*in)(char)) {
  size_t i = from;
  while (i < s.size() && in(s[i])) ++i;
  return i - from;
}

}  // namespace

void DerivePrefix(const std::string& call, std::string& prefix, std::string& key, int contestType) {
  if (call.empty()) return;
  std::string c(TrimRightBlanks(call));
  TrimSlashes(c);
  for (std::string_view d : kDesignators) {
    while (c.ends_with(d)) c.resize(c.size() - d.size());
  }
  TrimSlashes(c);
  key = c;
  size_t n = key.size();

  size_t slash = c.find('/');
  if (slash == 2 && IsDigit(c[0]) && IsUpperLetter(c[1])) {
    prefix = c.substr(0, 2) + "0";
    return;
  }

  char areaDigit = 0;
  if (slash != std::string::npos) {
    std::string left = c.substr(0, slash);
    std::string right = c.substr(slash + 1);
    bool rightHasDigit = std::any_of(right.begin(), right.end(), IsDigit);
    if (contestType == 10 && right.size() > 2 && !rightHasDigit) {
      c = left;
    } else if (right.size() == 1 && IsDigit(right[0])) {
      areaDigit = right[0];
      if (n > 2) key.resize(n - 2);
    } else {
      c = right.size() < left.size() ? right : left;
    }
  }

  std::string p;
  size_t i = 0;
  if (!c.empty() && IsDigit(c[0])) {
    size_t run = RunLength(c, 0, IsDigit);
    p = c.substr(0, run);
    i = run;
  } else if (c.empty() || !IsUpperLetter(c[0])) {
    prefix.clear();
    return;
  }
  size_t letters = RunLength(c, i, IsUpperLetter);
  p += c.substr(i, letters);
  i += letters;
  size_t digits = RunLength(c, i, IsDigit);
  if (areaDigit != 0) {
    p += areaDigit;
  } else {
    p += c.substr(i, digits);
  }
  if (std::none_of(p.begin(), p.end(), IsDigit)) p += "0";
  if (p.size() > 6) p.resize(6);
  prefix = p;

  for (size_t k = 0; k < prefix.size() && k < key.size(); ++k) key[k] = prefix[k];
}

}  // namespace refdata
