// What the side windows, the summary window and super check partial keep
// from one drawing to the next.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "refdata/master_data.h"

namespace logger {

struct SummaryWindowState {
  bool drawnOnce = false;  // the first call of the run always draws
  bool skipOnce = false;   // set by the quick memory: its window stays one call longer
};

struct SideWindowState {
  int provinceWindowBand = 1;  // 1..5 the bands 10 to 80 m, 6 "All Bands"
  int provinceWindowLastBandChange = 0;  // the band a re-scoring pass changed to
  int multWindowBand = 1;
  int multContinent = 1;  // EU 1, NA 2, AS 3, OC 4, SA 5, AF 6
  int multWindowView = 0;  // DX entrants: 0 the first 47 entries ("Country"), 1 the rest ("Prefix")
  // While the bandmap covers the right half, the province and worked-before
  // windows stay away.
  bool bandmapShown = false;
};

// Super check partial.
struct ScpState {
  bool oneOffSearch = false;  // the super-check key asked for one search of the database
  int section = 1;            // 1 calls beginning with the text, 2 calls ending with it
  bool fileOpen = false;      // the database's index is read
  bool fileMissing = false;   // not tried again in this run
  refdata::MasterDataIndex index;
  // ScpMatchList: call (12) + band, mode, province, country (3). Fixed-size
  // entries: a keystroke may gather 3000 of them and sort them.
  std::vector<std::array<char, 18>> matchList;
  std::vector<std::string> pickList;   // ScpPickList: call (12) + province + country (3) + "0" dupe / "1"
  int selectableCount = 0;
  int highlighted = 0;  // the picker's entry, 0 when none
  // What the window tells the call-field processing.
  bool listedDupe = false;
  bool listedNewProvince = false;
  bool typedCallNewProvince = false;
  int typedCallProvince = 0;
};

}  // namespace logger
