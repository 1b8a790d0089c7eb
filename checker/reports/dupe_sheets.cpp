#include "checker/reports/dupe_sheets.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "checker/checker_screen.h"
#include "checker/checker_text.h"
#include "checker/reports/report_io.h"
#include "checker/reports/report_text.h"
#include "console/basic_text.h"

namespace checker {

namespace {

constexpr int kPerBandColumns = 4;
constexpr int kAllBandColumns = 3;
constexpr int kHeaderAndGap = 4;  // the header line and three empty lines
constexpr std::string_view kMissingCell = "               ";

// The band label of a cell and of the sheet header, by band index.
constexpr std::array<std::string_view, kBands + 1> kCellBandLabels = {"    ", " 10m", " 15m", " 20m",
                                                                      " 40m", " 80m", "160m"};
constexpr std::array<std::string_view, kBands + 1> kHeaderBandLabels = {"", " 10", " 15", " 20", " 40", " 80", "160"};

// The sheet key is the QSO number for contests whose logs number every QSO;
// a naval-society log with "Y" in record 11 keeps the time.
bool KeyIsQsoNumber(const LoadedLog& log) {
  int type = log.header.contestType;
  if (type == kTypeNoMultContest && Trim(log.header.extraExchange) == "Y") return false;
  return type == kTypeAreaContest || type > kTypeCq160;
}

// The sorting entry of a record: call (12), key (4), mark (1) and, on the
// all-band sheet, the band label (4).
std::string SheetEntry(const LoadedLog& log, std::string_view record, bool withBand, bool numberKey) {
  const RecordLayout& l = log.layout;
  std::string entry = PadRight(GetField(l, record, QsoField::Call), 12);
  std::string key = numberKey ? GetField(l, record, QsoField::QsoNumber) : GetField(l, record, QsoField::Time).substr(0, 4);
  entry += PadRight(key, 4);
  std::string mark = GetField(l, record, QsoField::DupeMark);
  entry += mark == "D" ? "*" : PadRight(mark, 1);
  if (withBand) {
    int band = NumericValue(GetField(l, record, QsoField::BandDigit));
    entry += band >= 1 && band <= kBands ? kCellBandLabels[static_cast<size_t>(band)] : kCellBandLabels[0];
  }
  return entry;
}

std::string CellOf(const std::string& entry, bool withBand, bool numberKey) {
  std::string_view e = entry;
  std::string cell(e.substr(12, 4));
  cell += ' ';
  if (withBand) {
    cell += e.substr(17, 4);
    cell += ' ';
  }
  cell += e.substr(16, 1);
  cell += e.substr(0, 12);
  cell += "  ";
  if (numberKey && cell[0] == '0') cell[0] = ' ';
  return cell;
}

std::string PageHeader(const LoadedLog& log, int band, int page) {
  std::string line = log.header.stationCall + "  Sorted Checklist ";
  if (band > 0) line += "for " + std::string(kHeaderBandLabels[static_cast<size_t>(band)]) + " Metres";
  line += "    * = Dupe";
  line += "    Page" + console::StandaloneNumber(page);
  return line;
}

}  // namespace

void AppendDupeSheetRows(const std::vector<std::string>& cells, int columns, std::string& out) {
  const int n = static_cast<int>(cells.size());
  if (n == 0 || columns < 1) return;
  const int rows = n / columns + (n % columns != 0 ? 1 : 0);
  const int k = n - (n / columns) * columns;  // columns holding `rows` cells when the last row is short
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      if (r == rows && k > 0 && c > k) {
        out += kMissingCell;
        continue;
      }
      int index = (k == 0 || c <= k + 1) ? (c - 1) * rows + r : k + r + (c - 1) * (rows - 1);
      out += cells[static_cast<size_t>(index - 1)];
    }
    out += kReportLineEnd;
  }
}

std::string ComposeDupeSheets(const LoadedLog& log, const std::vector<std::string>& records, bool perBand,
                              const DupeSheetPageFn& onPage) {
  const bool numberKey = KeyIsQsoNumber(log);
  const int columns = perBand ? kPerBandColumns : kAllBandColumns;
  const size_t pageCells = static_cast<size_t>(columns * kDupeSheetRows);
  std::string out;
  out.reserve(records.size() * 24 + 4096);
  std::vector<std::string> entries;
  std::vector<std::string> cells;
  for (int band = perBand ? 1 : 0; band <= (perBand ? kBands : 0); ++band) {
    entries.clear();
    for (const std::string& record : records) {
      if (band > 0 && NumericValue(GetField(log.layout, record, QsoField::BandDigit)) != band) continue;
      entries.push_back(SheetEntry(log, record, !perBand, numberKey));
    }
    if (entries.empty()) continue;
    std::sort(entries.begin(), entries.end());
    int page = 0;
    auto writePage = [&] {
      ++page;
      if (onPage) onPage(band, page);
      out += PageHeader(log, band, page);
      out += kReportLineEnd;
      for (int i = 0; i < 3; ++i) out += kReportLineEnd;
      int rows = static_cast<int>((cells.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
      AppendDupeSheetRows(cells, columns, out);
      for (int i = 0; i < kDupeSheetPageLines - kHeaderAndGap - rows; ++i) out += kReportLineEnd;
      cells.clear();
    };
    for (const std::string& entry : entries) {
      if (cells.size() == pageCells) writePage();
      cells.push_back(CellOf(entry, !perBand, numberKey));
    }
    writePage();
  }
  return out;
}

void WriteDupeSheets(CheckerState& state) {
  if (state.log.qsoCount == 0) {
    ReportNoQsos(state);
    return;
  }
  console::Toolkit& tk = state.tk;
  bool perBand = AskYesNo(state, "By individual band Y/N ");
  std::optional<std::vector<std::string>> records = ReadQsoRecords(state);
  if (!records) {
    ReportContestFileUnreadable(state);
    return;
  }
  const std::string fileName = state.files.contestName + ".DUP";
  int announced = -1;
  auto onPage = [&](int band, int page) {
    if (band != announced) {
      announced = band;
      ClearMessageLine(state);
      tk.print("Writing " + fileName);
      if (band > 0) tk.print(" for " + std::string(kHeaderBandLabels[static_cast<size_t>(band)]) + " Metres");
      tk.pause(500);
    }
    tk.color(14, tk.window.windowColour);
    WindowPrintAt(state, 5, 68, "Page" + console::StandaloneNumber(page));
    tk.pause(500);
  };
  std::string text = ComposeDupeSheets(state.log, *records, perBand, onPage);
  if (!WriteReportFile(state, "DUP", text)) return;
  ClearMessageLine(state);
  tk.print("Dupe Sheets Complete");
  tk.pause(1000);
}

}  // namespace checker
