// The country file: entries of nine ":"-separated fields (name, CQ zone, ITU
// zone, continent, latitude, longitude, UTC offset, primary prefix, prefix
// list) ending in ";", spread over any number of lines. Countries are numbered
// 1, 2, ... in file order, and that number is stored in every QSO record, so
// an entry that fails to load still uses up its number.
//
// The parser is pure: it returns the tables and, in file order, what the
// loading program has to tell the operator. Both programs read this format,
// each with its own limits and messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace refdata {

inline constexpr int MAX_COUNTRIES = 600;
inline constexpr int MAX_PREFIXES = 4000;

// One 56-character packed entry per country (index 0 holds none): name (25),
// continent, ITU zone, CQ zone, latitude (6), longitude (7), primary prefix
// (5), each followed by ":".
struct CountryTable {
  std::vector<std::string> entries;
  int count = 0;  // countries counted, faulty ones included, at most the limit

  // The entry of a country number, empty outside 1..count.
  const std::string& entry(int country) const;
};

// A whole call is written in a prefix list after an empty piece ("==KL7A",
// the form the checker's country-file builder writes): it matches that call
// only, never as the prefix of a longer one.
struct PrefixEntry {
  int country = 0;
  std::string text;
  bool wholeCall = false;
  bool operator==(const PrefixEntry&) const = default;
};

// Sorted once at load by the first 12 characters of the prefix text, file
// order kept among equal texts, and never re-sorted: the lookup relies on it.
struct PrefixTable {
  std::vector<PrefixEntry> entries;
  int prefixCount() const { return static_cast<int>(entries.size()); }
};

// The fields of a packed entry, each trimmed.
struct CountryEntryFields {
  std::string name;
  std::string continent;
  std::string ituZone;
  std::string cqZone;
  std::string latitude;
  std::string longitude;
  std::string prefix;
};

CountryEntryFields SplitCountryEntry(std::string_view entry);

// The packed entry of the fields as the file gives them (CQ zone before ITU
// zone there; the packed entry has the ITU zone first).
std::string PackCountryEntry(std::string_view name, std::string_view cqZone, std::string_view ituZone,
                             std::string_view continent, std::string_view latitude, std::string_view longitude,
                             std::string_view primaryPrefix);

struct CountryFileLimits {
  int maxCountries = MAX_COUNTRIES;
  int maxPrefixes = MAX_PREFIXES;
};

enum class CountryFileNoticeKind {
  kProgress,     // value: countries counted so far (every 20th)
  kLineError,    // value: the line at which the faulty entry ended; it was dropped
  kPrefixLimit,  // value: the limit; the prefix replaced the last entry
};

struct CountryFileNotice {
  CountryFileNoticeKind kind;
  int value;
  bool operator==(const CountryFileNotice&) const = default;
};

struct CountryFileContents {
  CountryTable countries;
  PrefixTable prefixes;
  std::vector<CountryFileNotice> notices;
};

CountryFileContents ParseCountryFile(std::string_view text, const CountryFileLimits& limits = {});

// Sorts by the first 12 characters of the blank-trimmed prefix text (a stable
// sort, so a prefix listed under two countries finds the first of them), and
// leaves every text trimmed.
void SortPrefixTable(PrefixTable& table);

}  // namespace refdata
