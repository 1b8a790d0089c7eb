// The shipped country and multiplier files loaded into a logger state, as the
// logger's benchmarks start from them.
#pragma once

#include <string>

#include "logger/logger_state.h"
#include "platform/files.h"
#include "refdata/country_band_flags.h"
#include "refdata/country_file.h"
#include "refdata/multiplier_file.h"

namespace bench_support {

inline void LoadShippedReferenceData(logger::LoggerState& st) {
  refdata::CountryFileContents c = refdata::ParseCountryFile(
      platform::ReadWholeFile(std::string(QMT_SOURCE_DIR) + "/data/DXCC.CTY").value_or(""));
  refdata::SortPrefixTable(c.prefixes);
  st.countryTable = c.countries;
  st.prefixTable = c.prefixes;
  refdata::BuildCountryBandFlags(st.countryTable, st.countryBandFlags);
  st.provinceTable = refdata::ParseMultiplierFile(
                         platform::ReadWholeFile(std::string(QMT_SOURCE_DIR) + "/data/ZQA.MLT").value_or(""))
                         .table;
}

}  // namespace bench_support
