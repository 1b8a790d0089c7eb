// Callsigns to bucket numbers. `HashWorkedCall` gives the bucket of the
// worked-call chains and of the list-file chains (1..1300); `HashCallStart`
// and `HashCallEnd` give the buckets of the two-character start and end
// indexes of the partial-call aids (1..1332).
#pragma once

#include <string>
#include <string_view>

namespace refdata {

inline constexpr int kWorkedCallBuckets = 1300;
inline constexpr int kCallIndexBuckets = 36 * 36 + 36;

// The bucket of the call's normalised form (the key the dupe rule compares),
// so every portable form of a call shares the bare call's bucket.
void HashWorkedCall(std::string_view call, int& bucket);

// The bucket of the first two characters; `text` loses every "/".
void HashCallStart(std::string& text, int& bucket);

// The bucket of the last two characters; `call` is returned without its
// designators and without "/", upper-cased.
void HashCallEnd(std::string& call, int& bucket);

}  // namespace refdata
