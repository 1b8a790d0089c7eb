#include "platform/terminal/console.h"

#include "platform/clock.h"

#include <algorithm>

namespace platform {

Console::Console(ConsoleBackend& backend, int rows, int cols) : backend_(backend) { setSize(rows, cols); }

void Console::setSize(int rows, int cols) {
  ++changes_;
  rows_ = std::max(1, rows);
  cols_ = std::max(1, cols);
  for (auto& p : pages_) {
    p.rows = rows_;
    p.cols = cols_;
    p.cells.assign(static_cast<size_t>(rows_ * cols_), Cell{' ', attr_});
  }
  cursor_.row = std::min(cursor_.row, rows_ - 1);
  cursor_.col = std::min(cursor_.col, cols_ - 1);
  backend_.resized(rows_, cols_);
}

void Console::setActivePage(int page) {
  ++changes_;
  if (page == 1 || page == 2) active_ = page;
}

void Console::setVisiblePage(int page) {
  ++changes_;
  if (page == 1 || page == 2) visible_ = page;
}

void Console::copyPage(int from, int to) {
  ++changes_;
  if (from < 1 || from > 2 || to < 1 || to > 2 || from == to) return;
  pages_[to - 1].cells = pages_[from - 1].cells;
}

void Console::setCursor(int row, int col) {
  row = std::clamp(row, 0, rows_ - 1);
  col = std::clamp(col, 0, cols_ - 1);
  if (row == cursor_.row && col == cursor_.col) return;
  cursor_.row = row;
  cursor_.col = col;
  ++changes_;
}

void Console::setCursorVisible(bool visible, int sizePercent) {
  if (visible == cursor_.visible && sizePercent == cursor_.sizePercent) return;
  cursor_.visible = visible;
  cursor_.sizePercent = sizePercent;
  ++changes_;
}

void Console::write(std::string_view bytes) {
  ++changes_;
  Page& p = activeRef();
  for (char c : bytes) {
    if (cursor_.row >= rows_) break;
    p.at(cursor_.row, cursor_.col) = Cell{static_cast<uint8_t>(c), attr_};
    if (++cursor_.col >= cols_) {
      if (cursor_.row + 1 >= rows_) {
        cursor_.col = cols_ - 1;
        break;
      }
      cursor_.col = 0;
      ++cursor_.row;
    }
  }
}

void Console::fill(int row, int col, int count, uint8_t ch, uint8_t attr) {
  ++changes_;
  if (row < 0 || row >= rows_ || col < 0) return;
  Page& p = activeRef();
  long index = static_cast<long>(row) * cols_ + col;
  long end = std::min<long>(index + count, static_cast<long>(rows_) * cols_);
  for (; index < end; ++index) p.cells[static_cast<size_t>(index)] = Cell{ch, attr};
}

void Console::clear(uint8_t attr) {
  ++changes_;
  Page& p = activeRef();
  std::fill(p.cells.begin(), p.cells.end(), Cell{' ', attr});
  cursor_.row = 0;
  cursor_.col = 0;
}

void Console::scroll(int top, int left, int bottom, int right, int lines, uint8_t fillAttr) {
  ++changes_;
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, rows_ - 1);
  right = std::min(right, cols_ - 1);
  if (top > bottom || left > right || lines == 0) return;
  Page& p = activeRef();
  int height = bottom - top + 1;
  auto rowFrom = [&](int r) { return lines > 0 ? r + lines : r + lines; };
  if (lines > 0) {
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c)
        p.at(r, c) = (lines < height && rowFrom(r) <= bottom) ? p.at(rowFrom(r), c) : Cell{' ', fillAttr};
  } else {
    for (int r = bottom; r >= top; --r)
      for (int c = left; c <= right; ++c)
        p.at(r, c) = (-lines < height && rowFrom(r) >= top) ? p.at(rowFrom(r), c) : Cell{' ', fillAttr};
  }
}

void Console::copyRect(int top, int left, int bottom, int right, int toTop, int toLeft) {
  ++changes_;
  if (top > bottom || left > right) return;
  Page& p = activeRef();
  std::vector<Cell> saved;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      saved.push_back((r >= 0 && r < rows_ && c >= 0 && c < cols_) ? p.at(r, c) : Cell{});
  size_t i = 0;
  for (int r = 0; r <= bottom - top; ++r)
    for (int c = 0; c <= right - left; ++c, ++i) {
      int tr = toTop + r, tc = toLeft + c;
      if (tr >= 0 && tr < rows_ && tc >= 0 && tc < cols_) p.at(tr, tc) = saved[i];
    }
}

Cell Console::cell(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return Cell{};
  return pages_[active_ - 1].at(row, col);
}

void Console::present() {
  presentedChanges_ = changes_;
  backend_.present(pages_[visible_ - 1], cursor_);
}

bool Console::setCodePage(int codePage) {
  if (!backend_.supportsCodePage(codePage)) return false;
  codePage_ = codePage;
  ++changes_;
  backend_.codePageChanged(codePage);
  return true;
}

void Console::waitForKey(Clock& clock, int64_t ms) {
  if (ms <= 0) return;
  if (!backend_.waitForInput(ms)) clock.sleepMs(ms);
}

}  // namespace platform
