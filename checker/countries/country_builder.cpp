#include "checker/countries/country_builder.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "checker/checker_text.h"
#include "refdata/country_file.h"
#include "refdata/country_lookup.h"

namespace checker {

namespace {

constexpr size_t kHeaderWidth = 45;
constexpr size_t kNameWidth = 25;
constexpr size_t kBreakAt = 65;  // 0-based: position 66 of the remaining list
constexpr int kLookupContestType = 19;

std::string RightIn(std::string text, size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string LeftIn(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The country a longest-prefix lookup gives in `prefixMap` (first country of
// a prefix text), 0 for none; `skipWhole` is the text itself left out.
int LongestProperPrefixCountry(const std::unordered_map<std::string, int>& prefixMap, const std::string& text) {
  for (size_t len = text.size() - 1; len >= 1; --len) {
    auto it = prefixMap.find(text.substr(0, len));
    if (it != prefixMap.end()) return it->second;
  }
  return 0;
}

}  // namespace

std::string WithoutOverrides(std::string_view alias) {
  std::string out;
  char closing = 0;
  for (char c : alias) {
    if (closing != 0) {
      if (c == closing) closing = 0;
      continue;
    }
    switch (c) {
      case '(': closing = ')'; break;
      case '[': closing = ']'; break;
      case '<': closing = '>'; break;
      case '{': closing = '}'; break;
      case '~': closing = '~'; break;
      default: out += c;
    }
  }
  return std::string(Trim(out));
}

CtyParse ParseCtyDat(std::string_view text) {
  CtyParse out;
  std::vector<std::string> lines = SplitLines(text);
  size_t i = 0;
  while (i < lines.size()) {
    std::string header = lines[i++];
    if (Trim(header).empty()) continue;
    std::string entry = header;
    bool ended = !entry.empty() && TrimRight(entry).ends_with(";");
    while (!ended && i < lines.size()) {
      entry += std::string(Trim(lines[i++]));
      ended = entry.ends_with(";");
    }
    // Eight ":"-ended fields, then the alias list.
    std::vector<std::string> fields;
    size_t at = 0;
    for (int f = 0; f < 8; ++f) {
      size_t colon = entry.find(':', at);
      if (colon == std::string::npos) {
        out.ok = false;
        out.problem = f == 7 ? std::string(TrimLeft(entry.substr(at))) : std::string();
        return out;
      }
      fields.push_back(std::string(TrimLeft(entry.substr(at, colon - at))));
      at = colon + 1;
    }
    if (!ended) {
      out.ok = false;
      out.problem = fields[7];
      return out;
    }
    CtyEntry e;
    e.name = fields[0];
    e.cqZone = fields[1];
    e.ituZone = fields[2];
    e.continent = fields[3];
    e.latitude = fields[4];
    e.longitude = fields[5];
    e.utcOffset = fields[6];
    e.primaryPrefix = fields[7];
    if (e.primaryPrefix.find('*') != std::string::npos) {
      e.cqwwOnly = true;
      e.primaryPrefix.erase(0, 1);
    }
    std::string_view list = TrimLeft(std::string_view(entry).substr(at));
    if (!list.empty() && list.back() == ';') list.remove_suffix(1);
    while (!list.empty()) {
      size_t comma = list.find(',');
      std::string alias = WithoutOverrides(list.substr(0, comma));
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      if (alias.empty()) continue;
      if (alias.front() == '=') {
        alias.erase(0, 1);
        if (!alias.empty()) e.wholeCalls.push_back(alias);
      } else {
        e.prefixes.push_back(alias);
      }
    }
    out.entries.push_back(std::move(e));
  }
  return out;
}

std::string CountryHeaderLine(const CtyEntry& e) {
  std::string line = LeftIn(e.name + ":", kNameWidth) + " " + e.cqZone + ":  " + e.ituZone + ":  " + e.continent +
                     ":" + RightIn(e.latitude + ":", 9) + RightIn(e.longitude + ":", 10) +
                     RightIn(e.utcOffset + ":", 9) + "  " + e.primaryPrefix + ":";
  return LeftIn(line, kHeaderWidth);
}

std::vector<std::string> AliasLines(std::string_view list) {
  std::vector<std::string> lines;
  while (true) {
    size_t eq = list.size() > kBreakAt ? list.find('=', kBreakAt) : std::string_view::npos;
    if (eq == std::string_view::npos) {
      lines.push_back("    " + std::string(list));
      return lines;
    }
    lines.push_back("    " + std::string(list.substr(0, eq + 1)));
    list = list.substr(eq + 1);
  }
}

std::set<std::string> SuperCheckCalls(std::string_view text) {
  std::set<std::string> calls;
  for (const std::string& line : SplitLines(text)) {
    std::string_view call = Trim(line);
    if (!call.empty() && call.front() != '#') calls.insert(std::string(call));
  }
  return calls;
}

BuiltCountryFile BuildCountryFile(const std::vector<CtyEntry>& all, bool cqww,
                                  const std::set<std::string>& preferredCalls, const CountryFileLimitsOf& limits,
                                  std::string_view firstLine) {
  BuiltCountryFile out;
  std::vector<const CtyEntry*> entries;
  for (const CtyEntry& e : all) {
    if (!cqww && e.cqwwOnly) continue;
    if (static_cast<int>(entries.size()) >= limits.maxCountries) {
      ++out.countriesLeftOut;
      continue;
    }
    entries.push_back(&e);
  }
  out.countries = static_cast<int>(entries.size());

  // Every prefix with the first country that lists it (the one a lookup
  // finds), then those a shorter prefix of the same country covers.
  std::unordered_map<std::string, int> prefixMap;
  for (size_t c = 0; c < entries.size(); ++c) {
    for (const std::string& p : entries[c]->prefixes) prefixMap.emplace(p, static_cast<int>(c) + 1);
  }
  std::vector<std::vector<std::string>> kept(entries.size());
  refdata::PrefixTable table;
  for (size_t c = 0; c < entries.size(); ++c) {
    const int country = static_cast<int>(c) + 1;
    for (const std::string& p : entries[c]->prefixes) {
      if (prefixMap.at(p) != country || (p.size() > 1 && LongestProperPrefixCountry(prefixMap, p) == country)) {
        ++out.prefixesDropped;
        continue;
      }
      if (std::find(kept[c].begin(), kept[c].end(), p) != kept[c].end()) continue;
      kept[c].push_back(p);
      table.entries.push_back({country, p});
    }
  }
  refdata::SortPrefixTable(table);
  out.prefixes = table.prefixCount();
  for (const std::vector<std::string>& k : kept) out.emptyLists += k.empty() ? 1 : 0;

  // The whole calls the prefixes would send elsewhere, those of the
  // super-check list first, then in file order, while the table has room.
  // An entity without a prefix of its own (Mount Athos, ITU HQ, Rotuma ...)
  // is found through its whole calls alone: they come before all others.
  struct Needed {
    size_t country;
    const std::string* call;
    int rank;  // 0 the only way to the entity, 1 a call of the super-check list, 2 any other
  };
  std::vector<Needed> needed;
  for (size_t c = 0; c < entries.size(); ++c) {
    for (const std::string& call : entries[c]->wholeCalls) {
      if (refdata::LookupCallCountry(table, call, kLookupContestType).country == static_cast<int>(c) + 1) continue;
      int rank = kept[c].empty() ? 0 : preferredCalls.count(call) > 0 ? 1 : 2;
      needed.push_back({c, &call, rank});
    }
  }
  std::stable_sort(needed.begin(), needed.end(), [](const Needed& a, const Needed& b) { return a.rank < b.rank; });
  out.wholeCallsNeeded = static_cast<int>(needed.size());
  std::vector<std::vector<std::string>> calls(entries.size());
  for (const Needed& n : needed) {
    if (out.prefixEntries() + 2 > limits.maxPrefixEntries) {
      ++out.wholeCallsLeftOut;
      continue;
    }
    calls[n.country].push_back(*n.call);
    ++out.wholeCalls;
  }

  std::string text;
  if (!firstLine.empty()) {
    text += firstLine;
    text += "\r\n";
  }
  for (size_t c = 0; c < entries.size(); ++c) {
    text += CountryHeaderLine(*entries[c]);
    text += "\r\n";
    std::string list;
    for (const std::string& p : kept[c]) list += (list.empty() ? "" : "=") + p;
    for (const std::string& call : calls[c]) list += (list.empty() ? "=" : "==") + call;
    list += ";";
    for (const std::string& line : AliasLines(list)) {
      text += line;
      text += "\r\n";
    }
    text += "\r\n";
  }
  out.text = std::move(text);
  return out;
}

}  // namespace checker
