#include "checker/reports/qso_values.h"

#include <algorithm>
#include <array>

#include "checker/checker_text.h"

namespace checker {

namespace {
constexpr std::array<int, 7> kBandEdges = {0, 28000, 21000, 14000, 7000, 3500, 1800};
// The logger keeps a stored offset within these (10 m: 28.000-29.700 MHz).
constexpr std::array<int, 7> kOffsetCaps = {0, 1700, 450, 350, 300, 500, 200};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

std::string ExchangeText(const RecordLayout& layout, std::string_view record, int width) {
  const FieldSpec& f = layout.spec(QsoField::ExchangeReceived);
  return GetColumns(record, f.col, std::min(width, f.width));
}

int FrequencyKhz(const RecordLayout& layout, std::string_view record) {
  int band = NumericValue(GetField(layout, record, QsoField::BandDigit));
  if (band < 1 || band > 6) return 0;
  std::string high = GetField(layout, record, QsoField::FrequencyHigh);
  std::string low = GetField(layout, record, QsoField::FrequencyLow);
  int f = 0;
  if (high.size() == 1 && low.size() == 1 && high[0] != ' ' && low[0] != ' ') {
    f = (static_cast<unsigned char>(high[0]) - 40) * 200 + (static_cast<unsigned char>(low[0]) - 40);
  }
  if (f < 0 || f > kOffsetCaps[static_cast<size_t>(band)]) f = 0;
  return kBandEdges[static_cast<size_t>(band)] + f;
}

std::string MegahertzText(int kHz) {
  kHz = std::max(kHz, 0);
  std::string thousandths = std::to_string(1000 + kHz % 1000);
  return std::to_string(kHz / 1000) + "." + thousandths.substr(1);
}

std::string_view MonthName(int month) {
  if (month < 1 || month > 12) return "???";
  return kMonths[static_cast<size_t>(month - 1)];
}

}  // namespace checker
