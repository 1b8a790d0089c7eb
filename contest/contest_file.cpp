#include "contest/contest_file.h"

#include <algorithm>


namespace contest {

std::string_view get(std::string_view record, const FieldSpec& field) {
  size_t from = static_cast<size_t>(field.col - 1);
  if (field.col < 1 || from >= record.size()) return {};
  return record.substr(from, static_cast<size_t>(field.width));
}

void put(std::string& record, const FieldSpec& field, std::string_view text) {
  if (field.col < 1) return;
  size_t from = static_cast<size_t>(field.col - 1);
  for (size_t i = 0; i < static_cast<size_t>(field.width) && from + i < record.size(); ++i) {
    record[from + i] = i < text.size() ? text[i] : ' ';
  }
}

long long GetNumber(std::string_view record, const FieldSpec& field) {
  std::string_view text = get(record, field);
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  skipBlanks();
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (;; ++i) {
    skipBlanks();
    if (i >= text.size() || text[i] < '0' || text[i] > '9') break;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

void PutRightAligned(std::string& record, const FieldSpec& field, std::string_view text) {
  size_t width = static_cast<size_t>(field.width);
  if (text.size() >= width) {
    put(record, field, text);
    return;
  }
  put(record, field, std::string(width - text.size(), ' ') + std::string(text));
}

void PutRightAligned(std::string& record, const FieldSpec& field, long long value) {
  PutRightAligned(record, field, std::to_string(value));
}

std::string Trim(std::string_view text) {
  size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  size_t b = text.find_last_not_of(' ');
  return std::string(text.substr(a, b - a + 1));
}

std::string BlankRecord() { return std::string(kRecordTextLength, ' '); }

std::string RecordText(std::string_view text) {
  std::string out(text.substr(0, std::min(text.size(), static_cast<size_t>(kRecordTextLength))));
  out.resize(kRecordTextLength, ' ');
  return out;
}

const FieldSpec& StationRecordField(int recordNumber) {
  int i = std::clamp(recordNumber, kFirstStationRecord, kLastStationRecord) - kFirstStationRecord;
  return kStationRecordFields[static_cast<size_t>(i)];
}

std::string FormatLogStatusRecord(const LogStatus& s) {
  std::string rec = BlankRecord();
  PutRightAligned(rec, status::kContestType, s.contestType);
  PutRightAligned(rec, status::kSaveStamp, s.saveStamp);
  PutRightAligned(rec, status::kOffAirSeconds, s.offAirSeconds);
  PutRightAligned(rec, status::kReservedZero, s.reservedZero);
  PutRightAligned(rec, status::kSavedQsoCount, s.savedQsoCount);
  PutRightAligned(rec, status::kVersionText, std::string_view(s.versionText));
  return rec;
}

LogStatus ParseLogStatusRecord(std::string_view record) {
  LogStatus s;
  s.contestType = static_cast<int>(GetNumber(record, status::kContestType));
  s.saveStamp = static_cast<int32_t>(GetNumber(record, status::kSaveStamp));
  s.offAirSeconds = static_cast<int32_t>(GetNumber(record, status::kOffAirSeconds));
  s.reservedZero = static_cast<int32_t>(GetNumber(record, status::kReservedZero));
  s.savedQsoCount = static_cast<int32_t>(GetNumber(record, status::kSavedQsoCount));
  std::string text = RecordText(record);
  s.versionText = text.substr(text.size() - kLoggerVersionText.size());
  return s;
}

std::string& StationValue(StationValues& v, int recordNumber) {
  switch (recordNumber) {
    case 2: return v.ownCall;
    case 3: return v.operatorName;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: return v.addressLines[static_cast<size_t>(recordNumber - 4)];
    case 9: return v.stationMode;
    case 10: return v.ownProvince;
    case 11: return v.extraExchange;
    default: return v.contestCode;
  }
}

const std::string& StationValue(const StationValues& v, int recordNumber) {
  return StationValue(const_cast<StationValues&>(v), recordNumber);
}

std::string MarkHeaderRecord(std::string_view text) {
  std::string rec = RecordText(text);
  if (rec.back() == ' ') rec.back() = kStationRecordEndMark;
  return rec;
}

std::string UnmarkHeaderRecord(std::string_view line) {
  std::string rec(line);
  if (rec.size() >= static_cast<size_t>(kRecordTextLength) && rec[kRecordTextLength - 1] == kStationRecordEndMark) {
    rec[kRecordTextLength - 1] = ' ';
  }
  return rec;
}

std::string RewriteStationRecord(std::string_view record, int recordNumber, std::string_view value) {
  std::string rec = RecordText(UnmarkHeaderRecord(record));
  put(rec, StationRecordField(recordNumber), value);
  return MarkHeaderRecord(rec);
}

std::string NewContestFileBytes(int contestType) {
  LogStatus s;
  s.contestType = contestType;
  std::string out = FormatLogStatusRecord(s);
  out += kRecordLineEnd;
  for (int r = kFirstStationRecord; r <= kLastStationRecord; ++r) {
    out += MarkHeaderRecord("");
    out += kRecordLineEnd;
  }
  return out;
}

int BandEdgeKhz(int bandIndex) {
  if (bandIndex < 1 || bandIndex > static_cast<int>(kBandEdgeKhz.size())) return 0;
  return kBandEdgeKhz[static_cast<size_t>(bandIndex - 1)];
}

FrequencyCode EncodeFrequencyCode(int f) {
  // Above 43199 kHz the high byte would pass 255: such an offset cannot be kept.
  if (f <= 0 || 40 + f / 200 > 255) return {};
  return {static_cast<char>(40 + f / 200), static_cast<char>(40 + f % 200)};
}

void PutFrequencyCode(std::string& record, int khzAboveEdge) {
  FrequencyCode code = EncodeFrequencyCode(khzAboveEdge);
  put(record, qso::kFrequencyHigh, std::string_view(&code.high, 1));
  put(record, qso::kFrequencyLow, std::string_view(&code.low, 1));
}

int GetFrequencyOffset(std::string_view record) {
  std::string_view hi = get(record, qso::kFrequencyHigh), lo = get(record, qso::kFrequencyLow);
  if (hi.empty() || lo.empty() || hi[0] == ' ' || lo[0] == ' ') return 0;
  int h = static_cast<unsigned char>(hi[0]) - 40, l = static_cast<unsigned char>(lo[0]) - 40;
  if (h < 0 || l < 0) return 0;
  return h * 200 + l;
}

char ProvinceCodeChar(int provinceIndex) {
  if (provinceIndex < 1 || provinceIndex > 215) return ' ';
  return static_cast<char>(40 + provinceIndex);
}

int ProvinceIndexOfCode(char code) {
  int i = static_cast<unsigned char>(code) - 40;
  return i < 1 ? 0 : i;
}

std::string FormatQsoNumber(int n) {
  if (n < 0) n = 0;
  std::string digits;
  if (n >= 10000) {
    digits = std::to_string(n % 1000);
    digits.insert(0, 3 - std::min<size_t>(3, digits.size()), '0');
    return std::string(1, static_cast<char>(55 + n / 1000)) + digits;
  }
  digits = std::to_string(n);
  digits.insert(0, 4 - digits.size(), '0');
  return digits;
}

int ParseQsoNumber(std::string_view text) {
  FieldSpec whole{"text", 1, static_cast<int>(text.size())};
  if (!text.empty() && static_cast<unsigned char>(text[0]) > '9') {
    FieldSpec lastThree{"units", static_cast<int>(text.size()) - 2, 3};
    return (static_cast<unsigned char>(text[0]) - 55) * 1000 + static_cast<int>(GetNumber(text, lastThree));
  }
  return static_cast<int>(GetNumber(text, whole));
}

std::optional<std::string> GetContestRecord(const std::string& path, int recordNumber) {
  if (recordNumber < 1) return std::nullopt;
  auto bytes = platform::ReadAt(path, RecordOffset(recordNumber), kRecordBytes);
  if (!bytes || bytes->size() < static_cast<size_t>(kRecordTextLength)) return std::nullopt;
  bytes->resize(kRecordTextLength);
  return bytes;
}

platform::FileResult PutContestRecord(const std::string& path, int recordNumber, std::string_view recordText,
                                      platform::FileBackend& backend) {
  if (recordNumber < 1) return platform::FileResult::kIoError;
  std::string rec = recordNumber <= kHeaderRecordCount ? MarkHeaderRecord(recordText) : RecordText(recordText);
  rec += kRecordLineEnd;
  return platform::WriteAtDurable(path, RecordOffset(recordNumber), rec, backend);
}

platform::FileResult AppendContestRecord(const std::string& path, std::string_view recordText,
                                         platform::FileBackend& backend) {
  std::string line = RecordText(recordText);
  line += kRecordLineEnd;
  return platform::AppendDurable(path, line, backend);
}

}  // namespace contest
