#include "checker/reports/report_text.h"

#include <algorithm>

namespace checker {

ColumnLine& ColumnLine::at(int col, std::string_view text) {
  if (col < 1 || text.empty()) return *this;
  size_t start = static_cast<size_t>(col - 1);
  if (text_.size() < start + text.size()) text_.resize(start + text.size(), ' ');
  text_.replace(start, text.size(), text);
  return *this;
}

ColumnLine& ColumnLine::endingAt(int lastCol, std::string_view text) {
  int first = lastCol - static_cast<int>(text.size()) + 1;
  if (first < 1) {
    text.remove_prefix(static_cast<size_t>(1 - first));
    first = 1;
  }
  return at(first, text);
}

std::string ColumnLine::trimmed() const {
  size_t end = text_.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text_.substr(0, end + 1);
}

std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string PadLeft(std::string text, size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace checker
