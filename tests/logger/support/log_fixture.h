// A logger state over the shipped country and multiplier files, for the load
// tests.
#pragma once

#include <string>

#include "refdata/country_band_flags.h"
#include "refdata/country_file.h"
#include "logger/logger_state.h"
#include "refdata/multiplier_file.h"
#include "platform/files.h"
#include "tests/support/generated_log.h"
#include "logger/shared_names.h"

namespace testing_support {

inline std::string ShippedFile(const std::string& name) {
  return platform::ReadWholeFile(std::string(QMT_SOURCE_DIR) + "/data/" + name).value_or("");
}

// The reference data as the start-up leaves it: the home entrants' country
// file and the multiplier file.
inline void LoadShippedReferenceData(logger::LoggerState& st) {
  refdata::CountryFileContents c = refdata::ParseCountryFile(ShippedFile("DXCC.CTY"));
  st.countryTable = std::move(c.countries);
  st.prefixTable = std::move(c.prefixes);
  refdata::BuildCountryBandFlags(st.countryTable, st.countryBandFlags);
  st.provinceTable = refdata::ParseMultiplierFile(ShippedFile("ZQA.MLT")).table;
  st.provinceTable.loaded = true;
}

}  // namespace testing_support
