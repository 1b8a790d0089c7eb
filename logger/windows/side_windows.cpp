// The side windows of the upper area: the province window and the
// worked-before window on the right, the multiplier window on the left.
#include <algorithm>
#include <string>

#include "console/basic_text.h"
#include "console/box.h"
#include "contest/contest_file.h"
#include "logger/commands/window_commands.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "logger/windows/side_window_text.h"
#include "logger/windows/window_update.h"
#include "refdata/call_normalise.h"
#include "refdata/callsign_hash.h"
#include "refdata/text_trim.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr int kRightLeft = 46;
constexpr int kRightCols = 35;
constexpr int kYellow = 14;
constexpr int kBrightWhite = 15;
constexpr int kLightRed = 12;
using console::kKeyF1;
using console::kKeyF2;
using console::kKeyF4;
using console::kKeyF5;
constexpr int kKeyBandChanged = 100;
constexpr int kCountryListEnd = 47;  // a DX entrant's country table splits here

void Frame(console::Toolkit& tk, const std::string& title, int left, int cols) {
  const console::WindowDescriptor& w = tk.window;
  console::XXBOX(tk, title, 1, left, 10, cols, w.titleColour, w.boxTitleBackColour, 7, w.windowColour,
                 w.boxBorderColour);
}

std::string BandText(int band) {
  constexpr std::string_view kBands[] = {"10", "15", "20", "40", "80", "160"};
  return band >= 1 && band <= 6 ? std::string(kBands[band - 1]) : std::string();
}

int PollTime(const LoggerState& st) { return std::max(st.tk.settings.pollTimeMs, 50); }

void DrawMultWindow(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const SideWindowState& sw = st.sideWindows;
  const int bg = tk.window.windowColour;
  const bool dx = st.contest.status.contestType == ENTRANT_DX;
  const bool prefixList = dx && sw.multWindowView == 1;
  const bool countryList = dx && !prefixList;
  const std::string band = BandText(sw.multWindowBand);
  const std::string_view continent = kContinentNames[std::clamp(sw.multContinent, 1, 6) - 1];

  const WindowUpdate update(tk);
  std::string title = dx ? (prefixList ? " ZQA Prefix Mults " : " ZQA Country Mults") + std::string(" - ") + band + "m "
                         : " " + std::string(continent) + " - " + band + "m ";
  Frame(tk, title, 1, 44);

  tk.locate(10, 4);
  tk.color(kYellow, bg);
  tk.print(" F4 ");
  tk.color(7, bg);
  tk.print(dx ? "Toggle ON/EU  " : "Continent   ");
  tk.color(kYellow, bg);
  tk.print(" F5 ");
  tk.color(7, bg);
  tk.print("Band ");
  if (!dx) tk.print(std::string(10, ' '));

  const int count = st.countryBandFlags.entries.empty() ? 0 : static_cast<int>(st.countryBandFlags.entries.size()) - 1;
  const int first = prefixList ? kCountryListEnd + 1 : 1;
  const int last = countryList ? std::min(kCountryListEnd, count) : count;
  const std::vector<MultEntry> entries =
      MultWindowEntries(st.countryBandFlags, first, last, continent, sw.multWindowBand, countryList);

  const int startCol = countryList ? 4 : 3;
  const int lastRow = dx ? 10 : 9;
  int row = prefixList ? 2 : 3;
  int col = startCol;
  int worked = 0;
  for (const MultEntry& e : entries) {
    const int len = static_cast<int>(e.text.size());
    if (col + len > 44) {
      col = startCol;
      row = std::min(row + 1, lastRow);
    }
    tk.color(e.worked ? 7 : kYellow, bg);
    tk.printAt(row, col, e.text);
    col += len;
    if (e.worked) ++worked;
  }
  tk.color(7, bg);
  tk.printAt(10, 34, std::string(dx ? " " : "") + std::to_string(worked) + "/" + std::to_string(entries.size()) + " ");
  st.logging.summaryRefreshCountdown = 20000 / PollTime(st);
}

void DrawWorkedBeforeWindow(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const int bg = tk.window.windowColour;
  if (st.sideWindows.bandmapShown) return;
  std::string call = std::string(TrimBlanks(tk.fieldArgs.inputText));
  std::erase(call, ' ');
  if (call.size() < 3) call = std::string(TrimBlanks(tk.lastCall));
  if (call.size() < 2 || call == TrimBlanks(st.contest.station.ownCall)) return;

  std::string title = " ";
  for (char c : call) title += std::string(1, c) + " ";
  const WindowUpdate update(tk);
  Frame(tk, title, kRightLeft, kRightCols);
  tk.color(tk.window.titleColour, tk.window.boxTitleBackColour);
  tk.printAt(3, 47, " Band   Time  QSO  RST  Srl Pr   ");
  tk.color(7, bg);
  for (int b = 1; b <= 5; ++b) tk.printAt(4 + b, 47, " " + BandText(b) + "m");

  const int currentBand = tk.settings.bandIndex;
  const std::string key = NormalisedCall(call);
  int bucket = 0;
  HashWorkedCall(call, bucket);
  const LogTables& log = st.logTables;
  if (bucket < 1 || bucket >= static_cast<int>(log.callBucketFirst.size())) return;
  for (int n : WorkedCallChain(log, bucket)) {
    const std::string& record = log.qsoTable[static_cast<size_t>(n)];
    if (NormalisedCall(get(record, qso::kCallsign)) != key) continue;
    const std::string_view digit = get(record, qso::kBandDigit);
    if (digit.size() != 1 || digit[0] < '1' || digit[0] > '6') continue;
    const int band = digit[0] - '0';
    const bool current = band == currentBand;
    tk.color(current ? (st.logging.qso.isDupe ? kLightRed : kYellow) : 7, bg);
    tk.printAt(4 + band, 47, (band == 6 ? "" : " ") + BandText(band) + "m");
    tk.color(current ? kBrightWhite : 7, bg);
    tk.printAt(4 + band, 54, WorkedBeforeLine(record));
  }
}

}  // namespace

