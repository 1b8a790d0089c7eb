#include "checker/editor/record_editor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "checker/checker_locks.h"
#include "checker/checker_menu.h"
#include "checker/checker_screen.h"
#include "checker/loader/contest_reader.h"
#include "checker/station_data.h"
#include "console/basic_text.h"
#include "console/console_services.h"
#include "platform/files.h"

namespace checker {

namespace {

constexpr int kWindowTop = 1;
constexpr int kWindowLeft = 5;
constexpr int kWindowRows = 14;
constexpr int kFirstRecordRow = 2;  // screen row of the first visible record, less one
constexpr int kRecordColumn = 8;
constexpr int kHelpRow = 15;
constexpr int kHelpColumn = 3;
constexpr int kHelpWidth = 50;

constexpr char kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79, kPageUp = 73, kPageDown = 81;

struct HelpSpan {
  int first;
  int last;
  std::string_view text;
};

constexpr std::string_view kKeepPrevious = "\x01";
constexpr std::string_view kCountryMarkHelp = "M if Country Multiplier";

constexpr std::array<HelpSpan, 11> kCommonHelp = {{
    {1, 1, "Mode:  0=CW, 1=SSB"},
    {2, 2, "Band:  1=10m, 2=15m, 3=20m, 4=40m, 5=80m, 6=160m"},
    {3, 13, "Callsign:"},
    {14, 14, kKeepPrevious},
    {15, 20, "Date:  DDMMYY - Day Month Year"},
    {21, 26, "Time:  HHMMSS - Hours Minutes Seconds"},
    {27, 29, "RST Sent:"},
    {30, 32, "RST Received:"},
    {33, 36, "Serial Received:"},
    {53, 54, "QSO Points:"},
    {0, 0, ""},
}};

constexpr std::array<HelpSpan, 8> kShortHelp = {{
    {37, 40, "Received:"},
    {41, 43, ""},
    {44, 44, "D if Dupe"},
    {45, 45, "M if Area Multiplier"},
    {46, 46, kCountryMarkHelp},
    {47, 50, "Serial Sent:"},
    {51, 52, ""},
    {0, 0, ""},
}};

constexpr std::array<HelpSpan, 9> kLongHelp = {{
    {37, 46, "Other Data Received:"},
    {47, 50, "QSO Number or Serial Sent: - Do not Edit:"},
    {51, 52, "Frequency data - Do not Edit:"},
    {55, 57, "Internal - Do not Edit:"},
    {58, 58, "D if Dupe"},
    {59, 59, "M if Area Multiplier"},
    {60, 60, kCountryMarkHelp},
    {61, 63, "Internal - Do not Edit:"},
    {64, 64, "Do not Edit:"},
}};

template <size_t N>
std::optional<std::string_view> FindHelp(const std::array<HelpSpan, N>& table, int column) {
  for (const HelpSpan& h : table) {
    if (h.first > 0 && column >= h.first && column <= h.last) return h.text;
  }
  return std::nullopt;
}

// The rule of a column: the characters it takes, beyond the blank, "/",
// digits and letters every column is limited to.
struct ColumnRule {
  int first;
  int last;
  std::string_view allowed;
};

constexpr std::string_view kDigits = "0123456789";
constexpr std::array<ColumnRule, 20> kColumnRules = {{
    {1, 1, "0123"},   {15, 15, "0123"}, {17, 17, "0123"}, {2, 2, "123456"},  {16, 16, kDigits},
    {18, 20, kDigits}, {22, 22, kDigits}, {24, 24, kDigits}, {26, 26, kDigits}, {28, 28, kDigits},
    {31, 31, kDigits}, {47, 50, kDigits}, {53, 54, kDigits}, {21, 21, "012"},  {23, 23, "012345"},
    {25, 25, "012345"}, {27, 27, "12345"}, {30, 30, "12345"}, {29, 29, " 123456789A"}, {32, 32, " 123456789A"},
}};

bool IsEditable(char c) { return c == ' ' || c == '/' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// What the editor keeps while it runs.
struct Editor {
  Editor(CheckerState& s, std::string p, int length, int qsos)
      : state(s), path(std::move(p)), recordLength(length), count(qsos) {}
  CheckerState& state;
  std::string path;
  int recordLength;
  int count;
  int top = 1;
  int row = 1;
  int col = 1;
  std::vector<bool> changed;
  bool fileChanged = false;
  std::string help;
  bool writeFailed = false;

  int current() const { return top + row - 1; }
  std::string& record(int index) { return state.log.qsoTable[static_cast<size_t>(index - 1)]; }
  int visibleRows() const { return std::min(kEditorRows, count - top + 1); }
};

void DrawRecordRow(Editor& e, int row) {
  console::Toolkit& tk = e.state.tk;
  const int wc = tk.window.windowColour;
  int index = e.top + row - 1;
  tk.locate(kFirstRecordRow + row, kRecordColumn);
  if (index > e.count) {
    tk.color(7, wc);
    tk.print(std::string(static_cast<size_t>(e.recordLength), ' '));
    return;
  }
  const std::string& r = e.record(index);
  for (int c = 1; c <= e.recordLength; ++c) {
    bool bright = (c >= 3 && c <= 14) || (c >= 21 && c <= 24) || (c >= 47 && c <= 50) || c >= 53;
    tk.color(bright ? 15 : 7, wc);
    tk.print(std::string(1, static_cast<size_t>(c) <= r.size() ? r[static_cast<size_t>(c - 1)] : ' '));
  }
}

void DrawRecords(Editor& e) {
  for (int row = 1; row <= kEditorRows; ++row) DrawRecordRow(e, row);
}

void WriteBack(Editor& e) {
  int index = e.current();
  if (!e.changed[static_cast<size_t>(index)]) return;
  const std::vector<int>& lines = e.state.log.qsoSourceLines;
  int qsoLine = static_cast<size_t>(index) <= lines.size() ? lines[static_cast<size_t>(index - 1)] - kHeaderRecords
                                                           : index;
  long long offset = static_cast<long long>(kHeaderRecords + qsoLine - 1) * (e.recordLength + 2);
  std::string bytes = e.record(index).substr(0, static_cast<size_t>(e.recordLength)) + "\r\n";
  if (platform::WriteAtDurable(e.path, offset, bytes) != platform::FileResult::kOk) e.writeFailed = true;
  e.changed[static_cast<size_t>(index)] = false;
}

void Scroll(Editor& e, int by) {
  WriteBack(e);
  e.top = std::max(1, std::min(e.top + by, e.count - (kEditorRows - 1)));
  e.row = std::min(e.row, e.visibleRows());
  DrawRecords(e);
}

void RefreshHelp(Editor& e) {
  std::string text = EditorHelp(e.col, e.recordLength, e.state.log.header.contestType, e.help);
  if (text == e.help) return;
  e.help = text;
  console::Toolkit& tk = e.state.tk;
  tk.color(15, tk.window.windowColour);
  tk.printAt(kHelpRow, kHelpColumn, std::string(kHelpWidth, ' '));
  tk.printAt(kHelpRow, kHelpColumn, text);
}

void Type(Editor& e, char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (!EditorAccepts(e.state.log.layout, e.col, c)) return;
  std::string& r = e.record(e.current());
  if (static_cast<size_t>(e.col) > r.size()) return;
  r[static_cast<size_t>(e.col - 1)] = c;
  e.changed[static_cast<size_t>(e.current())] = true;
  e.fileChanged = true;
  console::Toolkit& tk = e.state.tk;
  tk.color(15, tk.window.windowColour);
  tk.printAt(kFirstRecordRow + e.row, kRecordColumn + e.col - 1, std::string(1, c));
  e.col = std::min(e.col + 1, e.recordLength);
}

void DrawFixedTexts(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  const int wc = tk.window.windowColour;
  ClearScreen(state, 7, wc);
  tk.printAt(17, 13, "You can't DELETE characters - use Space Bar to clear them");
  tk.color(15, wc);
  tk.printAt(19, 1, "Warning!  This option is only for edits that are impossible in the main program.");
  tk.color(7, wc);
  tk.printAt(20, 2, "If you edit callsigns, you may have errors with dupes, multipliers and points.");
  tk.printAt(21, 2, "When you edit anything that might change your score, exit and reload this file");
  tk.printAt(22, 2, "before generating any prints.   NOTE: QSOs marked as dupes have non-zero");
  tk.printAt(23, 2, "values for QSO Points, but logs generated by QMCHECK will show zero points.");
  tk.color(15, wc);
  tk.printAt(25, 20, "Esc");
  tk.color(7, wc);
  tk.print(" to return to QMCHECK Menu");
}

}  // namespace

std::string EditorHelp(int column, int recordLength, int contestType, const std::string& previous) {
  std::optional<std::string_view> text = FindHelp(kCommonHelp, column);
  if (!text) text = recordLength == kShortRecordLength ? FindHelp(kShortHelp, column) : FindHelp(kLongHelp, column);
  if (!text) return {};
  if (*text == kKeepPrevious) return previous;
  if (*text == kCountryMarkHelp && contestType == kTypeCqWpx) return "M if Prefix Multiplier";
  return std::string(*text);
}

bool EditorAccepts(const RecordLayout& layout, int column, char c) {
  if (!IsEditable(c)) return false;
  if (column == layout.col(QsoField::DupeMark)) return c == ' ' || c == 'D';
  if (column == layout.col(QsoField::AreaMark) || column == layout.col(QsoField::CountryMark)) {
    return c == ' ' || c == 'M';
  }
  for (const ColumnRule& rule : kColumnRules) {
    if (column >= rule.first && column <= rule.last) return rule.allowed.find(c) != std::string_view::npos;
  }
  return true;
}

bool HasFixedLengthRecords(std::string_view bytes, int recordLength) {
  const size_t stride = static_cast<size_t>(recordLength) + 2;
  if (bytes.size() % stride != 0) return false;
  for (size_t at = 0; at < bytes.size(); at += stride) {
    std::string_view record = bytes.substr(at, stride);
    if (record.substr(static_cast<size_t>(recordLength)) != "\r\n") return false;
    if (record.substr(0, static_cast<size_t>(recordLength)).find_first_of("\r\n") != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool EditAllFile(CheckerState& state) {
  if (state.log.qsoCount == 0) {
    ReportNoQsos(state);
    return false;
  }
  console::Toolkit& tk = state.tk;
  const int recordLength = state.log.recordLength;
  const std::string path = ContestFilePath(state);
  // Held from before the file is looked at until its last record is back.
  if (!TakeFilesForWriting(state)) return false;
  std::optional<std::string> bytes = platform::ReadWholeFile(path);
  // Records are rewritten at fixed offsets: a file with a line of another
  // length would be overwritten across its records.
  if (!bytes || !HasFixedLengthRecords(*bytes, recordLength)) {
    ReturnFilesToReading(state);
    Beep(state);
    ClearMessageLine(state);
    tk.print(state.files.all + " has lines not of" + console::JoinedNumber(recordLength) + " characters");
    tk.pause(5000);
    ClearMessageLine(state);
    return false;
  }

  Editor e(state, path, recordLength, state.log.qsoCount);
  e.changed.assign(static_cast<size_t>(e.count) + 1, false);
  DrawFixedTexts(state);
  e.help = "Mode:  0=CW, 1=SSB";
  tk.color(15, tk.window.windowColour);
  tk.printAt(kHelpRow, kHelpColumn, e.help);
  console::WindowDescriptor saved = tk.window;
  tk.window.boxTop = kWindowTop;
  tk.window.boxLeft = kWindowLeft;
  tk.window.boxRows = kWindowRows;
  tk.window.boxCols = recordLength == kShortRecordLength ? 60 : 70;
  tk.window.boxTitle = "  Edit - After the Contest ";
  DrawWindowFrame(state);
  tk.window = saved;
  DrawRecords(e);
  tk.con.setCursorVisible(true, 100);
  for (;;) {
    tk.locate(kFirstRecordRow + e.row, kRecordColumn - 1 + e.col);
    console::WaitForKey(tk);
    const std::string& key = tk.key.keyText;
    if (key == "\x1b") break;
    if (key.size() == 2 && key[0] == '\0') {
      switch (key[1]) {
        case kPageUp: Scroll(e, -kEditorRows); break;
        case kPageDown: Scroll(e, kEditorRows); break;
        case kRight: e.col = std::min(e.col + 1, recordLength); break;
        case kLeft: e.col = std::max(e.col - 1, 1); break;
        case kHome: e.col = 1; break;
        case kEnd: e.col = recordLength; break;
        case kUp:
          if (e.current() == 1) break;
          if (e.row > 1) {
            WriteBack(e);
            --e.row;
          } else {
            Scroll(e, -1);
          }
          break;
        case kDown:
          if (e.current() == e.count) break;
          if (e.row < kEditorRows) {
            WriteBack(e);
            ++e.row;
          } else {
            Scroll(e, 1);
          }
          break;
        default: break;
      }
    } else if (key.size() == 1) {
      Type(e, key[0]);
    }
    RefreshHelp(e);
  }
  tk.con.setCursorVisible(true);
  ClearScreen(state, 7, tk.window.windowColour);
  DrawCheckerTitle(state);
  DrawMainMenu(state);
  WriteBack(e);
  ReturnFilesToReading(state);
  if (e.writeFailed) {
    Beep(state);
    ClearMessageLine(state);
    tk.print("Cannot write " + state.files.all + " - check the disk");
    tk.pause(5000);
    ClearMessageLine(state);
  }
  return e.fileChanged;
}

}  // namespace checker
