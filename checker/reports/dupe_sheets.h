// The dupe sheets (NAME.DUP): every worked call sorted, one sheet per band or
// one for all bands, the logger's dupes marked, in pages of 66 lines for a
// line printer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "checker/checker_state.h"

namespace checker {

inline constexpr int kDupeSheetRows = 50;
inline constexpr int kDupeSheetPageLines = 66;

// One page of cells, filled column by column: the cells' texts in sorted
// order, `columns` to a row. The rows, each ended by CR LF, are appended to
// `out`; a missing cell of the last row is 15 blanks.
void AppendDupeSheetRows(const std::vector<std::string>& cells, int columns, std::string& out);

// Told of each page as it is written: the band (0 for all bands) and the
// page number.
using DupeSheetPageFn = std::function<void(int band, int page)>;

// The whole file: six per-band passes when `perBand`, else one pass over all
// bands. `records` are the QSO records of the contest file.
std::string ComposeDupeSheets(const LoadedLog& log, const std::vector<std::string>& records, bool perBand,
                              const DupeSheetPageFn& onPage = nullptr);

// Menu option 4.
void WriteDupeSheets(CheckerState& state);

}  // namespace checker
