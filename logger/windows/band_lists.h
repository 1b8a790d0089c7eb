// The band-count lists (ANYBAND, 1BAND .. 6BAND): every station worked, or
// those worked on exactly n bands, built fresh from the worked-call chains.
// Collecting and selecting are pure; the window pages them two columns at a
// time.
#pragma once

#include <string>
#include <vector>

#include "logger/log/log_tables.h"

namespace logger {

// One entry per distinct call as logged (no normalisation): the call in 12
// columns, then per band 10 .. 160 m "1" when a QSO that is not a dupe was
// made there, else a blank. Past MAX_BAND_LIST_CALLS calls each new one
// replaces the last.
std::vector<std::string> CollectBandListCalls(const LogTables& log);

// The entries worked on exactly n bands (every entry for n = 0), sorted.
std::vector<std::string> SelectBandList(const std::vector<std::string>& calls, int n);

// The text after the call for list n: the bands worked, the count, or the
// bands still missing.
std::string BandListTail(const std::string& entry, int n);

}  // namespace logger
