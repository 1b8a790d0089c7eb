// One Cabrillo QSO line per contest record: 95 characters, fields placed by
// column. The common columns are the same for every contest; the sent
// exchange, the worked call, the report received and the received exchange
// follow the first matching rule of their tables, which name contest types
// and contest kinds.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "checker/cabrillo/cabrillo_answers.h"
#include "checker/loader/loaded_log.h"

namespace checker {

inline constexpr int kCabrilloQsoWidth = 95;

// The QSO's frequency in kHz, five characters right-aligned: the band edge
// plus the stored offset (the band edge when the offset is missing or out of
// the band), "    0" for a record without a valid band digit.
std::string FormatCabrilloFrequency(const RecordLayout& layout, std::string_view record);

// A line of 95 characters that fields are placed into by 1-based column. A
// field never runs past column 95. A number that needs more columns than its
// field (a five-digit serial) takes them, and every field placed after it
// beyond its field moves right by as many, so that a blank still separates it
// from the next field.
class CabrilloLine {
 public:
  CabrilloLine() { line_.fill(' '); }

  // Text from a column.
  void put(int col, std::string_view text);
  // Text in a field of `width` columns, blank-filled and cut to the width.
  void putField(int col, int width, std::string_view text);
  // A number in a field of `width` columns that it may outgrow.
  void putNumber(int col, int width, std::string_view text);
  void blank(int col, int width) { putField(col, width, ""); }
  char at(int col) const;

  std::string_view text() const { return {line_.data(), line_.size()}; }

 private:
  int shifted(int col) const;
  // `text` from a 1-based start, blank-filled to `width`, cut at the line end.
  void fill(int start, std::string_view text, size_t width);

  struct Widening {
    int fromCol = 0;  // the first nominal column after the widened field
    int extra = 0;
  };
  static constexpr int kMaxWidenings = 8;
  std::array<char, kCabrilloQsoWidth> line_;
  Widening widenings_[kMaxWidenings];
  int wideningCount_ = 0;
};

// The line of one record. `run` carries what the next line needs; its record
// count has been raised for this record by the caller.
std::string BuildCabrilloQsoLine(const LoadedLog& log, const CabrilloAnswers& answers, CabrilloRunState& run,
                                 std::string_view record);
// The same line appended to `out`.
void AppendCabrilloQsoLine(const LoadedLog& log, const CabrilloAnswers& answers, CabrilloRunState& run,
                           std::string_view record, std::string& out);

}  // namespace checker
