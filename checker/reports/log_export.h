// The ADIF export (NAME.ADI) and the text export (NAME.CSV): every QSO record
// of the contest file, dupes included, for other programs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "checker/checker_state.h"
#include "checker/loader/contest_reader.h"

namespace checker {

enum class ExportFormat { Adif, Text };

// The answers of one run of the option.
struct ExportSettings {
  ExportFormat format = ExportFormat::Adif;
  std::string otherDataSent;  // given only for "N" to the serial question (types 4 and 10)
  bool seconds = false;       // the time with seconds
  int codePage = 437;         // of the record bytes, for the ASCII the export writes
};

// ASCII for code-page text: letters with accents lose them, other bytes above
// 127 and control bytes become "?".
std::string ToAscii(std::string_view text, int codePage);

// The contest identifier of the ADIF header: the Cabrillo dialogue's CONTEST
// name of this run, replaced by the rule of the contest type and flags.
std::string AdifContestId(const LoadedLog& log, const CabrilloAnswers& answers);
// The own-exchange item of the ADIF header; empty for none.
std::string AdifOwnExchangeItem(const LoadedLog& log);

// What the export tells the operator about a record it skips: its count
// among the QSO records and the message.
using ExportNoticeFn = std::function<void(std::string_view message)>;
using ExportProgressFn = std::function<void(int count)>;

// The whole file. `reader` stands at the first QSO record.
std::string ComposeExport(const LoadedLog& log, const CabrilloAnswers& answers, const ExportSettings& settings,
                          std::string_view checkerVersion, ContestFileReader& reader,
                          const ExportNoticeFn& notice = nullptr, const ExportProgressFn& progress = nullptr);

// Menu options 6 (ADIF) and 7 (text).
void ExportLog(CheckerState& state, bool textExport);

}  // namespace checker
