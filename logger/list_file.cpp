#include "logger/list_file.h"

#include <algorithm>

#include "console/console_services.h"
#include "logger/call_normalise.h"
#include "logger/logger_state.h"
#include "console/text_lines.h"
#include "logger/text_trim.h"
#include "platform/files.h"

namespace logger {

std::optional<std::string> ListEntryOfLine(std::string_view line) {
  std::string cleaned(line);
  std::replace(cleaned.begin(), cleaned.end(), '\t', ' ');
  std::string_view text = TrimBlanks(cleaned);
  size_t blank = text.find(' ');
  if (blank == std::string_view::npos || blank < 1 || blank > kListCallWidth) return std::nullopt;
  std::string_view info = TrimBlanks(text.substr(blank + 1));
  if (info.empty()) return std::nullopt;
  return FitText(UpperCase(text.substr(0, blank)), kListCallWidth) + FitText(info, kListInfoWidth);
}

bool AddListEntry(ListTable& table, const std::string& entry) {
  if (table.count >= MAX_LIST_ENTRIES) return false;
  int bucket = 0;
  HashWorkedCall(std::string_view(entry).substr(0, kListCallWidth), bucket);
  int n = ++table.count;
  table.entries.resize(static_cast<size_t>(n) + 1);
  table.listEntryNext.resize(static_cast<size_t>(n) + 1, 0);
  table.entries[static_cast<size_t>(n)] = entry;
  table.listEntryNext[static_cast<size_t>(n)] = 0;
  int& first = table.listBucketFirst[static_cast<size_t>(bucket)];
  if (first == 0) {
    first = n;
  } else {
    int last = first;
    while (table.listEntryNext[static_cast<size_t>(last)] != 0) last = table.listEntryNext[static_cast<size_t>(last)];
    table.listEntryNext[static_cast<size_t>(last)] = n;
  }
  return true;
}

std::optional<std::string> FindListInfo(const ListTable& table, std::string_view call) {
  if (!table.loaded) return std::nullopt;
  int bucket = 0;
  HashWorkedCall(call, bucket);
  std::string key = NormalisedCall(call);
  for (int i = table.listBucketFirst[static_cast<size_t>(bucket)]; i != 0;
       i = table.listEntryNext[static_cast<size_t>(i)]) {
    const std::string& e = table.entries[static_cast<size_t>(i)];
    if (NormalisedCall(std::string_view(e).substr(0, kListCallWidth)) == key) return e.substr(kListCallWidth, kListInfoWidth);
  }
  return std::nullopt;
}

bool LoadListFile(LoggerState& state, const std::string& name) {
  console::Toolkit& tk = state.tk;
  ListTable& table = state.listTable;
  std::string base = UpperCase(name);
  std::string shownName = base + ".LST";
  std::optional<std::string> text;
  // The name comes from the operator or the configuration: only a plain base
  // name is ever opened.
  if (std::optional<std::string> fileName = platform::MakeFileName(base, "LST")) {
    text = platform::ReadWholeFile(state.workDir + "/" + platform::ResolveFileName(state.workDir, *fileName));
  }
  if (!text) {
    console::PlayTone(tk, tk.sidetoneHz, tk.beepTicks);
    console::ResetMessageLine(tk);
    tk.print("    Can't find " + shownName + " - continuing:");
    tk.pause(2000);
    CloseListFile(state);
    return false;
  }
  tk.settings.listFileName = base;

  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(25, 1, std::string(65, ' '));
  tk.color(7, tk.deskColour);
  tk.printAt(25, 1, "    Loading " + shownName + "     ");
  for (std::string_view line : console::SplitTextLines(*text)) {
    if (table.count >= MAX_LIST_ENTRIES) break;
    tk.printAt(25, 31, std::to_string(table.count + 1));
    if (std::optional<std::string> entry = ListEntryOfLine(line)) AddListEntry(table, *entry);
  }
  tk.pause(1500);
  table.loaded = true;
  console::ResetMessageLine(tk);
  tk.pause(5);
  CloseListFile(state);
  return true;
}

void CloseListFile(LoggerState& state) {
  console::Toolkit& tk = state.tk;
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(25, 1, std::string(70, ' '));
  tk.color(tk.logColour, tk.deskColour);
  tk.locate(25, 1);
}

}  // namespace logger
