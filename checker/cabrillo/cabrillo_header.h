// The header of the Cabrillo log: its tag lines in their fixed order, the
// category and overlay lines, the claimed score and the X-SUMMARY block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checker/cabrillo/cabrillo_answers.h"
#include "checker/cabrillo/cabrillo_summary.h"
#include "checker/loader/loaded_log.h"

namespace checker {

// The score claimed from the totals of the loaded log.
int32_t ClaimedScore(const LoadedLog& log);

// The category text before the category rules: the four category items and,
// where the log asks for it, the mode answer (once).
std::string ComposeCategory(const LoadedLog& log, const CabrilloAnswers& answers);

// The ARRL section of the Sweepstakes exchange: its last three characters,
// or its last two when the third-last is a blank.
std::string SweepstakesSection(std::string_view exchange);

// Text for the header: every byte outside printable ASCII is written as its
// plain-letter form in ASCII ("é" e, "ß" ss), blank for a control character,
// "?" when it has none.
std::string ToCabrilloAscii(std::string_view bytes, int codePage);

// Every header line, from "START-OF-LOG:" to the last X-SUMMARY line.
std::vector<std::string> BuildCabrilloHeader(const LoadedLog& log, const CabrilloAnswers& answers,
                                             const SummaryLines& summary, std::string_view checkerVersion,
                                             int codePage);

// The log-submission address shown on the closing screen, or empty.
std::string_view SubmissionAddress(const LoadedLog& log);

}  // namespace checker
