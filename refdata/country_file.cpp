#include "refdata/country_file.h"

#include <algorithm>
#include <optional>

#include "console/text_lines.h"
#include "refdata/text_trim.h"

namespace refdata {

namespace {

constexpr int kFieldCount = 9;
constexpr size_t kSortWidth = 12;
constexpr int kProgressStep = 20;

struct EntryFields {
  std::string_view field[kFieldCount];
};

// Fields 1 to 8 each end at the next ":"; the ninth is the rest of the entry.
std::optional<EntryFields> SplitEntryText(std::string_view text) {
  EntryFields f;
  size_t start = 0;
  for (int i = 0; i < kFieldCount - 1; ++i) {
    size_t colon = text.find(':', start);
    if (colon == std::string_view::npos) return std::nullopt;
    f.field[i] = TrimLeftBlanks(text.substr(start, colon - start));
    start = colon + 1;
  }
  f.field[kFieldCount - 1] = TrimLeftBlanks(text.substr(start));
  return f;
}

// While "=" is left in the list it is the separator; only then ",". A piece
// cut at "=" may therefore still hold a ",", and stays one prefix text.
std::vector<std::string_view> SplitPrefixList(std::string_view list) {
  std::vector<std::string_view> pieces;
  while (!list.empty()) {
    size_t sep = list.find('=');
    if (sep == std::string_view::npos) sep = list.find(',');
    size_t semi = list.find(';');
    if (semi == std::string_view::npos) break;
    size_t cut = sep != std::string_view::npos ? sep : semi;
    pieces.push_back(list.substr(0, cut));
    list = TrimLeftBlanks(list.substr(cut + 1));
  }
  return pieces;
}

std::string_view SortKey(const PrefixEntry& e) {
  std::string_view t = TrimRightBlanks(e.text);
  return t.substr(0, std::min(t.size(), kSortWidth));
}

}  // namespace

const std::string& CountryTable::entry(int country) const {
  static const std::string kNone;
  if (country < 1 || country > count || country >= static_cast<int>(entries.size())) return kNone;
  return entries[static_cast<size_t>(country)];
}

CountryEntryFields SplitCountryEntry(std::string_view entry) {
  CountryEntryFields out;
  std::string* targets[] = {&out.name,     &out.continent, &out.ituZone, &out.cqZone,
                            &out.latitude, &out.longitude, &out.prefix};
  size_t start = 0;
  for (std::string* target : targets) {
    if (start > entry.size()) break;
    size_t colon = entry.find(':', start);
    size_t end = colon == std::string_view::npos ? entry.size() : colon;
    *target = std::string(TrimBlanks(entry.substr(start, end - start)));
    start = end + 1;
  }
  return out;
}

std::string PackCountryEntry(std::string_view name, std::string_view cqZone, std::string_view ituZone,
                             std::string_view continent, std::string_view latitude, std::string_view longitude,
                             std::string_view primaryPrefix) {
  std::string e = FitText(name, 25) + ":" + std::string(continent) + ":" + std::string(ituZone) + ":" +
                  std::string(cqZone) + ":" + FitText(latitude, 6) + ":" + FitText(longitude, 7) + ":" +
                  FitText(primaryPrefix, 5) + ":";
  return FitText(e, 56);
}

CountryFileContents ParseCountryFile(std::string_view text, const CountryFileLimits& limits) {
  CountryFileContents out;
  out.countries.entries.assign(static_cast<size_t>(limits.maxCountries) + 1, std::string());
  auto& notices = out.notices;
  auto& prefixes = out.prefixes.entries;

  std::string collected;
  int lineNumber = 0;
  int countriesCounted = 0;
  for (std::string_view raw : console::SplitTextLines(text)) {
    ++lineNumber;
    std::string_view line = TrimBlanks(raw);
    if (!line.empty() && line.front() == '#') continue;
    collected += line;
    if (collected.empty() || collected.back() != ';') continue;

    ++countriesCounted;
    out.countries.count = std::min(countriesCounted, limits.maxCountries);
    if (countriesCounted % kProgressStep == 0) notices.push_back({CountryFileNoticeKind::kProgress, countriesCounted});
    std::optional<EntryFields> fields = SplitEntryText(collected);
    if (!fields || countriesCounted > limits.maxCountries) {
      notices.push_back({CountryFileNoticeKind::kLineError, lineNumber});
      collected.clear();
      continue;
    }
    const auto& f = fields->field;
    out.countries.entries[static_cast<size_t>(countriesCounted)] =
        PackCountryEntry(f[0], f[1], f[2], f[3], f[4], f[5], f[7]);
    bool afterEmpty = false;
    for (std::string_view piece : SplitPrefixList(f[8])) {
      PrefixEntry entry{countriesCounted, std::string(piece), afterEmpty && !piece.empty()};
      afterEmpty = piece.empty();
      if (static_cast<int>(prefixes.size()) >= limits.maxPrefixes) {
        notices.push_back({CountryFileNoticeKind::kPrefixLimit, limits.maxPrefixes});
        prefixes.back() = std::move(entry);
      } else {
        prefixes.push_back(std::move(entry));
      }
    }
    collected.clear();
  }
  // An entry still open at the end of the file never got its ";": it is
  // reported like any faulty entry rather than lost without a word.
  if (!collected.empty()) notices.push_back({CountryFileNoticeKind::kLineError, lineNumber});

  SortPrefixTable(out.prefixes);
  return out;
}

void SortPrefixTable(PrefixTable& table) {
  std::stable_sort(table.entries.begin(), table.entries.end(),
                   [](const PrefixEntry& a, const PrefixEntry& b) { return SortKey(a) < SortKey(b); });
  for (PrefixEntry& e : table.entries) e.text = std::string(TrimRightBlanks(e.text));
}

}  // namespace refdata
