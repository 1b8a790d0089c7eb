#include "logger/commands/help_viewer.h"

#include <string_view>
#include <vector>

#include "console/box.h"
#include "console/console_services.h"
#include "console/text_lines.h"
#include "logger/logger_state.h"
#include "logger/commands/window_commands.h"
#include "logger/windows/logging_hooks.h"
#include "platform/files.h"

namespace logger {

namespace {

constexpr int kFirstTextRow = 3;
constexpr int kTextCol = 48;
constexpr int kTextColour = 14;  // the window's "white"

void SetTextColour(console::Toolkit& tk) { tk.color(kTextColour, tk.window.windowColour); }

void DrawHelpWindow(console::Toolkit& tk) {
  console::DrawWindowFrame(tk, {"  Help  ", 1, 46, 25, 35, 7});
}

void BlankHelpText(console::Toolkit& tk) {
  SetTextColour(tk);
  for (int row = kFirstTextRow; row < kFirstTextRow + kHelpPageLines; ++row)
    tk.printAt(row, kTextCol, std::string(kHelpLineWidth, ' '));
}

void ShowLine(console::Toolkit& tk, int row, std::string_view line) {
  SetTextColour(tk);
  tk.printAt(row, kTextCol, line.substr(0, kHelpLineWidth));
}

// Which paging key a key is, or kPagingNone for a key the viewer ignores.
int PagingKeyOf(const console::KeyEventValues& key) {
  const std::string& k = key.keyText;
  if (k == "\x1b" || k == " " || k == "\r") return kPagingLeave;
  if (k.size() == 2 && k[0] == '\0') {
    const int code = static_cast<unsigned char>(k[1]);
    if (code == console::kKeyPgUp || code == console::kKeyUp) return kPagingPrevious;
    if (code == console::kKeyPgDn || code == console::kKeyDown) return kPagingNext;
  }
  if (key.keyCharCode == 45) return kPagingLeave;  // "-" or Alt+X
  return kPagingNone;
}

// The file's lines as the viewer reads them, one after another.
struct HelpFileReader {
  std::vector<std::string_view> lines;
  size_t next = 0;
  bool atEnd() const { return next >= lines.size(); }
  std::string_view read() { return lines[next++]; }
};

// Reads and shows lines from the last row on until a page is full (the line
// after it is kept) or the file ends.
void FillPage(console::Toolkit& tk, HelpViewerState& hv, HelpFileReader& file) {
  while (!file.atEnd()) {
    std::string_view line = file.read();
    ++hv.lastRow;
    if (hv.lastRow < kFirstTextRow + kHelpPageLines) {
      ShowLine(tk, hv.lastRow, line);
    } else {
      hv.keptLine = std::string(line);
      return;
    }
  }
  hv.endOfFile = true;
}

int ReadPagingKey(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const HelpViewerState& hv = st.helpViewer;
  tk.color(tk.logColour, tk.deskColour);
  tk.printAt(25, 1, std::string(45, ' '));
  tk.printAt(25, 1, " Page Up, Page Down or Esc to exit ");
  for (;;) {
    console::WaitForKey(tk);
    const int code = PagingKeyOf(tk.key);
    if (code == kPagingNone) continue;
    if (code == kPagingNext && hv.endOfFile) continue;
    if (code == kPagingPrevious && hv.pageNumber == 1) continue;
    return code;
  }
}

}  // namespace

void ShowHelpFile(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  HelpViewerState& hv = st.helpViewer;
  DrawHelpWindow(tk);
  const std::optional<std::string> text =
      platform::ReadWholeFile(st.workDir + "/" + platform::ResolveFileName(st.workDir, kHelpFileName));
  hv.fileMissing = !text;
  if (!text) {
    SetTextColour(tk);
    tk.printAt(3, 50, "HELP.TXT File not found.");
    WaitAnyKey(st);
    return;
  }
  HelpFileReader file{console::SplitTextLines(*text)};
  hv.pageNumber = 1;
  hv.lastRow = kFirstTextRow - 1;
  hv.endOfFile = false;
  hv.keptLine.clear();
  FillPage(tk, hv, file);
  for (;;) {
    const int code = ReadPagingKey(st);
    hv.pagingKeyCode = code;
    BlankHelpText(tk);
    if (code == kPagingLeave) {
      tk.pause(5);
      WaitAnyKey(st);
      return;
    }
    if (code == kPagingNext) {
      ++hv.pageNumber;
      ShowLine(tk, kFirstTextRow, hv.keptLine);
      hv.lastRow = kFirstTextRow;
    } else {
      file.next = static_cast<size_t>(kHelpPageLines) * static_cast<size_t>(hv.pageNumber - 2);
      --hv.pageNumber;
      hv.lastRow = kFirstTextRow - 1;
      hv.endOfFile = false;
    }
    FillPage(tk, hv, file);
  }
}

void WaitAnyKey(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  HelpViewerState& hv = st.helpViewer;
  if (hv.pagingKeyCode != kPagingNone) {
    hv.pagingKeyCode = kPagingNone;
  } else {
    tk.color(tk.logColour, tk.deskColour);
    tk.printAt(25, 1, std::string(45, ' '));
    tk.con.setCursorVisible(true);
    tk.printAt(25, 1, " Any key to continue ");
    console::WaitForKey(tk);
  }
  console::BeginScreenUpdate(tk);
  const console::WindowDescriptor& w = tk.window;
  tk.color(tk.deskColour, tk.deskColour);
  for (int row = w.boxTop; row < w.boxTop + w.boxRows; ++row) {
    int width = w.boxCols;
    // The last cell of an unbordered screen is never written: it would scroll.
    if (row == 25 && tk.screenRowOffset == 0 && w.boxLeft + width - 1 >= 80) --width;
    tk.printAt(row, w.boxLeft, std::string(static_cast<size_t>(width), ' '));
  }
  tk.printAt(25, 1, std::string(40, ' '));
  DrawProvinceWindow(st);
  DrawRateWindow(st);
  console::EndScreenUpdate(tk);
}

// Alt+H shows the same viewer as the typed HELP; the callsign field then
// goes on with its text kept.
void ShowHelpFromCallField(LoggerState& st) { ShowHelpFile(st); }

}  // namespace logger
