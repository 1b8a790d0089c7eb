// Re-scoring after a logged QSO was corrected: its callsign, its exchange or
// its band. Only the QSOs the change touches are visited: the edited
// station's chain and the country and province lists the QSO leaves or
// joins. Every record whose text changes is collected for the rewrite, and
// the tallies follow each changed record at once, so they always equal what
// a reload of the changed file would count.
//
// The core works on the in-memory log alone; ApplyQsoEditToLog and
// ChangeQsoBandInLog in qso_edit_apply.h bring the file along.
#pragma once

#include <set>
#include <string>

#include "logger/log/log_tables.h"
#include "refdata/country_band_flags.h"
#include "refdata/country_file.h"
#include "refdata/multiplier_file.h"
#include "logger/shared_names.h"

namespace logger {

// What a re-scoring pass reads and changes.
struct RescoreTables {
  LogTables& log;
  CountryBandFlags& countryFlags;
  ProvinceTable& provinces;
  const CountryTable& countries;
  const PrefixTable& prefixes;
  int contestType = 0;
};

// The edited values of one QSO as the editor leaves them.
struct QsoEditValues {
  int qsoNumber = 0;
  std::string call;            // trimmed, without blanks
  std::string rstSent;         // as typed: 2 characters in SSB, 3 in CW
  std::string rstReceived;
  std::string serial;          // 4 characters, as the record stores it
  std::string exchange;        // the province as typed, trimmed
  int province = 0;            // the province the editor looked up, 0 none
  bool homeStation = false;    // the edited call is a home station
};

struct RescoreResult {
  bool changed = false;       // nothing to write when false
  bool callChanged = false;
  bool exchangeChanged = false;
  int auditAction = 0;        // 0 reports or serial only, 1 call or exchange
  std::set<int> rewritten;    // QSO numbers whose records changed
  int newCountry = 0;         // of the edited call
};

// The edit of QSO `v.qsoNumber` confirmed in the editor.
RescoreResult RescoreQsoEdit(RescoreTables& t, const QsoEditValues& v);

// The band keys of the editor: F1 (2) one band down, F2 (3) one band up, F3
// (4) the band of the previous band change. Only 10 to 80 m are reached; a
// 160 m QSO moves to 10 m with F2 and to 80 m with F1. `rememberedBand` is
// the target of the previous change, 0 for none: F3 then does nothing.
RescoreResult RescoreBandChange(RescoreTables& t, int qsoNumber, int bandRequest, int& rememberedBand);

// The points a QSO with a station of this country is worth.
int PointsOfCountry(const RescoreTables& t, int country);

// The country of a corrected call: a call of five or more characters with
// "/" is looked up whole first, then the prefix it derives.
int CountryOfEditedCall(const RescoreTables& t, const std::string& call);

}  // namespace logger
