// The prefix of a callsign as prefix-multiplier contests count it, and the key
// for a second country lookup when the whole call found nothing: portable
// designators are dropped, a portable prefix or call-area digit takes the
// place of the home prefix (QA4XYZ/5 -> QA5, QB/QA4XYZ -> QB0).
#pragma once

#include <string>

namespace refdata {

// `call` is left as it was; an empty call leaves `prefix` and `key` as they
// were. Contest type 10 takes a long all-letter suffix as a designator.
void DerivePrefix(const std::string& call, std::string& prefix, std::string& key, int contestType);

}  // namespace refdata
