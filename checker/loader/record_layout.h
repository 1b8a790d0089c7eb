// The two QSO record layouts the checker reads: the 54-character records of
// this logger and the 64-character records of the family's other editions.
// Every reader takes a field through the column table of the loaded layout,
// never through a literal column.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "contest/contest_file.h"

namespace checker {

inline constexpr int kHeaderRecords = contest::kHeaderRecordCount;  // records before the first QSO
inline constexpr int kShortRecordLength = contest::kRecordTextLength;
inline constexpr int kLongRecordLength = 64;
inline constexpr int kMaxQsos = 20000;

enum class QsoField : int {
  ModeDigit,
  BandDigit,
  Call,
  Date,
  Time,
  RstSent,
  RstReceived,
  SerialReceived,
  ExchangeReceived,
  FrequencyHigh,
  CountryIndex,
  DupeMark,
  AreaMark,
  CountryMark,
  QsoNumber,
  ProvinceCode,  // 54: province code; 64: the internal number
  FrequencyLow,
  Points,
};

inline constexpr int kQsoFieldCount = static_cast<int>(QsoField::Points) + 1;

using FieldSpec = contest::FieldSpec;
using FieldTable = std::array<FieldSpec, kQsoFieldCount>;

// This logger's records: the logger's own field table, in QsoField order.
inline constexpr FieldTable kShortRecordFields = contest::kQsoRecordFields;
static_assert(kShortRecordFields[static_cast<int>(QsoField::ModeDigit)].col == contest::colModeDigit);
static_assert(kShortRecordFields[static_cast<int>(QsoField::FrequencyHigh)].col == contest::colFrequencyHigh);
static_assert(kShortRecordFields[static_cast<int>(QsoField::CountryMark)].col == contest::colCountryMultMark);
static_assert(kShortRecordFields[static_cast<int>(QsoField::QsoNumber)].col == contest::colQsoNumber);
static_assert(kShortRecordFields[static_cast<int>(QsoField::Points)].col == contest::colQsoPoints);

// The 64-character records of the family's other editions, in QsoField order.
inline constexpr FieldTable kLongRecordFields = {{
    {"mode", 1, 1},
    {"band", 2, 1},
    {"call", 3, 12},
    {"date", 15, 6},
    {"time", 21, 6},
    {"rst sent", 27, 3},
    {"rst received", 30, 3},
    {"serial received", 33, 4},
    {"exchange received", 37, 10},
    {"frequency high", 51, 1},
    {"country index", 55, 3},
    {"dupe mark", 58, 1},
    {"area mark", 59, 1},
    {"country mark", 60, 1},
    {"qso number", 47, 4},
    {"internal number", 61, 3},
    {"frequency low", 52, 1},
    {"points", 53, 2},
}};

// The layout of the loaded file: its record length and its column table,
// adjusted by contest type (the frequency high character of types 19 and 20,
// the Sprint serial column) when the file is loaded.
struct RecordLayout {
  int recordLength = kLongRecordLength;
  FieldTable fields = kLongRecordFields;

  const FieldSpec& spec(QsoField field) const { return fields[static_cast<int>(field)]; }
  int col(QsoField field) const { return spec(field).col; }
  int width(QsoField field) const { return spec(field).width; }
};

// The text of a field; the part beyond the end of a short record is missing.
std::string GetField(const RecordLayout& layout, std::string_view record, QsoField field);
// Columns `col` .. `col` + `width` - 1 of a record, clipped at its end.
std::string GetColumns(std::string_view record, int col, int width);
// Writes `text` into a field, blank-padded or cut to its width and clipped at
// the record end; the record keeps its length.
void PutField(const RecordLayout& layout, std::string& record, QsoField field, std::string_view text);

// The QSO number of a record, in the logger's encoding ("A123" is 10123).
int QsoNumberOf(const RecordLayout& layout, std::string_view record);

// The layout a first line selects: exactly 54 characters the short one, any
// other length the long one.
RecordLayout LayoutForFirstLine(std::string_view firstLine);

}  // namespace checker
