#include "checker/reports/multiplier_summary.h"

#include <algorithm>
#include <array>
#include <vector>

#include "checker/checker_screen.h"
#include "checker/checker_text.h"
#include "checker/reports/report_io.h"
#include "checker/reports/report_text.h"

namespace checker {

namespace {

constexpr std::array<std::string_view, kBands + 1> kBandTexts = {"", "10m", "15m", "20m", "40m", "80m", "160m"};
constexpr std::string_view kNoPrefix = " __   ";
constexpr int kCountriesPerLine = 10;
constexpr int kFieldsBeforePrefix = 6;
constexpr size_t kPrefixWidth = 5;

std::string_view KindWord(int type) {
  switch (type) {
    case kTypeArrlDxDx:
    case kTypeCq160: return "State";
    case kTypeCqWw:
    case kTypeIaruHf: return "Zone";
    case kTypeAreaContest:
    case kTypeAreaCountryContest: return "Area";
    case kTypeCqWpx: return "Prefix Multipliers";
    default: return "";
  }
}

int AreaTextsPerLine(int type) { return type == kTypeIaruHf ? 12 : type == kTypeCqWpx ? 10 : 15; }

// Each text followed by two blanks, `perLine` to a line, then three line ends
// (the first ends the last line of texts).
void AppendTexts(ReportText& out, const std::vector<std::string>& texts, int perLine) {
  int onLine = 0;
  for (const std::string& t : texts) {
    if (++onLine > perLine) {
      out.endLine();
      onLine = 1;
    }
    out.append(t);
    out.append("  ");
  }
  out.emptyLines(3);
}

std::string BandTail(int type, int band) {
  std::string tail(kBandTexts[static_cast<size_t>(band)]);
  if (type != kTypeCq160) tail += " Metres";
  return tail;
}

}  // namespace

std::string CountryDisplayName(const CheckerCountryTables& countries, std::string_view countryText) {
  const std::string& entry = countries.countryTable.entry(NumericValue(countryText));
  size_t at = 0;
  for (int i = 0; i < kFieldsBeforePrefix && at != std::string::npos; ++i) {
    at = entry.find(':', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos || at >= entry.size()) return std::string(kNoPrefix);
  std::string prefix = entry.substr(at, std::min(kPrefixWidth, entry.find(':', at) - at));
  if (Trim(prefix).empty()) return std::string(kNoPrefix);
  return PadRight(prefix, kPrefixWidth);
}

std::string ComposeMultiplierSummary(const LoadedLog& log, const CheckerCountryTables& countries) {
  const int type = log.header.contestType;
  const std::string& call = log.header.stationCall;
  const MultiplierLists& m = log.multipliers;
  ReportText out;
  const int lastBand = type == kTypeCqWpx ? 1 : kBands;
  for (int band = 1; band <= lastBand; ++band) {
    std::vector<std::string> area = type == kTypeCqWpx ? m.prefixes : m.area[static_cast<size_t>(band)];
    if (type == kTypeCqWpx || !area.empty()) {
      std::sort(area.begin(), area.end());
      out.line();
      std::string heading = call + "   -   " + std::string(KindWord(type));
      if (type != kTypeCqWpx) heading += " Multipliers for " + BandTail(type, band);
      out.line(heading);
      out.line();
      AppendTexts(out, area, AreaTextsPerLine(type));
    }
    const std::vector<std::string>& country = m.country[static_cast<size_t>(band)];
    if (type != kTypeCqWpx && !country.empty()) {
      std::vector<std::string> names;
      names.reserve(country.size());
      for (const std::string& c : country) names.push_back(CountryDisplayName(countries, c));
      std::sort(names.begin(), names.end());
      out.line();
      std::string heading = call + "   -   ";
      if (log.flags.multipliersOnce == 1) {
        heading += "Country Multipliers ";
      } else {
        heading += type == kTypeCommonwealth ? "Bonus Prefixes for " : "Country Multipliers for ";
        heading += BandTail(type, band);
      }
      out.line(heading);
      out.line();
      AppendTexts(out, names, kCountriesPerLine);
    }
  }
  return out.take();
}

void WriteMultiplierSummary(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  const int type = state.log.header.contestType;
  if (type == kTypeNoMultContest || type == kTypeSprint) {
    ClearMessageLine(state);
    tk.print("No multipliers in this contest.");
    tk.pause(2000);
    return;
  }
  if (state.log.qsoCount == 0) {
    ReportNoQsos(state);
    return;
  }
  if (type == kTypeCwFieldDay && state.log.flags.fieldDayMultipliers == 0) {
    ClearMessageLine(state);
    tk.print("No multipliers for ZQKN CW NFD");
    tk.pause(2000);
    ClearMessageLine(state);
    return;
  }
  ClearMessageLine(state);
  tk.print("Creating Multiplier Summary.");
  tk.pause(1000);
  if (!WriteReportFile(state, "MUL", ComposeMultiplierSummary(state.log, state.countries))) return;
  ClearMessageLine(state);
  tk.print("Multiplier Summary Complete");
  tk.pause(1000);
}

}  // namespace checker
