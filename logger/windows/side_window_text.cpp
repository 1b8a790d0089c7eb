#include "logger/windows/side_window_text.h"

#include <cctype>

#include "contest/contest_file.h"
#include "refdata/text_trim.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr size_t kFlagWidth = 6;

std::string BlankLeadingZero(std::string_view text) {
  std::string out(text);
  if (!out.empty() && out[0] == '0') out[0] = ' ';
  return out;
}

}  // namespace

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string ProvinceBandLabel(int selection) {
  constexpr std::string_view kLabels[] = {"10 metres", "15 metres", "20 metres", "40 metres", "80 metres", "All Bands"};
  return selection >= 1 && selection <= 6 ? std::string(kLabels[selection - 1]) : std::string();
}

bool ProvinceNeeded(const ProvinceTable& table, int index, int selection) {
  if (index < 1 || index >= static_cast<int>(table.provinceEntries.size())) return false;
  const std::string& e = table.provinceEntries[static_cast<size_t>(index)];
  if (e.size() < kFlagWidth) return false;
  if (selection == kAllBands) {
    for (size_t b = 0; b < 5; ++b)
      if (e[b] == '1') return false;
    return true;
  }
  return selection >= 1 && selection <= 5 && e[static_cast<size_t>(selection - 1)] == '0';
}

int StepProvinceSelection(int selection, int step) {
  int s = selection + step;
  if (s < 1) s = 6;
  if (s > 6) s = 1;
  return s;
}

std::vector<MultEntry> MultWindowEntries(const CountryBandFlags& flags, int first, int last,
                                         std::string_view continent, int band, bool countryList) {
  std::vector<MultEntry> out;
  for (int c = first; c <= last; ++c) {
    const std::string& e = flags.entry(c);
    if (e.size() < 13 || std::string_view(e).substr(6, 2) != continent) continue;
    std::string prefix(TrimBlanks(std::string_view(e).substr(countryList ? 9 : 8, countryList ? 4 : 5)));
    if (countryList) prefix.resize(5, ' ');
    MultEntry m;
    m.worked = band >= 1 && band <= 6 && e[static_cast<size_t>(band - 1)] != '0';
    m.text = (m.worked ? LowerCase(prefix) : prefix) + " ";
    out.push_back(std::move(m));
  }
  return out;
}

std::string WorkedBeforeLine(std::string_view record) {
  std::string time(get(record, qso::kQsoTime));
  time.resize(6, ' ');
  std::string exchange(get(record, qso::kExchangeReceived).substr(0, 2));
  if (!exchange.empty() && exchange[0] == '0') exchange.erase(0, 1);
  std::string line = time.substr(0, 2) + ":" + time.substr(2, 2) + " " + BlankLeadingZero(get(record, qso::kQsoNumber)) +
                     "  " + std::string(get(record, qso::kRstReceived)) + " " +
                     BlankLeadingZero(get(record, qso::kSerialReceived)) + " " + exchange + " ";
  if (get(record, qso::kDupeMark) == "D") line += 'D';
  if (get(record, qso::kProvinceMultMark) == "M" || get(record, qso::kCountryMultMark) == "M") {
    if (!line.empty() && line.back() == 'D') line.pop_back();
    line += 'M';
  }
  return line;
}

}  // namespace logger
