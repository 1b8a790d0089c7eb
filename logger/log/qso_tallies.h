// The running score: each committed QSO adds to the totals and to its band's
// counters, and the first QSO with a country (or, for DX entrants, a
// province) on a band is a multiplier.
#pragma once

#include <string>
#include <string_view>

#include "refdata/country_band_flags.h"
#include "logger/log/log_tables.h"
#include "refdata/multiplier_file.h"
#include "logger/shared_names.h"

namespace logger {

struct TallyInputs {
  int contestType = 0;
  std::string_view bandText;  // "10" .. "160"
  bool isDupe = false;
  int points = 0;
  bool newCountryMult = false;
  bool newProvinceMult = false;
};

// Totals always; the band's counters only for a band text of the log.
void AddQsoToTallies(LogTables& log, const TallyInputs& in);

// A country not yet marked worked on the band; never for a dupe or for no
// country.
bool IsNewCountryOnBand(const CountryBandFlags& flags, int country, int band, bool isDupe);

// The province whose code is the first provinceCodeLength characters of the
// typed exchange; 0 when none.
int FindProvinceOfExchange(const ProvinceTable& table, std::string_view exchange);

// A province not yet marked worked on the band.
bool IsNewProvinceOnBand(const ProvinceTable& table, int province, int band);

// The province of a QSO as it is committed, decided from the QSO itself and
// not from what the entry fields tested on the way: only a home station has
// a province (a foreign station's exchange is kept as typed but names none),
// and only a DX entrant's first QSO with it on the band is a multiplier.
struct CommittedProvince {
  int index = 0;          // 0: no province
  std::string codeChar;   // the character 40 + index, or empty
  bool newMult = false;
};
CommittedProvince DecideCommittedProvince(const ProvinceTable& table, int contestType, bool homeStation, bool isDupe,
                                          std::string_view exchange, int band);

}  // namespace logger
