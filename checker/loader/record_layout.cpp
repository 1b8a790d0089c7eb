/*
 * Reads and writes fixed-column fields, turning columns counted from 1 into string offsets and
 * clipping at the record's end. LayoutForFirstLine picks the column table, and GetField and
 * PutField look positions up in it. Callers therefore name a field and need not know the record
 * length.
 */
#include "checker/loader/record_layout.h"

#include <algorithm>

namespace checker {

std::string GetColumns(std::string_view record, int col, int width) {
  // The bounds test comes first because substr throws when its start lies beyond the text.
  if (col < 1 || width <= 0 || static_cast<size_t>(col) > record.size()) return {};
  return std::string(record.substr(static_cast<size_t>(col - 1), static_cast<size_t>(width)));
}

std::string GetField(const RecordLayout& layout, std::string_view record, QsoField field) {
  const FieldSpec& f = layout.spec(field);
  return GetColumns(record, f.col, f.width);
}

void PutField(const RecordLayout& layout, std::string& record, QsoField field, std::string_view text) {
  const FieldSpec& f = layout.spec(field);
  if (f.col < 1 || static_cast<size_t>(f.col) > record.size()) return;
  size_t start = static_cast<size_t>(f.col - 1);
  size_t room = std::min(static_cast<size_t>(f.width), record.size() - start);
  for (size_t i = 0; i < room; ++i) record[start + i] = i < text.size() ? text[i] : ' ';
}

int QsoNumberOf(const RecordLayout& layout, std::string_view record) {
  return contest::ParseQsoNumber(GetField(layout, record, QsoField::QsoNumber));
}

RecordLayout LayoutForFirstLine(std::string_view firstLine) {
  RecordLayout layout;
  if (firstLine.size() == static_cast<size_t>(kShortRecordLength)) {
    layout.recordLength = kShortRecordLength;
    layout.fields = kShortRecordFields;
  }
  return layout;
}

}  // namespace checker
