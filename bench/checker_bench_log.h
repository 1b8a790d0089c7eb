// The contest file the checker benchmarks read: twelve header records of the
// given contest type and station, then `qsos` QSO records in the logger's
// layout with dupes, multipliers, serials, frequencies and QSO numbers past 9999.
#pragma once

#include <string>

#include "checker/loader/record_layout.h"
#include "contest/contest_file.h"
#include "logger/shared_names.h"

namespace bench_support {

struct BenchHeader {
  std::string statusRecord;  // record 1
  std::string callsign;      // record 2
  std::string mode;          // record 9
  std::string province;      // record 10
};

inline std::string BenchLine(std::string text) {
  text.resize(54, ' ');
  return text;
}

inline std::string BenchContestFile(const BenchHeader& header, int qsos) {
  std::string out = BenchLine(header.statusRecord) + "\r\n" + BenchLine(header.callsign) + "\r\n";
  for (int i = 3; i <= 12; ++i) {
    const std::string& text = i == 9 ? header.mode : i == 10 ? header.province : std::string();
    out += BenchLine(text).substr(0, 53) + "^\r\n";
  }
  checker::RecordLayout layout = checker::LayoutForFirstLine(std::string(54, ' '));
  const char* provinces[] = {"ON", "QC", "BC", "AB", "NS", "MB"};
  for (int i = 1; i <= qsos; ++i) {
    std::string r(54, ' ');
    using checker::QsoField;
    checker::PutField(layout, r, QsoField::ModeDigit, i % 3 ? "0" : "1");
    checker::PutField(layout, r, QsoField::BandDigit, std::to_string(1 + i % 6));
    checker::PutField(layout, r, QsoField::Call, "QB" + std::to_string(i % 10) + "X" + std::to_string(i));
    checker::PutField(layout, r, QsoField::Date, "150324");
    checker::PutField(layout, r, QsoField::Time, "120000");
    checker::PutField(layout, r, QsoField::RstSent, "599");
    checker::PutField(layout, r, QsoField::RstReceived, "599");
    checker::PutField(layout, r, QsoField::SerialReceived, std::to_string(1000 + i % 9000));
    checker::PutField(layout, r, QsoField::ExchangeReceived, provinces[i % 6]);
    checker::PutField(layout, r, QsoField::FrequencyHigh, std::string(1, static_cast<char>(40 + (i % 2))));
    checker::PutField(layout, r, QsoField::FrequencyLow, std::string(1, static_cast<char>(40 + i % 100)));
    checker::PutField(layout, r, QsoField::CountryIndex, "001");
    if (i % 17 == 0) checker::PutField(layout, r, QsoField::DupeMark, "D");
    if (i % 50 == 0) checker::PutField(layout, r, QsoField::AreaMark, "M");
    if (i % 400 == 0) checker::PutField(layout, r, QsoField::CountryMark, "M");
    checker::PutField(layout, r, QsoField::QsoNumber, contest::FormatQsoNumber(i));
    checker::PutField(layout, r, QsoField::Points, "03");
    out += r + "\r\n";
  }
  return out;
}

}  // namespace bench_support
