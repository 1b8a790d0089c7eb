// The contest file (name.ALL): fixed 56-byte records, each 54 bytes of text
// and CR LF, numbered from 1. Record 1 is the status record, records 2-12 the
// station records, and QSO n is record 12 + n. Records are code-page bytes:
// the frequency and province codes in columns 40, 51 and 52 run up to byte
// 239, so nothing here treats a record as UTF-8 text.
//
// Every field of every record kind is named once in a FieldSpec table and read
// and written only through get and put.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace contest {

inline constexpr int kRecordTextLength = 54;
inline constexpr int kRecordBytes = 56;  // the text and CR LF
inline constexpr std::string_view kRecordLineEnd = "\r\n";
// Records before QSO 1: the status record and the eleven station records.
inline constexpr int kHeaderRecordCount = 12;
inline constexpr int kStatusRecordNumber = 1;
inline constexpr int kFirstStationRecord = 2;
inline constexpr int kLastStationRecord = 12;
// A station record whose last column is blank carries this mark there, so
// that no line of the file ends in a blank.
inline constexpr char kStationRecordEndMark = '^';

inline constexpr std::string_view kLoggerVersionText = "V14.22";

inline constexpr int ENTRANT_ON = 19;
inline constexpr int ENTRANT_DX = 20;

constexpr int QsoRecordNumber(int qsoNumber) { return kHeaderRecordCount + qsoNumber; }
constexpr long long RecordOffset(int recordNumber) {
  return static_cast<long long>(recordNumber - 1) * kRecordBytes;
}

// A field of a fixed-column record: 1-based first column and width.
struct FieldSpec {
  std::string_view name;
  int col;
  int width;
};

// The field's bytes as they stand, cut where the record ends. A view into
// `record`: keep the record alive while the view is used.
std::string_view get(std::string_view record, const FieldSpec& field);
// Puts `text` left-aligned and blank-padded into the field. What does not fit
// the field or the record is cut; the record's length never changes.
void put(std::string& record, const FieldSpec& field, std::string_view text);

// The number in a field, read as a decimal conversion does: blanks ignored, an
// optional sign, digits up to the first other character; 0 when none.
long long GetNumber(std::string_view record, const FieldSpec& field);
// Puts a number right-aligned and blank-filled into the field.
void PutRightAligned(std::string& record, const FieldSpec& field, long long value);
void PutRightAligned(std::string& record, const FieldSpec& field, std::string_view text);

// `text` without leading and trailing blanks.
std::string Trim(std::string_view text);

// 54 blanks.
std::string BlankRecord();
// `text` padded with blanks or cut to 54 bytes.
std::string RecordText(std::string_view text);

// QSO record columns, in column order.
inline constexpr std::array<FieldSpec, 18> kQsoRecordFields = {{
    {"modeDigit", 1, 1},          // "0" CW, "1" SSB
    {"bandDigit", 2, 1},          // "1".."6" = 10, 15, 20, 40, 80, 160 m
    {"callsign", 3, 12},          // without blanks, left-aligned
    {"qsoDate", 15, 6},           // DDMMYY UTC
    {"qsoTime", 21, 6},           // HHMMSS UTC
    {"rstSent", 27, 3},
    {"rstReceived", 30, 3},
    {"serialReceived", 33, 4},
    {"exchangeReceived", 37, 3},
    {"frequencyHigh", 40, 1},     // byte 40 + kHz above the band edge / 200
    {"countryIndex", 41, 3},      // 3 digits, leading zeros
    {"dupeMark", 44, 1},          // "D"
    {"provinceMultMark", 45, 1},  // "M"
    {"countryMultMark", 46, 1},   // "M"
    {"qsoNumber", 47, 4},         // see FormatQsoNumber
    {"provinceCode", 51, 1},      // byte 40 + province index
    {"frequencyLow", 52, 1},      // byte 40 + kHz above the band edge mod 200
    {"qsoPoints", 53, 2},         // 2 digits, leading zero, at most 99
}};

