// Writing the Cabrillo log <contest>.LOG: the header, one QSO line for every
// record of the contest file, the QTC lines of the WAE contest and
// "END-OF-LOG: ". The file is composed whole and then put in place in one
// step, so a failed run leaves no half-written log.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/cabrillo/cabrillo_answers.h"
#include "checker/checker_state.h"
#include "checker/loader/contest_reader.h"

namespace checker {

// The state the QSO lines of one run start from.
CabrilloRunState StartCabrilloRun(const CabrilloAnswers& answers);

// The header lines of the log, with the summary block of its kind.
std::vector<std::string> ComposeCabrilloHeader(const CheckerState& state);

// The whole log text with CR LF line ends. `reader` stands at the first QSO
// record; `qtcText` is the .QTC file when its lines are copied. `progress`
// is told the record count of every 20th record.
std::string ComposeCabrilloLog(const std::vector<std::string>& header, const LoadedLog& log,
                               const CabrilloAnswers& answers, ContestFileReader& reader,
                               std::optional<std::string_view> qtcText,
                               const std::function<void(int)>& progress = nullptr);

// The path of the log: the contest name, when it is a safe base name, + ".LOG".
std::optional<std::string> CabrilloLogPath(const CheckerState& state);

enum class CabrilloWriteResult { Written, BadName, NoContestFile, WriteFailed };

// Composes the log of the loaded contest and writes it to its path.
CabrilloWriteResult WriteCabrilloLog(CheckerState& state);

}  // namespace checker
