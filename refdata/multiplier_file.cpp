#include "refdata/multiplier_file.h"

#include <algorithm>

#include "console/basic_text.h"
#include "console/console_services.h"
#include "console/program_end.h"
#include "console/text_lines.h"
#include "refdata/text_trim.h"
#include "platform/files.h"

namespace refdata {

namespace {

constexpr size_t kFlagWidth = 6;
constexpr size_t kNameWidth = 28;

bool IsSkippedLine(std::string_view line) {
  return !line.empty() && (line.front() == '#' || line.front() == ' ' || line.front() == '$');
}

}  // namespace

std::string ProvinceTable::abbreviation(int i) const {
  if (i < 1 || i > provinceCount || i >= static_cast<int>(provinceEntries.size())) return "";
  const std::string& e = provinceEntries[static_cast<size_t>(i)];
  return e.size() > kFlagWidth ? e.substr(kFlagWidth) : "";
}

MultiplierFileContents ParseMultiplierFile(std::string_view text) {
  MultiplierFileContents out;
  ProvinceTable& t = out.table;
  t.provinceEntries.assign(MAX_MULTIPLIERS + 1, std::string());
  t.provinceNames.assign(MAX_MULTIPLIERS + 1, std::string());
  size_t width = 0;
  int count = 0;
  for (std::string_view line : console::SplitTextLines(text)) {
    if (IsSkippedLine(line)) continue;
    if (count == MAX_MULTIPLIERS) break;
    ++count;
    if (count == 1) {
      size_t eq = line.find('=');
      if (eq == std::string_view::npos) {
        out.corruptEntry = count;
        t.provinceEntries.assign(1, std::string());
        t.provinceNames.assign(1, std::string());
        return out;
      }
      width = eq;
      t.provinceCodeLength = static_cast<int>(width);
    }
    t.provinceEntries[static_cast<size_t>(count)] = "000000" + FitText(line.substr(0, std::min(width, line.size())), width);
    if (line.size() > width + 1) {
      size_t nameLength = std::min(line.size() - width - 1, kNameWidth);
      t.provinceNames[static_cast<size_t>(count)] = std::string(line.substr(width + 1, nameLength));
    }
  }
  t.provinceCount = count;
  return out;
}

bool SetProvinceBandFlag(ProvinceTable& table, int index, int band) {
  if (index < 1 || index > table.provinceCount || index >= static_cast<int>(table.provinceEntries.size())) return false;
  if (band < 1 || band > 6) return false;
  std::string& e = table.provinceEntries[static_cast<size_t>(index)];
  if (e.size() < kFlagWidth) return false;
  e[static_cast<size_t>(band - 1)] = '1';
  return true;
}

}  // namespace refdata
