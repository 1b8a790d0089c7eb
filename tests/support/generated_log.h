// QSO records built field by field, and a generated log of any size with
// dupes, multipliers and shared calls, for the load tests and the load
// benchmark.
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "refdata/call_normalise.h"
#include "contest/contest_file.h"
#include "logger/shared_names.h"

namespace testing_support {

struct QsoFields {
  int band = 3;
  std::string call = "DL1ABC";
  int country = 1;
  int province = 0;
  bool dupe = false;
  bool provinceMult = false;
  bool countryMult = false;
  int points = 1;
  char mode = '0';
};

inline std::string MakeQsoRecord(const QsoFields& q, int number) {
  using namespace logger;
  std::string rec = BlankRecord();
  put(rec, qso::kModeDigit, std::string(1, q.mode));
  put(rec, qso::kBandDigit, std::to_string(q.band));
  put(rec, qso::kCallsign, q.call);
  put(rec, qso::kQsoDate, "090324");
  put(rec, qso::kQsoTime, "120000");
  put(rec, qso::kRstSent, "599");
  put(rec, qso::kRstReceived, "599");
  put(rec, qso::kSerialReceived, "0001");
  std::string country = std::to_string(q.country);
  put(rec, qso::kCountryIndex, std::string(3 - std::min<size_t>(3, country.size()), '0') + country);
  if (q.dupe) put(rec, qso::kDupeMark, "D");
  if (q.provinceMult) put(rec, qso::kProvinceMultMark, "M");
  if (q.countryMult) put(rec, qso::kCountryMultMark, "M");
  put(rec, qso::kQsoNumber, FormatQsoNumber(number));
  if (q.province > 0) put(rec, qso::kProvinceCode, std::string(1, ProvinceCodeChar(q.province)));
  std::string points = std::to_string(q.points);
  put(rec, qso::kQsoPoints, (points.size() < 2 ? "0" : "") + points);
  return rec;
}

inline std::string ContestFileOf(const std::vector<std::string>& records, int contestType = contest::ENTRANT_DX) {
  std::string bytes = contest::NewContestFileBytes(contestType);
  for (const std::string& r : records) bytes += r + "\r\n";
  return bytes;
}

// A log as a busy station might write it: calls worked again on other bands
// and as dupes, portable forms, provinces, new multipliers marked the way the
// logger marks them. The same seed gives the same log.
inline std::vector<std::string> GenerateLog(int count, int countryCount, int provinceCount, uint32_t seed = 7) {
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  std::vector<std::string> calls;
  const char* prefixes[] = {"DL", "ZQ", "G", "PA", "OH", "K", "JA", "VK", "EA8", "SV"};
  const char* suffixes[] = {"", "", "", "", "/P", "/M", "/3"};
  for (int i = 0; i < 2500; ++i) {
    std::string call = prefixes[i % 10] + std::to_string(i % 10);
    call += static_cast<char>('A' + (i / 10) % 26);
    call += static_cast<char>('A' + (i / 260) % 26);
    if (i % 3 == 0) call += static_cast<char>('A' + (i / 7) % 26);
    call += suffixes[i % 7];
    calls.push_back(call);
  }
  std::set<std::pair<std::string, int>> worked;
  std::set<std::pair<int, int>> countryWorked, provinceWorked;
  std::vector<std::string> out;
  for (int n = 1; n <= count; ++n) {
    QsoFields q;
    q.call = calls[next() % calls.size()];
    q.band = 1 + static_cast<int>(next() % 6);
    q.country = 1 + static_cast<int>(next() % static_cast<uint32_t>(countryCount));
    q.province = next() % 4 == 0 ? 1 + static_cast<int>(next() % static_cast<uint32_t>(provinceCount)) : 0;
    q.mode = next() % 5 == 0 ? '1' : '0';
    q.points = 1 + static_cast<int>(next() % 10);
    q.dupe = !worked.insert({refdata::NormalisedCall(q.call), q.band}).second;
    if (!q.dupe) {
      q.countryMult = countryWorked.insert({q.country, q.band}).second;
      q.provinceMult = q.province > 0 && provinceWorked.insert({q.province, q.band}).second;
    }
    out.push_back(MakeQsoRecord(q, n));
  }
  return out;
}

}  // namespace testing_support
