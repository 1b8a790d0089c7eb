// Numbers in texts, as the system prints them: a number printed on its own
// carries a leading blank (the place of the sign) and a trailing blank; a
// number joined into a message carries only the leading blank.
#pragma once

#include <string>

namespace console {

inline std::string JoinedNumber(long long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }
inline std::string StandaloneNumber(long long n) { return JoinedNumber(n) + " "; }

}  // namespace console
