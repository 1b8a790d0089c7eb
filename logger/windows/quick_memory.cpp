#include "logger/windows/quick_memory.h"

#include <algorithm>

#include "console/box.h"
#include "console/console_services.h"
#include "contest/contest_file.h"
#include "logger/log/worked_call.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr size_t kFrequencyWidth = 11;
constexpr size_t kLabelStart = 2 + kFrequencyWidth;  // 0-based
constexpr int kPerPage = 8;
constexpr int kPages = 5;
constexpr int kNoStoreKeyCode = 1000;

bool IsLetterOrDigit(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// What the window is on: page 1..5, and the current entry, 0-based.
struct WindowPlace {
  int page = 1;
  int current = 0;
};

void DrawEntries(LoggerState& st, const WindowPlace& w) {
  console::Toolkit& tk = st.tk;
  const std::vector<std::string>& e = st.quickMemory.entries;
  const int windowColour = tk.window.windowColour;
  if (w.page > 1) {
    tk.color(7, windowColour);
    for (int row = 2; row <= 9; ++row) tk.printAt(row, 2, std::string(42, ' '));
  }
  for (int i = 0; i < kPerPage; ++i) {
    const int index = (w.page - 1) * kPerPage + i;
    const int row = 9 - i;
    tk.color(7, windowColour);
    tk.printAt(row, 4, std::string(24, ' '));
    if (index >= static_cast<int>(e.size())) continue;
    tk.color(index == w.current ? 15 : 7, windowColour);
    tk.printAt(row, 4, QuickMemoryFrequency(e[static_cast<size_t>(index)]) + "   " +
                           QuickMemoryLabel(e[static_cast<size_t>(index)]));
  }
  tk.color(15, windowColour);
  tk.printAt(2, 35, "Up/Down");
  tk.printAt(3, 36, "Arrow");
  tk.printAt(5, 35, "Enter to");
  tk.printAt(6, 35, "Retrieve");
  tk.printAt(8, 35, "Esc to");
  tk.printAt(9, 36, "Quit");
}

void DrawQuickMemoryWindow(LoggerState& st, const WindowPlace& w) {
  console::Toolkit& tk = st.tk;
  console::BeginScreenUpdate(tk);
  console::DrawWindowFrame(tk, {" Quick Memory ", 1, 1, 10, 44, 7});
  DrawEntries(st, w);
  console::EndScreenUpdate(tk);
}

int ExtendedCode(const console::KeyEventValues& k) {
  return k.keyText.size() == 2 && k.keyText[0] == '\0' ? static_cast<unsigned char>(k.keyText[1]) : -1;
}

}  // namespace

std::string QuickMemoryEntry(const std::string& modeCode, char vfoDigit, const std::string& frequencyText,
                             const std::string& label) {
  std::string e;
  e += modeCode.empty() ? ' ' : modeCode[0];
  e += vfoDigit == '0' || vfoDigit == '1' ? vfoDigit : ' ';
  if (frequencyText.size() < kFrequencyWidth) e.append(kFrequencyWidth - frequencyText.size(), ' ');
  return e + frequencyText + label;
}

std::string QuickMemoryFrequency(const std::string& entry) {
  return entry.size() > 2 ? entry.substr(2, kFrequencyWidth) : "";
}
std::string QuickMemoryLabel(const std::string& entry) {
  return entry.size() > kLabelStart ? entry.substr(kLabelStart) : "";
}

bool AddQuickMemory(QuickMemoryState& qm, const std::string& entry, const std::string& label) {
  const bool qsy = label == kQsyLabel;
  if (!qsy && !qm.entries.empty() && qm.entries.front().ends_with(label)) return false;
  std::string stored = entry;
  if (!qsy && !qm.retrieved.empty()) {
    stored = qm.retrieved.substr(0, kLabelStart) + label;
    qm.retrieved.clear();
  }
  qm.entries.insert(qm.entries.begin(), stored);
  if (qm.entries.size() > static_cast<size_t>(QUICK_MEMORY_SLOTS)) qm.entries.resize(QUICK_MEMORY_SLOTS);
  return true;
}

void StoreInQuickMemory(LoggerState& st, const std::string& label) {
  console::Toolkit& tk = st.tk;
  if (tk.fieldArgs.inputKeyCode == kNoStoreKeyCode || label.empty() || label == "TUNE" || st.logging.qso.isDupe)
    return;
  if (label != kQsyLabel && AnalyseWorkedCall(st.logTables, label, st.session.bandDigit.empty() ? ' ' : st.session.bandDigit[0], true).isDupe)
    return;
  const radio::Rig& rig = *st.rig;
  AddQuickMemory(st.quickMemory, QuickMemoryEntry(rig.modeCode(), rig.vfoDigit(), rig.shownFrequencyText(), label),
                 label);
}

void ShowQuickMemory(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  QuickMemoryState& qm = st.quickMemory;
  if (qm.entries.empty()) return;
  WindowPlace w;
  DrawQuickMemoryWindow(st, w);
  for (;;) {
    console::WaitForKey(tk);
    const int code = ExtendedCode(tk.key);
    const int count = static_cast<int>(qm.entries.size());
    if (code == 72) {
      if (w.current + 1 < count && w.current + 1 < QUICK_MEMORY_SLOTS) {
        ++w.current;
        if (w.current >= w.page * kPerPage && w.page < kPages) ++w.page;
      }
      DrawEntries(st, w);
      continue;
    }
    if (code == 80) {
      if (w.current > 0) {
        --w.current;
        if (w.current < (w.page - 1) * kPerPage) --w.page;
      }
      DrawEntries(st, w);
      continue;
    }
    if (tk.key.keyScanCode == 14 || tk.key.keyScanCode == 83) {
      qm.entries.erase(qm.entries.begin() + w.current);
      if (qm.entries.empty()) break;
      w.current = std::min(w.current, static_cast<int>(qm.entries.size()) - 1);
      w.page = w.current / kPerPage + 1;
      DrawQuickMemoryWindow(st, w);
      continue;
    }
    if (tk.key.keyText == "\r" || code == 68) {
      const std::string entry = qm.entries[static_cast<size_t>(w.current)];
      qm.retrieved = entry;
      const std::string label = QuickMemoryLabel(entry);
      const std::string call = label == kQsyLabel ? "" : label;
      tk.fieldArgs.inputText = call;
      tk.enteredCall = call;
      st.rig->qsyToMemory(Trim(QuickMemoryFrequency(entry)), entry.size() > 1 ? entry[1] : ' ');
      qm.entries.erase(qm.entries.begin() + w.current);
      if (entry.size() > kLabelStart + 1) qm.skipSummaryOnce = true;
      break;
    }
    if (tk.key.keyText.size() == 1 && IsLetterOrDigit(static_cast<unsigned char>(tk.key.keyText[0]))) {
      tk.fieldArgs.inputText.clear();
      tk.enteredCall.clear();
    }
    break;
  }
  DrawSummaryWindow(st);
}

}  // namespace logger
