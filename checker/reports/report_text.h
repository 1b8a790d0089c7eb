// What every report of the checker is built from: its text composed in
// memory with CR LF line ends, and lines whose fields sit at fixed 1-based
// columns, as a printer page wants them.
#pragma once

#include <string>
#include <string_view>

namespace checker {

inline constexpr std::string_view kReportLineEnd = "\r\n";

// A report's whole text, one line at a time.
class ReportText {
 public:
  void line(std::string_view text = {}) {
    text_ += text;
    text_ += kReportLineEnd;
  }
  void emptyLines(int count) {
    for (int i = 0; i < count; ++i) text_ += kReportLineEnd;
  }
  // Text without a line end, for lines built piece by piece.
  void append(std::string_view text) { text_ += text; }
  void endLine() { text_ += kReportLineEnd; }
  void reserve(size_t bytes) { text_.reserve(bytes); }
  const std::string& text() const { return text_; }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// A line of blanks that texts are put into by 1-based column; it grows when a
// text runs past its end.
class ColumnLine {
 public:
  explicit ColumnLine(size_t width) : text_(width, ' ') {}
  ColumnLine& at(int col, std::string_view text);
  // `text` so that its last character stands in `lastCol`.
  ColumnLine& endingAt(int lastCol, std::string_view text);
  ColumnLine& numberEndingAt(int lastCol, long long n) { return endingAt(lastCol, std::to_string(n)); }
  std::string& raw() { return text_; }
  // The line without trailing blanks.
  std::string trimmed() const;
  const std::string& padded() const { return text_; }

 private:
  std::string text_;
};

// `text` padded with blanks to `width`; a longer text is kept whole.
std::string PadRight(std::string text, size_t width);
// `text` with blanks put before it up to `width`; a longer text is kept whole.
std::string PadLeft(std::string text, size_t width);

}  // namespace checker
