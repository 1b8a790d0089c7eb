// Super check partial: while a call is typed, the upper-left window lists the
// calls of the log that begin (or end) with it and, with SUPER on, the calls
// of MASTER.DTA that contain it; the operator picks one with the arrow keys.
#include <algorithm>
#include <cstring>
#include <string>

#include "console/box.h"
#include "console/console_services.h"
#include "contest/contest_file.h"
#include "logger/beep.h"
#include "logger/commands/scp_commands.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "logger/windows/side_window_text.h"
#include "logger/windows/window_update.h"
#include "platform/files.h"
#include "refdata/call_normalise.h"
#include "refdata/callsign_hash.h"
#include "refdata/master_data.h"
#include "refdata/text_trim.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr size_t kMaxScpMatches = 3000;
constexpr size_t kMaxPickEntries = 32;
constexpr int kMaxBucketQsos = 3000;
constexpr int kBrightWhite = 15;
constexpr int kWhite = 14;  // the window's "white": new multipliers
constexpr int kShownLength = 9;

std::string MasterDataPath(const LoggerState& st) {
  return st.workDir + "/" + platform::ResolveFileName(st.workDir, kMasterDataFileName);
}

using ScpMatch = std::array<char, 18>;

ScpMatch BlankMatch() {
  ScpMatch m;
  m.fill(' ');
  return m;
}

// The 18 characters a logged QSO adds to the match list.
ScpMatch LogMatch(std::string_view record) {
  ScpMatch m = BlankMatch();
  size_t at = 0;
  for (const FieldSpec* f : {&qso::kCallsign, &qso::kBandDigit, &qso::kModeDigit, &qso::kProvinceCode, &qso::kCountryIndex}) {
    const std::string_view v = get(record, *f);
    std::copy_n(v.begin(), std::min(v.size(), static_cast<size_t>(f->width)), m.begin() + static_cast<long>(at));
    at += static_cast<size_t>(f->width);
  }
  return m;
}

void SearchLog(LoggerState& st, std::string key) {
  ScpState& scp = st.scp;
  const LogTables& log = st.logTables;
  int bucket = 0;
  const bool starts = scp.section == 1;
  // Hashing leaves the key as the buckets hold it: without "/" (and, for the
  // ending, without its designators).
  if (starts) HashCallStart(key, bucket);
  else HashCallEnd(key, bucket);
  const std::vector<std::string>& buckets = starts ? log.callStartIndex : log.callEndIndex;
  if (key.empty() || bucket < 0 || bucket >= static_cast<int>(buckets.size())) return;
  const std::string& list = buckets[static_cast<size_t>(bucket)];
  const int count = std::min(QsoNumberCount(list), kMaxBucketQsos);
  scp.matchList.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count && scp.matchList.size() < kMaxScpMatches; ++i) {
    const int n = QsoNumberAt(list, i);
    if (n < 1 || n >= static_cast<int>(log.qsoTable.size())) continue;
    const std::string& record = log.qsoTable[static_cast<size_t>(n)];
    const std::string_view field = get(record, qso::kCallsign);
    if (starts) {
      // The first characters of the call, "/" not counted (the key holds no
      // blank, so the field's trailing blanks never match).
      size_t matched = 0;
      for (size_t c = 0; c < field.size() && matched < key.size(); ++c) {
        if (field[c] == '/') continue;
        if (field[c] != key[matched]) break;
        ++matched;
      }
      if (matched < key.size()) continue;
    } else {
      std::string call(TrimRightBlanks(field));
      if (call.find('/') != std::string::npos) NormaliseCallForDupe(call);
      if (call.size() < key.size() || call.compare(call.size() - key.size(), key.size(), key) != 0) continue;
    }
    scp.matchList.push_back(LogMatch(record));
  }
}

int ProvinceIndexOf(const LoggerState& st, char code) {
  const int index = static_cast<unsigned char>(code) - 40;
  return index >= 1 && index <= st.provinceTable.provinceCount ? index : 0;
}

int CountryIndexOf(std::string_view digits) {
  int n = 0;
  for (char c : digits) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string Title(const LoggerState& st, const std::string& key) {
  const ScpState& scp = st.scp;
  std::string title = scp.section == 2                                              ? " Suffix - "
                      : st.tk.settings.scpEnabled == 1 || scp.oneOffSearch ? " Super Partial - "
                                                                           : " Prefix - ";
  for (char c : key) title += std::string(1, c) + " ";
  return title;
}

int EntryRow(int entry) { return (entry - 1) % 8 + 2; }
int EntryCol(int entry) { return (entry - 1) / 8 * 10 + 3; }

std::string ShownCall(const std::string& pick) { return pick.substr(0, kShownLength); }

}  // namespace