namespace qso {
inline constexpr const FieldSpec& kModeDigit = kQsoRecordFields[0];
inline constexpr const FieldSpec& kBandDigit = kQsoRecordFields[1];
inline constexpr const FieldSpec& kCallsign = kQsoRecordFields[2];
inline constexpr const FieldSpec& kQsoDate = kQsoRecordFields[3];
inline constexpr const FieldSpec& kQsoTime = kQsoRecordFields[4];
inline constexpr const FieldSpec& kRstSent = kQsoRecordFields[5];
inline constexpr const FieldSpec& kRstReceived = kQsoRecordFields[6];
inline constexpr const FieldSpec& kSerialReceived = kQsoRecordFields[7];
inline constexpr const FieldSpec& kExchangeReceived = kQsoRecordFields[8];
inline constexpr const FieldSpec& kFrequencyHigh = kQsoRecordFields[9];
inline constexpr const FieldSpec& kCountryIndex = kQsoRecordFields[10];
inline constexpr const FieldSpec& kDupeMark = kQsoRecordFields[11];
inline constexpr const FieldSpec& kProvinceMultMark = kQsoRecordFields[12];
inline constexpr const FieldSpec& kCountryMultMark = kQsoRecordFields[13];
inline constexpr const FieldSpec& kQsoNumber = kQsoRecordFields[14];
inline constexpr const FieldSpec& kProvinceCode = kQsoRecordFields[15];
inline constexpr const FieldSpec& kFrequencyLow = kQsoRecordFields[16];
inline constexpr const FieldSpec& kQsoPoints = kQsoRecordFields[17];
}  // namespace qso

// The column numbers under their customary names, for code that addresses
// columns rather than fields.
inline constexpr int colModeDigit = qso::kModeDigit.col;
inline constexpr int colBandDigit = qso::kBandDigit.col;
inline constexpr int colCallsign = qso::kCallsign.col;
inline constexpr int colQsoDate = qso::kQsoDate.col;
inline constexpr int colQsoTime = qso::kQsoTime.col;
inline constexpr int colRstSent = qso::kRstSent.col;
inline constexpr int colRstReceived = qso::kRstReceived.col;
inline constexpr int colSerialReceived = qso::kSerialReceived.col;
inline constexpr int colExchangeReceived = qso::kExchangeReceived.col;
inline constexpr int colFrequencyHigh = qso::kFrequencyHigh.col;
inline constexpr int colCountryIndex = qso::kCountryIndex.col;
inline constexpr int colDupeMark = qso::kDupeMark.col;
inline constexpr int colProvinceMultMark = qso::kProvinceMultMark.col;
inline constexpr int colCountryMultMark = qso::kCountryMultMark.col;
inline constexpr int colQsoNumber = qso::kQsoNumber.col;
inline constexpr int colProvinceCode = qso::kProvinceCode.col;
inline constexpr int colFrequencyLow = qso::kFrequencyLow.col;
inline constexpr int colQsoPoints = qso::kQsoPoints.col;
inline constexpr int colRecordEnd = kRecordTextLength + 1;

// Status record (record 1). Numbers right-aligned, blank-filled.
inline constexpr std::array<FieldSpec, 6> kLogStatusFields = {{
    {"contestType", 1, 4},
    {"saveStamp", 5, 10},      // seconds of the year at the last save (utc_time.h)
    {"offAirSeconds", 15, 10},
    {"reservedZero", 25, 10},
    {"savedQsoCount", 35, 6},
    {"versionText", 41, 14},   // right-aligned: the last six bytes of the record
}};

namespace status {
inline constexpr const FieldSpec& kContestType = kLogStatusFields[0];
inline constexpr const FieldSpec& kSaveStamp = kLogStatusFields[1];
inline constexpr const FieldSpec& kOffAirSeconds = kLogStatusFields[2];
inline constexpr const FieldSpec& kReservedZero = kLogStatusFields[3];
inline constexpr const FieldSpec& kSavedQsoCount = kLogStatusFields[4];
inline constexpr const FieldSpec& kVersionText = kLogStatusFields[5];
}  // namespace status

