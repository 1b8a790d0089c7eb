// The console: two pages of 8-bit code-page cells with a cursor and a current
// text attribute, and a stream of key-down events. What the screen looks like
// on a real terminal and where the keys come from is a ConsoleBackend's job;
// everything else (writing, filling, scrolling, page copies) is done here once
// so that the terminal and the test backend behave the same.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Clock;

// Control-key state bits of a key event, in the order a PC console reports them.
enum ControlKeyBit : uint32_t {
  kRightAlt = 0x0001,
  kLeftAlt = 0x0002,
  kRightCtrl = 0x0004,
  kLeftCtrl = 0x0008,
  kShift = 0x0010,
  kNumLock = 0x0020,
  kScrollLock = 0x0040,
  kCapsLock = 0x0080,
  kEnhanced = 0x0100,
};

// One key-down event. `charCode` is the code-page byte the key types, or 0 for
// an extended key, whose DOS extended code is then in `extendedCode`
// (59 = F1, 72 = Up, ...). The scan code is the PC keyboard's (US layout).
struct KeyEvent {
  uint16_t scanCode = 0;
  uint8_t charCode = 0;
  uint8_t extendedCode = 0;
  uint32_t controlKeyState = 0;

  bool operator==(const KeyEvent&) const = default;
};

// A cell holds one code-page byte and a PC attribute: foreground in bits 0-3,
// background in bits 4-7, colour numbers 0-15 in the PC order
// (1 blue, 2 green, 4 red, 8 bright).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

inline uint8_t MakeAttribute(int fg, int bg) {
  return static_cast<uint8_t>((fg & 15) | ((bg & 15) << 4));
}

struct Page {
  int rows = 0;
  int cols = 0;
  std::vector<Cell> cells;
  const Cell& at(int row, int col) const { return cells[static_cast<size_t>(row * cols + col)]; }
  Cell& at(int row, int col) { return cells[static_cast<size_t>(row * cols + col)]; }
};

struct CursorState {
  int row = 0;  // 0-based
  int col = 0;
  bool visible = true;
  int sizePercent = 25;
};

// What a world (the terminal, or a test) supplies to the console.
class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // Shows `page` (the visible one) and the cursor; called whenever the program
  // is about to wait, so what it drew is seen.
  virtual void present(const Page& page, const CursorState& cursor) = 0;
  // The next key-down event without taking it, or nothing when none is waiting.
  virtual std::optional<KeyEvent> peekKey() = 0;
  virtual std::optional<KeyEvent> readKey() = 0;
  // Waits up to `ms` for input to arrive and returns true, or returns false
  // at once when the backend cannot wait, and the caller sleeps instead.
  virtual bool waitForInput(int64_t /*ms*/) { return false; }
  virtual void flushInput() = 0;
  // State of the Ctrl key as the program last saw it, and of Caps Lock. What
  // the program acts on is a change of ctrlDown between keys: each press or
  // release of Ctrl on its own changes it once (a backend that learns only of
  // whole taps flips it once per tap).
  virtual bool ctrlDown() = 0;
  virtual bool capsLockOn() = 0;
  // The console geometry changed (border setting); the backend may check that
  // the terminal is large enough.
  virtual void resized(int rows, int cols) = 0;
  virtual void bell() = 0;
  // Code pages the backend can show.
  virtual bool supportsCodePage(int codePage) const = 0;
  virtual void codePageChanged(int codePage) = 0;
};

class Console {
 public:
  explicit Console(ConsoleBackend& backend, int rows = 25, int cols = 80);

  ConsoleBackend& backend() { return backend_; }

  // Geometry: both pages are resized and blanked.
  void setSize(int rows, int cols);
  int rows() const { return rows_; }
  int cols() const { return cols_; }

  // Pages are numbered 1 (shown at start) and 2 (the drawing page).
  void setActivePage(int page);
  void setVisiblePage(int page);
  int activePage() const { return active_; }
  int visiblePage() const { return visible_; }
  void copyPage(int from, int to);
  const Page& page(int number) const { return pages_[number - 1]; }

  // Cursor, 0-based console positions. Writing past the last column wraps to
  // the next row; writing past the last row stops (nothing scrolls).
  void setCursor(int row, int col);
  int cursorRow() const { return cursor_.row; }
  int cursorCol() const { return cursor_.col; }
  void setCursorVisible(bool visible, int sizePercent = 25);
  bool cursorVisible() const { return cursor_.visible; }

  void setAttribute(uint8_t attr) { attr_ = attr; }
  uint8_t attribute() const { return attr_; }

  // Writes bytes at the cursor on the active page in the current attribute.
  void write(std::string_view bytes);
  // Fills `count` cells from (row, col) on the active page, not moving the cursor.
  void fill(int row, int col, int count, uint8_t ch, uint8_t attr);
  void clear(uint8_t attr);
  // Scrolls the rectangle up by `lines` (negative: down), blanking what opens.
  void scroll(int top, int left, int bottom, int right, int lines, uint8_t fillAttr);
  // Copies a rectangle of the active page to another place on it.
  void copyRect(int top, int left, int bottom, int right, int toTop, int toLeft);
  Cell cell(int row, int col) const;  // of the active page

  // Sends the visible page to the backend.
  void present();
  // The same, but only when a page, the cursor or the pages shown changed
  // since the last present: waiting loops call it on every turn.
  void presentIfChanged() {
    if (changes_ != presentedChanges_) present();
  }

  // Input.
  std::optional<KeyEvent> peekKey() { return backend_.peekKey(); }
  std::optional<KeyEvent> readKey() { return backend_.readKey(); }
  // Returns when a key is waiting or `ms` have passed: the process sleeps in
  // between instead of polling.
  void waitForKey(Clock& clock, int64_t ms);
  void flushInput() { backend_.flushInput(); }
  bool ctrlDown() { return backend_.ctrlDown(); }
  bool capsLockOn() { return backend_.capsLockOn(); }

  // Output and input code page; false when the backend has no table for it,
  // and the code page stays as it was.
  bool setCodePage(int codePage);
  int codePage() const { return codePage_; }

 private:
  Page& activeRef() { return pages_[active_ - 1]; }

  ConsoleBackend& backend_;
  int rows_ = 0;
  int cols_ = 0;
  Page pages_[2];
  int active_ = 1;
  int visible_ = 1;
  CursorState cursor_;
  uint8_t attr_ = 0x07;
  int codePage_ = 437;
  uint64_t changes_ = 0;
  uint64_t presentedChanges_ = ~uint64_t{0};
};

}  // namespace platform