void LoadMasterData(LoggerState& st) {
  ScpState& scp = st.scp;
  scp.fileMissing = false;
  const std::string path = MasterDataPath(st);
  const std::optional<long long> size = platform::FileSize(path);
  const std::optional<std::string> head =
      size ? platform::ReadAt(path, 0, static_cast<size_t>(kScpIndexBytes)) : std::nullopt;
  if (!head) {
    scp.fileOpen = false;
    scp.fileMissing = true;
    return;
  }
  scp.index = ParseMasterDataIndex(*head, *size);
  scp.fileOpen = true;
}

void SearchMasterData(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  ScpState& scp = st.scp;
  if (!(tk.settings.scpEnabled == 1 || scp.oneOffSearch) || scp.fileMissing) return;
  if (!scp.fileOpen) {
    LoadMasterData(st);
    if (scp.fileMissing) {
      tk.printAt(25, 1, " MASTER.DTA not found. ");
      return;
    }
  }
  const std::string key = ScpDatabaseKey(tk.enteredCall);
  if (key.size() < 2) return;
  const ScpBlock block = ChooseScpBlock(scp.index, key);
  if (block.size <= 1 || block.length <= 0) return;
  const std::optional<std::string> bytes =
      platform::ReadAt(MasterDataPath(st), block.offset, static_cast<size_t>(block.length));
  if (!bytes) return;
  for (const std::string& call : ScanScpBlock(*bytes, key, kMaxScpMatches - scp.matchList.size())) {
    ScpMatch m = BlankMatch();
    std::copy_n(call.begin(), std::min<size_t>(call.size(), 12), m.begin());
    scp.matchList.push_back(m);
  }
}

void ShowScpWindow(LoggerState& st, int section) {
  console::Toolkit& tk = st.tk;
  ScpState& scp = st.scp;
  const console::WindowDescriptor& w = tk.window;
  scp.section = section == 1 ? 2 : 1;
  scp.pickList.clear();
  scp.matchList.clear();
  scp.selectableCount = 0;
  scp.highlighted = 0;
  scp.listedDupe = false;
  scp.listedNewProvince = false;
  scp.typedCallNewProvince = false;
  scp.typedCallProvince = 0;
  const std::string fieldText = tk.fieldArgs.inputText;
  if (WithoutBlanks(fieldText).empty()) return;

  const WindowUpdate update(tk);
  tk.enteredCall = fieldText;
  std::string key = WithoutBlanks(fieldText);
  NormaliseCallForDupe(key, true);

  if (key.size() > 1) {
    if (scp.section == 2) {
      tk.color(tk.deskColour, tk.deskColour);
      tk.printAt(22, 18, std::string(6, ' '));
    }
    SearchLog(st, key);
    if (scp.section == 1) SearchMasterData(st);
  } else if (tk.enteredCall.size() > 1 && scp.section == 1) {
    SearchMasterData(st);
  }

  std::sort(scp.matchList.begin(), scp.matchList.end(),
            [](const ScpMatch& a, const ScpMatch& b) { return std::memcmp(a.data(), b.data(), a.size()) < 0; });
  const char band = st.session.bandDigit.empty() ? ' ' : st.session.bandDigit[0];
  for (size_t i = 0; i < scp.matchList.size() && scp.pickList.size() < kMaxPickEntries;) {
    const ScpMatch& first = scp.matchList[i];
    bool worked = false;
    size_t j = i;
    for (; j < scp.matchList.size() && std::equal(first.begin(), first.begin() + 12, scp.matchList[j].begin()); ++j)
      if (scp.matchList[j][12] == band) worked = true;
    const ScpMatch& last = scp.matchList[j - 1];
    scp.pickList.push_back(std::string(first.begin(), first.begin() + 12) + std::string(last.begin() + 14, last.end()) +
                           (worked ? "0" : "1"));
    i = j;
  }

  if (scp.fileMissing) {
    scp.oneOffSearch = false;
    tk.fieldArgs.inputKeyCode = 0;
  }

  console::XXBOX(tk, Title(st, key), 1, 1, 10, 44, w.titleColour, w.boxTitleBackColour, 7, w.windowColour,
                 w.boxBorderColour);
  const int currentBand = tk.settings.bandIndex;
  const bool dx = st.contest.status.contestType == ENTRANT_DX;
  for (size_t i = 0; i < scp.pickList.size(); ++i) {
    const std::string& p = scp.pickList[i];
    const int entry = static_cast<int>(i) + 1;
    const std::string call(TrimRightBlanks(p.substr(0, 12)));
    if (p[16] == '0') {
      tk.color(7, w.windowColour);
      tk.printAt(EntryRow(entry), EntryCol(entry), LowerCase(ShownCall(p)));
      scp.listedDupe = true;
      continue;
    }
    ++scp.selectableCount;
    bool mult = false;
    const int province = ProvinceIndexOf(st, p[12]);
    if (dx && province != 0 && IsLogBand(currentBand)) {
      const std::string& e = st.provinceTable.provinceEntries[static_cast<size_t>(province)];
      if (e.size() >= static_cast<size_t>(currentBand) && e[static_cast<size_t>(currentBand - 1)] < '1') {
        mult = true;
        scp.listedNewProvince = true;
        if (call == TrimBlanks(fieldText)) {
          scp.typedCallNewProvince = true;
          scp.typedCallProvince = province;
        }
      }
    }
    const std::string& flags = st.countryBandFlags.entry(CountryIndexOf(p.substr(13, 3)));
    if (IsLogBand(currentBand) && flags.size() >= static_cast<size_t>(currentBand) &&
        flags[static_cast<size_t>(currentBand - 1)] < '1')
      mult = true;
    tk.color(mult ? kWhite : kBrightWhite, w.windowColour);
    tk.printAt(EntryRow(entry), EntryCol(entry), ShownCall(p));
  }

  tk.color(kWhite, w.windowColour);
  tk.printAt(10, 3, " MULT");
  tk.color(7, w.windowColour);
  tk.print(" dupe ");
  if (!scp.pickList.empty()) tk.printAt(10, 23, " Up Arrow to select ");
  if (scp.selectableCount > 1) scp.selectableCount = 0;
}