// The leading field of each station record, records 2 to 12 in order. The
// rest of each line belongs to other readers and is kept on every rewrite.
inline constexpr std::array<FieldSpec, 11> kStationRecordFields = {{
    {"ownCall", 1, 12},
    {"operatorName", 1, 30},
    {"addressLine1", 1, 30},
    {"addressLine2", 1, 30},
    {"addressLine3", 1, 30},
    {"addressLine4", 1, 30},
    {"addressLine5", 1, 30},
    {"stationMode", 1, 18},
    {"ownProvince", 1, 18},
    {"extraExchange", 1, 18},
    {"contestCode", 1, 14},
}};

const FieldSpec& StationRecordField(int recordNumber);  // 2..12

struct LogStatus {
  int contestType = 0;
  int32_t saveStamp = 0;
  int32_t offAirSeconds = 0;
  int32_t reservedZero = 0;
  int32_t savedQsoCount = 0;
  std::string versionText{kLoggerVersionText};
};

std::string FormatLogStatusRecord(const LogStatus& status);  // 54 bytes
LogStatus ParseLogStatusRecord(std::string_view record);

// The values of records 2 to 12, trimmed.
struct StationValues {
  std::string ownCall;
  std::string operatorName;
  std::array<std::string, 5> addressLines;
  std::string stationMode;
  std::string ownProvince;
  std::string extraExchange;
  std::string contestCode;
};

// The value slot of a station record (2..12).
std::string& StationValue(StationValues& values, int recordNumber);
const std::string& StationValue(const StationValues& values, int recordNumber);

// Header-record rule on writing: padded to 54 bytes, and a blank last column
// becomes "^".
std::string MarkHeaderRecord(std::string_view text);
// Header-record rule on reading: a "^" in the last column reads as a blank.
std::string UnmarkHeaderRecord(std::string_view line);

// A station record with its leading field replaced by `value` (blanked first,
// then cut to the field) and every other column kept, the "^" rule applied.
std::string RewriteStationRecord(std::string_view record, int recordNumber, std::string_view value);

// The whole of a new contest file: the status record of `contestType` with
// zero counts and this logger's version, and eleven station records of 53
// blanks and "^".
std::string NewContestFileBytes(int contestType);

// Frequency code: the whole kHz above the band's lower edge, f, kept as two
// bytes, 40 + f / 200 in column 40 and 40 + f mod 200 in column 52; both blank
// when no frequency is known, so f = 0 reads as no frequency.
inline constexpr std::array<int, 6> kBandEdgeKhz = {28000, 21000, 14000, 7000, 3500, 1800};
int BandEdgeKhz(int bandIndex);  // 1..6; 0 otherwise

struct FrequencyCode {
  char high = ' ';
  char low = ' ';
};
FrequencyCode EncodeFrequencyCode(int khzAboveEdge);
void PutFrequencyCode(std::string& record, int khzAboveEdge);
// The kHz above the band edge, or 0 when the record carries no frequency.
int GetFrequencyOffset(std::string_view record);

// Province code: the byte 40 + the province index (1..99); blank for none.
char ProvinceCodeChar(int provinceIndex);
int ProvinceIndexOfCode(char code);  // 0 for a blank or a byte below 41

// QSO numbers in columns 47-50: four digits with leading zeros, and from 10000
// on a letter for the tens of thousands and three digits ("A123" = 10123).
// Every writer and reader of the column goes through these two.
std::string FormatQsoNumber(int qsoNumber);
int ParseQsoNumber(std::string_view text);

// Record I/O on the file at `path`. Records are read and written whole by
// number at their offset; a write is flushed to disk before it returns.
// A failed write leaves the file as it was: a record is on disk whole or not
// at all.
[[nodiscard]] std::optional<std::string> GetContestRecord(const std::string& path, int recordNumber);
platform::FileResult PutContestRecord(const std::string& path, int recordNumber, std::string_view recordText,
                                      platform::FileBackend& backend = platform::SystemFileBackend());
platform::FileResult AppendContestRecord(const std::string& path, std::string_view recordText,
                                         platform::FileBackend& backend = platform::SystemFileBackend());

}  // namespace contest
