#include "logger/log/qso_tallies.h"

#include <algorithm>

#include "logger/log/band_select.h"
#include "contest/contest_file.h"
#include "logger/shared_names.h"

namespace logger {

void AddQsoToTallies(LogTables& log, const TallyInputs& in) {
  const int mults = (in.newProvinceMult && in.contestType > ENTRANT_ON ? 1 : 0) + (in.newCountryMult ? 1 : 0);
  log.totalQsos += 1;
  if (in.isDupe)
    log.totalDupes += 1;
  else
    log.totalPoints += in.points;
  log.totalMults += mults;

  const int band = BandIndexOfText(in.bandText);
  if (!IsLogBand(band) || in.bandText.starts_with("B")) return;
  BandTally& t = log.bandTally(band);
  t.qsos += 1;
  if (in.isDupe)
    t.dupes += 1;
  else
    t.points += in.points;
  t.mults += mults;
}

bool IsNewCountryOnBand(const CountryBandFlags& flags, int country, int band, bool isDupe) {
  if (isDupe || !IsLogBand(band)) return false;
  const std::string& e = flags.entry(country);
  return e.size() >= static_cast<size_t>(band) && e[static_cast<size_t>(band - 1)] == '0';
}

int FindProvinceOfExchange(const ProvinceTable& table, std::string_view exchange) {
  const size_t width = static_cast<size_t>(std::max(table.provinceCodeLength, 0));
  const std::string_view code = exchange.substr(0, std::min(width, exchange.size()));
  if (code.empty()) return 0;
  const int count = std::min(table.provinceCount, static_cast<int>(table.provinceEntries.size()) - 1);
  for (int i = 1; i <= count; ++i) {
    const std::string& e = table.provinceEntries[static_cast<size_t>(i)];
    if (e.size() >= width && std::string_view(e).substr(e.size() - width) == code) return i;
  }
  return 0;
}

CommittedProvince DecideCommittedProvince(const ProvinceTable& table, int contestType, bool homeStation, bool isDupe,
                                          std::string_view exchange, int band) {
  CommittedProvince p;
  if (!homeStation) return p;
  p.index = FindProvinceOfExchange(table, exchange);
  if (p.index == 0) return p;
  p.codeChar = std::string(1, ProvinceCodeChar(p.index));
  p.newMult = contestType > ENTRANT_ON && !isDupe && IsNewProvinceOnBand(table, p.index, band);
  return p;
}

bool IsNewProvinceOnBand(const ProvinceTable& table, int province, int band) {
  if (province < 1 || province >= static_cast<int>(table.provinceEntries.size()) || !IsLogBand(band)) return false;
  const std::string& e = table.provinceEntries[static_cast<size_t>(province)];
  return e.size() >= static_cast<size_t>(band) && e[static_cast<size_t>(band - 1)] != '1';
}

}  // namespace logger
