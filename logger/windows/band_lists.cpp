#include "logger/windows/band_lists.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/box.h"
#include "console/console_services.h"
#include "contest/contest_file.h"
#include "logger/commands/band_list_commands.h"
#include "logger/commands/help_viewer.h"
#include "logger/logger_state.h"
#include "refdata/callsign_hash.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr size_t kCallWidth = 12;
constexpr int kFirstRow = 3;
constexpr int kRowsPerColumn = 22;
constexpr int kPerPage = 2 * kRowsPerColumn;
constexpr int kColumns[2] = {48, 65};
// Page Up shows the last this many entries again.
constexpr size_t kPageBack = 92;

constexpr std::array<std::string_view, kLogBands> kBandLabels = {" 10", " 15", " 20", " 40", " 80", " 160"};

// How list n is titled and what it shows after the call.
enum class Tail { kCount, kWorked, kNothing, kMissing };
struct ListLayout {
  std::string_view title;
  size_t callWidth;
  Tail tail;
};
constexpr ListLayout kLayouts[] = {
    {"  Any Band  ", 9, Tail::kCount},  {"  1 Band  ", 9, Tail::kWorked},  {"  2 Bands  ", 7, Tail::kWorked},
    {"  3 Bands  ", 7, Tail::kNothing}, {"  4 Bands  ", 7, Tail::kMissing}, {"  5 Bands  ", 9, Tail::kMissing},
    {"  6 Bands  ", 7, Tail::kNothing},
};

int BandsWorked(const std::string& entry) {
  return static_cast<int>(std::count(entry.begin() + kCallWidth, entry.end(), '1'));
}

}  // namespace

std::vector<std::string> CollectBandListCalls(const LogTables& log) {
  std::vector<std::string> calls;
  for (int bucket = 1; bucket <= kWorkedCallBuckets; ++bucket) {
    for (int q : WorkedCallChain(log, bucket)) {
      const std::string& rec = log.qsoTable[static_cast<size_t>(q)];
      if (get(rec, qso::kDupeMark) == "D") continue;
      const std::string_view digit = get(rec, qso::kBandDigit);
      if (digit.size() != 1 || digit[0] < '1' || digit[0] > '6') continue;
      const size_t band = static_cast<size_t>(digit[0] - '1');
      const std::string call = Trim(get(rec, qso::kCallsign));
      // A linear search, as the list has always made it: the lists are rare
      // and short next to the log.
      auto it = std::find_if(calls.begin(), calls.end(),
                             [&](const std::string& e) { return Trim(std::string_view(e).substr(0, kCallWidth)) == call; });
      if (it == calls.end()) {
        if (calls.size() < static_cast<size_t>(MAX_BAND_LIST_CALLS)) calls.emplace_back();
        it = calls.end() - 1;
        *it = std::string(kCallWidth + kLogBands, ' ');
        it->replace(0, std::min(call.size(), kCallWidth), call.substr(0, kCallWidth));
      }
      (*it)[kCallWidth + band] = '1';
    }
  }
  return calls;
}

std::vector<std::string> SelectBandList(const std::vector<std::string>& calls, int n) {
  std::vector<std::string> shown;
  for (const std::string& e : calls)
    if (n == 0 || BandsWorked(e) == n) shown.push_back(e);
  std::sort(shown.begin(), shown.end());
  return shown;
}

std::string BandListTail(const std::string& entry, int n) {
  const ListLayout& l = kLayouts[std::clamp(n, 0, kLogBands)];
  std::string out;
  switch (l.tail) {
    case Tail::kCount: return " " + std::to_string(BandsWorked(entry)) + " ";
    case Tail::kNothing: return "";
    case Tail::kWorked:
    case Tail::kMissing:
      for (size_t b = 0; b < kBandLabels.size(); ++b)
        if ((entry[kCallWidth + b] == '1') == (l.tail == Tail::kWorked)) out += kBandLabels[b];
      return out;
  }
  return out;
}

void ListCallsByBandCount(LoggerState& st, int bandCount) {
  console::Toolkit& tk = st.tk;
  const int n = std::clamp(bandCount, 0, kLogBands);
  const ListLayout& layout = kLayouts[n];
  const std::vector<std::string> shown = SelectBandList(CollectBandListCalls(st.logTables), n);

  console::DrawWindowFrame(tk, {std::string(layout.title), 1, 46, 25, 35, tk.logColour});
  const console::WindowDescriptor& w = tk.window;

  const int tailColour = layout.tail == Tail::kWorked ? 7 : tk.qsoEntryColour;
  int slot = 0;
  bool stopped = false;
  for (size_t i = 0; i < shown.size() && !stopped; ++i) {
    if (slot == kPerPage) {
      tk.con.setCursorVisible(true);
      tk.color(tk.logColour, tk.deskColour);
      tk.printAt(25, 55, " Enter for next Page ");
      console::WaitForKey(tk);
      const std::string& k = tk.key.keyText;
      if (k.size() == 2 && k[0] == '\0' && static_cast<unsigned char>(k[1]) == 73) {
        // The last 92 entries of the list follow, over what is on show.
        i = shown.size() >= kPageBack ? shown.size() - kPageBack : 0;
      } else if (k == "\x1b" || tk.key.keyCharCode == 45) {
        st.helpViewer.pagingKeyCode = kPagingLeave;
        stopped = true;
        break;
      } else {
        tk.color(w.windowColour, w.windowColour);
        for (int row = 2; row <= 24; ++row) tk.printAt(row, 47, std::string(static_cast<size_t>(w.boxCols - 2), ' '));
      }
      slot = 0;
    }
    const std::string& e = shown[i];
    const int row = kFirstRow + slot % kRowsPerColumn;
    const int col = kColumns[slot / kRowsPerColumn];
    std::string call = e.substr(0, layout.callWidth);
    tk.color(tk.logColour, w.windowColour);
    tk.printAt(row, col, call);
    tk.color(tailColour, w.windowColour);
    tk.print(BandListTail(e, n));
    ++slot;
  }
  WaitAnyKey(st);
}

}  // namespace logger
