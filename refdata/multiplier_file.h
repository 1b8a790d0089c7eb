// The multiplier file ZQA.MLT: the society's provinces, one "abbreviation =
// name" line each. The first entry's "=" fixes the abbreviation width for all
// of them; later lines are cut at the same column without a look for their
// own "=".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace refdata {

inline constexpr int MAX_MULTIPLIERS = 99;
inline constexpr char kMultiplierFileName[] = "ZQA.MLT";

// Entry i (1..provinceCount) is "000000" + the abbreviation: the worked flags
// of bands 1 to 6, then the code, every entry as long as the first. Province i
// is stored in a QSO record as the character with code 40 + i.
struct ProvinceTable {
  std::vector<std::string> provinceEntries;
  std::vector<std::string> provinceNames;
  int provinceCount = 0;
  int provinceCodeLength = 0;
  bool loaded = false;  // the file is read once per run

  // The abbreviation of province i as stored (blank-padded to the width).
  std::string abbreviation(int i) const;
};

struct MultiplierFileContents {
  ProvinceTable table;
  int corruptEntry = 0;  // the entry that has no "=" to fix the width; 0 when none
};

MultiplierFileContents ParseMultiplierFile(std::string_view text);


// Marks province i worked on a band (1..6); false, and nothing set, for an
// index or band outside the table.
bool SetProvinceBandFlag(ProvinceTable& table, int index, int band);

}  // namespace refdata
