// Numbers in texts, as the system prints them: a number printed on its own
// carries a leading blank (the place of the sign) and a trailing blank; a
// number joined into a message carries only the leading blank.
#pragma once

#include <string>

namespace console {

inline std::string JoinedNumber(long long n) {
  // Built in place: GCC 12 at -O3 sees a false overlap (-Wrestrict) in
  // " " + std::to_string(n).
  std::string text = std::to_string(n);
  if (n >= 0) text.insert(text.begin(), ' ');
  return text;
}
inline std::string StandaloneNumber(long long n) { return JoinedNumber(n) + " "; }

}  // namespace console
