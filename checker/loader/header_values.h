// Header records 1 to 12 of a contest file turned into the header values and
// the contest flags they set.
#pragma once

#include <string>
#include <vector>

#include "checker/checker_state.h"
#include "checker/loader/contest_rules.h"

namespace checker {

// A header record as the loader reads it: a "^" in column 54 stands for a blank.
std::string HeaderRecordText(std::string record);

// The header values of `records` (records 1 to 12 in order; missing ones read
// as blank). Empty name and address fields take the configured values.
HeaderValues ReadHeaderValues(const std::vector<std::string>& records, const StationData& configured);

// The texts the flag rules compare.
HeaderWords HeaderWordsOf(const HeaderValues& header);

// The flags the header values set, added to `flags`, with the field-day and
// multiplier-once settings.
void SetHeaderFlags(const HeaderValues& header, ContestFlags& flags);

}  // namespace checker
