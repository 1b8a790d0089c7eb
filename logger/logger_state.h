// The logger's program state: one object, owned by main and handed by
// reference to every routine that needs it. Each concern keeps its own part as
// a member here.
#pragma once

#include <string>

#include "console/toolkit.h"
#include "logger/country_band_flags.h"
#include "logger/country_file.h"
#include "logger/list_file.h"
#include "logger/memo_file.h"
#include "logger/multiplier_file.h"

namespace logger {

struct LoggerState {
  LoggerState(platform::Console& console, platform::Clock& clock, platform::Tones& tones) : tk(console, clock, tones) {}

  console::Toolkit tk;
  std::string workDir = ".";  // every file of the program lives here
  std::string versionText;    // shown in the start-up title

  // Reference data: the country file chosen by the contest type, its tables
  // and worked flags, the provinces, the list files and the skeds.
  std::string countryFileName;
  CountryTable countryTable;
  PrefixTable prefixTable;
  CountryBandFlags countryBandFlags;
  ProvinceTable provinceTable;
  ListTable listTable;
  SkedList skedList;
};

}  // namespace logger