void DrawProvinceWindow(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  SideWindowState& sw = st.sideWindows;
  if (st.contest.status.contestType == ENTRANT_ON || sw.bandmapShown) return;
  const int bg = tk.window.windowColour;
  switch (tk.fieldArgs.inputKeyCode) {
    case 0: sw.provinceWindowBand = std::clamp(tk.settings.bandIndex, 1, 6); break;
    case kKeyF1: sw.provinceWindowBand = StepProvinceSelection(sw.provinceWindowBand, -1); break;
    case kKeyF2: sw.provinceWindowBand = StepProvinceSelection(sw.provinceWindowBand, 1); break;
    case kKeyBandChanged:
      if (sw.provinceWindowLastBandChange >= 1 && sw.provinceWindowLastBandChange <= 6)
        sw.provinceWindowBand = sw.provinceWindowLastBandChange;
      break;
    default: break;
  }
  // On 160 m the current band is the sixth selection: "All Bands".
  const int selection = sw.provinceWindowBand;

  const WindowUpdate update(tk);
  Frame(tk, " Belgian Provinces ", kRightLeft, kRightCols);
  tk.color(tk.window.titleColour, tk.window.boxTitleBackColour);
  tk.printAt(3, 47, std::string(12, ' ') + ProvinceBandLabel(selection) + std::string(12, ' '));

  const ProvinceTable& table = st.provinceTable;
  int row = 5;
  int col = 50;
  int worked = 0;
  int needed = 0;
  for (int i = 1; i <= table.provinceCount; ++i) {
    if (col > kRightLeft + 31) {
      col = 50;
      ++row;
    }
    std::string code = table.abbreviation(i);
    const size_t width = static_cast<size_t>(std::max(table.provinceCodeLength, 0));
    if (code.size() > width) code = code.substr(code.size() - width);
    if (ProvinceNeeded(table, i, selection)) {
      tk.color(kYellow, bg);
      tk.printAt(row, col, code);
      ++needed;
    } else {
      tk.color(7, bg);
      tk.printAt(row, col, LowerCase(code));
      ++worked;
    }
    col += 4;
  }
  tk.color(7, bg);
  tk.printAt(9, 57, " Worked");
  tk.color(kBrightWhite, bg);
  tk.print(console::StandaloneNumber(worked) + "  ");
  tk.color(7, bg);
  tk.printAt(9, needed >= 10 ? 71 : 72, "Need");
  tk.color(kBrightWhite, bg);
  tk.print(console::StandaloneNumber(needed));
}

void ShowWorkedBefore(LoggerState& st) {
  const std::string text = st.tk.fieldArgs.inputText;
  DrawWorkedBeforeWindow(st);
  st.tk.fieldArgs.inputText = text;
}

void DrawMultiplierWindow(LoggerState& st, const std::string&) {
  SideWindowState& sw = st.sideWindows;
  const QsoEntry& q = st.logging.qso;
  st.logging.qso.lastProcessedText.clear();
  sw.multWindowBand = std::clamp(st.tk.settings.bandIndex, 1, 6);
  sw.multContinent = q.continentIndex >= 1 && q.continentIndex <= 6 ? q.continentIndex : 1;
  if (st.contest.status.contestType == ENTRANT_DX) {
    sw.multContinent = 1;
    sw.multWindowView = q.isHomeStation ? 1 : 0;
  }
  DrawMultWindow(st);
}

void CycleMultiplierWindow(LoggerState& st, int keyCode) {
  SideWindowState& sw = st.sideWindows;
  st.logging.qso.lastProcessedText.clear();
  const bool up = st.logging.summaryRefreshCountdown > 0;
  const bool dx = st.contest.status.contestType == ENTRANT_DX;
  if (keyCode == kKeyF5) {
    sw.multWindowBand = up ? (sw.multWindowBand >= 6 ? 1 : sw.multWindowBand + 1)
                           : std::clamp(st.tk.settings.bandIndex, 1, 6);
  } else if (keyCode == kKeyF4 && up) {
    if (dx)
      sw.multWindowView = sw.multWindowView == 1 ? 0 : 1;
    else
      sw.multContinent = sw.multContinent >= 6 ? 1 : sw.multContinent + 1;
  }
  DrawMultWindow(st);
}

}  // namespace logger
