// The lines of the side windows, apart from their drawing: which provinces a
// band still needs, what the multiplier window lists, and a worked-before row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "refdata/country_band_flags.h"
#include "refdata/multiplier_file.h"

namespace logger {

inline constexpr int kAllBands = 6;  // the province window's sixth selection

// "10 metres" .. "80 metres", "All Bands".
std::string ProvinceBandLabel(int selection);
// Needed on the selection: its flag is "0", or, for "All Bands", none of the
// bands 10 to 80 m is "1" (a province worked only on 160 m is still needed).
bool ProvinceNeeded(const refdata::ProvinceTable& table, int index, int selection);

// The F1 / F2 step of the province window's selection, 1..6 round.
int StepProvinceSelection(int selection, int step);

struct MultEntry {
  std::string text;  // with its trailing blank
  bool worked = false;
};
// The multiplier window's entries: `first`..`last` of the country table whose
// continent is `continent`, each its primary prefix (4 characters of it in
// the DX "Country" list, padded to 5) and a blank, lower case when worked on
// the band.
std::vector<MultEntry> MultWindowEntries(const refdata::CountryBandFlags& flags, int first, int last,
                                         std::string_view continent, int band, bool countryList);

inline constexpr std::string_view kContinentNames[] = {"EU", "NA", "AS", "OC", "SA", "AF"};

// Row of a worked-before QSO from column 54: time, QSO number, report,
// serial, province and the mark ("D" dupe, "M" multiplier, or nothing).
std::string WorkedBeforeLine(std::string_view record);

std::string LowerCase(std::string text);

}  // namespace logger