bool ScpListedDupe(LoggerState& st) { return st.scp.listedDupe; }

bool PickScpMatch(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  ScpState& scp = st.scp;
  const console::WindowDescriptor& w = tk.window;
  std::vector<std::string>& list = scp.pickList;
  if (list.empty()) return false;
  if (scp.selectableCount == 1) {
    for (const std::string& p : list)
      if (p[16] == '1') {
        tk.fieldArgs.inputText = std::string(TrimBlanks(p.substr(0, 12)));
        tk.fieldArgs.inputCursorPos = static_cast<int>(tk.fieldArgs.inputText.size()) + 1;
        tk.enteredCall = tk.fieldArgs.inputText;
        return true;
      }
    return false;
  }

  const int count = static_cast<int>(list.size());
  auto selectable = [&](int e) { return e >= 1 && e <= count && list[static_cast<size_t>(e - 1)][16] == '1'; };
  int entry = std::min(4, count);
  while (entry >= 1 && !selectable(entry)) --entry;
  if (entry < 1) {
    entry = 1;
    while (entry <= count && !selectable(entry)) ++entry;
    if (entry > count) return false;
  }

  const auto draw = [&](int e, bool highlight) {
    if (highlight) tk.color(tk.window.titleColour, 7);
    else tk.color(kBrightWhite, w.windowColour);
    tk.printAt(EntryRow(e), EntryCol(e), ShownCall(list[static_cast<size_t>(e - 1)]));
  };
  const auto move = [&](int from, int step) {
    for (int e = from + step; e >= 1 && e <= count; e += step)
      if (selectable(e)) return e;
    return from;
  };
  const auto jump = [&](int from, int direction) {
    for (int steps = 8; steps >= 1; --steps)
      if (selectable(from + direction * steps)) return from + direction * steps;
    return from;
  };

  tk.color(w.boxBorderColour, w.windowColour);
  const std::string line(39, static_cast<char>(205));
  tk.printAt(1, 3, line);
  tk.printAt(10, 3, line);
  tk.color(tk.window.titleColour, 7);
  tk.printAt(1, 13, " ENTER to retrieve ");
  bool taken = false;
  for (;;) {
    draw(entry, true);
    scp.highlighted = entry;
    console::WaitForKey(tk);
    const std::string& k = tk.waitKeyCode;
    const int previous = entry;
    if (k == "0H") entry = move(entry, -1);
    else if (k == "0P") entry = move(entry, 1);
    else if (k == "0K" || k == "0\x0F") entry = jump(entry, -1);
    else if (k == "0M" || k == "\t") entry = jump(entry, 1);
    else if (k == "\r") {
      tk.fieldArgs.inputText = std::string(TrimBlanks(list[static_cast<size_t>(entry - 1)].substr(0, 12)));
      tk.fieldArgs.inputCursorPos = static_cast<int>(tk.fieldArgs.inputText.size()) + 1;
      tk.enteredCall = tk.fieldArgs.inputText;
      taken = true;
      break;
    } else break;
    if (entry != previous) draw(previous, false);
  }
  draw(entry, false);
  scp.highlighted = 0;
  if (!taken) ShowScpWindow(st, scp.section == 2 ? 1 : 0);
  return false;
}

void ToggleAutoScp(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  ScpState& scp = st.scp;
  console::ShowMessage(tk, " Auto Super Check Partial is ");
  if (tk.settings.scpEnabled == 1) {
    tk.settings.scpEnabled = 0;
    scp.fileOpen = false;
    tk.print("OFF ");
    tk.pause(50);
  } else {
    tk.settings.scpEnabled = 1;
    tk.print("ON ");
    if (!scp.fileOpen) LoadMasterData(st);
    if (!scp.fileOpen) {
      tk.print(std::string(40, ' '));
      Beep(tk);
      console::ShowMessage(tk, "Sorry, can't find " + std::string(kMasterDataFileName), 3000);
      ToggleAutoScp(st);
      return;
    }
  }
  tk.pause(2000);
  console::ResetMessageLine(tk);
}

}  // namespace logger
